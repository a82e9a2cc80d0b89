/*
 * Ends a level at most once: pass and fail both go through claim before they open a dialog.
 */
#include "LevelEnd.h"

#include "LevelBaseLayer.h"
#include "PlatformInfo.h"

bool LevelEnd::claim(bool leaving) {
  if (over_ || leaving) return false;
  over_ = true;
  return true;
}

bool LevelEnd::pass(LevelBaseLayer* level, bool leaving) {
  // Null is tested first, so a missing level does not use up the claim.
  if (!level || !claim(leaving)) return false;
  level->showPassLevelLayer();
  return true;
}

bool LevelEnd::fail(LevelBaseLayer* level, bool leaving, bool withAd) {
  if (!level || !claim(leaving)) return false;
  if (withAd) PlatformInfo::showAd();
  level->showFailLevelLayer();
  return true;
}
