#pragma once
// The packaged files read through a Java host's reader object (an instance of
// com.quorvane.mirthwick.lib.MirthwickAssets: a phone's asset manager, or a
// test's folder or archive), called over JNI on the engine's main thread.
#include <jni.h>

#include <memory>

#include "platform/FileUtils.h"

namespace mw {

// A source over `reader` (kept as a global reference), or nullptr with one log
// line when it is no MirthwickAssets.
std::unique_ptr<AssetSource> createJniAssetSource(JNIEnv* env, jobject reader);

}  // namespace mw
