#include "AssetManifest.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "BaseLayer.h"
#include "DialogLayer.h"
#include "LanguageCode.h"
#include "LevelLayer.h"
#include "LevelTable.h"
#include "MenuLayer.h"

namespace {

// The names the title and the level select use, which no table declares.
struct Listed {
  AssetKind kind;
  const char* armature;  // a bone's or movement's armature, else nullptr
  const char* name;
  int flags;
};

constexpr Listed armature(const char* a) { return {AssetKind::Armature, nullptr, a, 0}; }
// A bone a rule tests by name: must be top-level to be hit.
constexpr Listed tap(const char* a, const char* b) { return {AssetKind::Bone, a, b, kTopLevel}; }
constexpr Listed loops(const char* a, const char* m) { return {AssetKind::Movement, a, m, kLoops}; }
constexpr Listed sound(const char* p) { return {AssetKind::Sound, nullptr, p, 0}; }
constexpr Listed font(const char* p) { return {AssetKind::Font, nullptr, p, 0}; }
constexpr Listed image(const char* p) { return {AssetKind::Image, nullptr, p, 0}; }

const Listed kTitle[] = {
    armature("preload"),
    tap("preload", "start"),
    tap("preload", "select"),
    tap("preload", "more"),
    tap("preload", "preload_contact"),
    loops("preload", "preload_wait"),
    sound("audio/bg/bg0.mp3"),
    sound("audio/preloader.mp3"),
};

const Listed kLevelSelect[] = {
    armature("menu"),
    tap("menu", "Clear"),
    tap("menu", "Main"),
    tap("menu", "gnash1"),
    tap("menu", "gnash2"),
    loops("menu", "wait1"),
};

// The bitmap font of levels 17 and 18 and the coin counter, the level buttons' images (the tip
// button's are each language's), the counter's plate and the notices' plate.
const Listed kFontAndButtons[] = {
    font("font1.fnt"), image("font1.png"),
    image("menu/mainMenu.png"), image("menu/mainMenu_Click.png"),
    image("menu/music.png"), image("menu/music_Click.png"),
    image("menu/music_Off.png"), image("menu/music_Off_Click.png"),
    image("menu/coins.png"), image("menu/notice.png"),
};

// The language-dependent bones of the title and the level select, with the
// prefix of their sprite frames.
struct LanguageBones {
  const char* armature;
  const char* prefix;
  std::vector<const char*> bones;
};

const LanguageBones kTitleLanguageBones{"preload", "back_exit_clear_parts-", {"preload_title", "start", "select", "more"}};
const LanguageBones kLevelSelectLanguageBones{"menu", "menu_parts-", {"Clear", "Main"}};

// Collects items, each once: an armature two rows name, or a sound two
// levels play, is checked (and reported) once, under its first source.
class Items {
 public:
  void add(AssetKind kind, const std::string& name, const std::string& source) {
    add(kind, {}, name, 0, source);
  }
  void add(AssetKind kind, std::vector<std::string> armatures, const std::string& name, int flags,
           const std::string& source) {
    if (name.empty()) return;
    if (!seen_.emplace(kind, armatures, name, flags).second) return;
    list_.push_back({kind, std::move(armatures), name, flags, source});
  }
  void add(const Listed& item, const std::string& source) {
    std::vector<std::string> armatures;
    if (item.armature) armatures.emplace_back(item.armature);
    add(item.kind, std::move(armatures), item.name, item.flags, source);
  }
  // The bone and its sprite frame in each language.
  void addLanguageBone(const std::string& armature, const std::string& prefix, const std::string& bone,
                       const std::string& source) {
    add(AssetKind::Bone, {armature}, bone, 0, source);
    for (int display = 0; display < static_cast<int>(LanguageCode::all().size()); ++display)
      add(AssetKind::SpriteFrame, BaseLayer::languageFrame(prefix, bone, display), source);
  }
  std::vector<AssetItem> take() { return std::move(list_); }

 private:
  std::vector<AssetItem> list_;
  std::set<std::tuple<AssetKind, std::vector<std::string>, std::string, int>> seen_;
};

template <size_t N>
void addListed(Items& items, const Listed (&listed)[N], const std::string& source) {
  for (const Listed& item : listed) items.add(item, source);
}

void addLanguageBones(Items& items, const LanguageBones& language, const std::string& source) {
  for (const char* bone : language.bones) items.addLanguageBone(language.armature, language.prefix, bone, source);
}

// The level select offers, through its level bones, the puzzles of the
// scene cycle: the rows that end with the pass dialog and come before the
// ending (a level outside the cycle, such as a scene id past the prologue's,
// has no level bone).
bool offeredByTheLevelSelect(const LevelTable::Row& row) {
  int ending = -1;
  for (const LevelTable::Row& r : LevelTable::rows()) {
    if (r.end == LevelTable::End::FinishDialog) ending = r.sceneId;
  }
  const bool puzzle = row.end == LevelTable::End::PassFail || row.end == LevelTable::End::PassOnly ||
                      row.end == LevelTable::End::PassFailWithoutAd;
  return puzzle && row.sceneId >= 1 && row.sceneId < ending;
}

// What a level's row names, and what its rule tables name.
void addLevel(Items& items, const LevelTable::Row& row) {
  const std::string level = row.className;
  const std::string fromRow = level + "'s row";
  items.add(AssetKind::Triple, row.armatureFile, fromRow);
  items.add(AssetKind::Sound, row.backgroundMusic, fromRow);
  items.add(AssetKind::TipKey, row.tipKey, fromRow);
  // A tapped bone may sit in any of the level's armatures: level 19's tap
  // table names the bird's body, although the bird is never in the armature
  // list and so never hit.
  std::vector<std::string> armatures;
  const std::string main = row.mainArmature;
  if (!main.empty()) {
    items.add(AssetKind::Armature, main, fromRow);
    items.add(AssetKind::Movement, {main}, row.firstMovement, 0, fromRow);
    armatures.push_back(main);
  }
  for (const LevelTable::Armature& other : row.others) {
    items.add(AssetKind::Armature, other.name, fromRow);
    if (std::find(armatures.begin(), armatures.end(), other.name) == armatures.end())
      armatures.emplace_back(other.name);
  }
  // The rule tables belong to the level's layer: build it as the scene factory does.
  auto* layer = dynamic_cast<LevelLayer*>(row.create ? row.create() : nullptr);
  if (!layer) return;
  const LevelRuleNames names = layer->ruleNames();
  for (const std::string& bone : names.tappedBones)
    items.add(AssetKind::Bone, armatures, bone, kTopLevel, level + "'s tap table");
  for (const auto& [armature, movement] : names.endedMovements)
    items.add(AssetKind::Movement, {armature.empty() ? main : armature}, movement, kOnce, level + "'s end table");
}

void addDialog(Items& items, const DialogLayer::Declaration& d) {
  const std::string source = std::string("dialog '") + d.armature + "'";
  items.add(AssetKind::Armature, d.armature, source);
  items.add(AssetKind::Movement, {d.armature}, d.firstMovement, kOnce, source);
  items.add(AssetKind::Movement, {d.armature}, d.waitingMovement, kLoops, source);
  for (const char* bone : d.languageBones)
    items.addLanguageBone(d.armature, DialogLayer::kLanguageFramePrefix, bone, source);
  items.add(AssetKind::Sound, d.music, source);
  for (const DialogLayer::Tap& t : d.taps) items.add(AssetKind::Bone, {d.armature}, t.bone, kTopLevel, source);
}

// The framework's two triples, then each level's own, in level-table order.
const std::vector<const char*>& tripleList() {
  static const std::vector<const char*> list = [] {
    std::vector<const char*> names = {"back_exit_clear", "menu"};
    for (const LevelTable::Row& row : LevelTable::rows()) {
      if (*row.armatureFile) names.push_back(row.armatureFile);
    }
    return names;
  }();
  return list;
}

}  // namespace

std::vector<AssetItem> assetManifest() {
  Items items;
  for (const char* triple : tripleList()) items.add(AssetKind::Triple, triple, "the triple list");
  addListed(items, kTitle, "the title");
  addLanguageBones(items, kTitleLanguageBones, "the title");
  addListed(items, kLevelSelect, "the level select");
  addLanguageBones(items, kLevelSelectLanguageBones, "the level select");
  for (const LevelTable::Row& row : LevelTable::rows()) {
    if (offeredByTheLevelSelect(row))
      items.add(AssetKind::Bone, {"menu"}, MenuLayer::levelBoneName(row.sceneId), kTopLevel, "the level select");
  }
  addListed(items, kFontAndButtons, "the level buttons");
  for (const GameLanguage& language : LanguageCode::all()) {
    for (const char* state : {".png", "_Click.png"}) {
      items.add(AssetKind::Image, {}, std::string(language.tipButton) + state, 0, "the level buttons");
    }
  }
  for (const LevelTable::Row& row : LevelTable::rows()) addLevel(items, row);
  for (const DialogLayer::Declaration* d : DialogLayer::declarations()) addDialog(items, *d);
  return items.take();
}

const char* const* armatureTriples() { return tripleList().data(); }
size_t armatureTripleCount() { return tripleList().size(); }
