// The source scan: the names the game code writes and the packaged data
// (assets/data) held to each other in both directions. A name is written
// once, in the code or a table; these tests prove that
// - every string literal of a scene's own files that looks like an asset
//   name (an identifier, or a path ending in an asset file's extension) is
//   an armature, bone, movement or sprite frame of that scene's armatures,
//   or a packaged file; a literal a tap test names is a top-level bone, a
//   literal a movement's end is compared with is a movement that plays once;
// - names the code builds at run time (builtNames()) exist as built;
// - a level's first movement loops unless the level waits for its end;
// - everything packaged is used: each armature and movement is named by the
//   code of a scene that has it, each sprite frame is shown by a bone or
//   named by the code, each sound and each tip key is named, each triple
//   is registered;
// - every dialog class has its declaration in the dialogs' list, which the
//   asset check reads.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AssetManifest.h"
#include "DialogLayer.h"
#include "LanguageCode.h"
#include "LevelLayer.h"
#include "LevelTable.h"
#include "armature/ArmatureData.h"
#include "core/Ref.h"

namespace fs = std::filesystem;

namespace {

using Names = std::set<std::string>;

const fs::path kSource = MIRTHWICK_SOURCE_DIR;
const fs::path kClasses = kSource / "Classes";
const fs::path kData = kSource / "assets/data";

// Literals of the scenes' files that look like asset names but are not.
const Names kNotAssetNames = {
    "zh",            // the language code
    "Arial",         // TipsLayer: the system font of the tip text
    "yes",           // Level0Layer: a flag's value in a log line
};


// Names the code builds at run time: the literals it builds them from (not
// names themselves) and every name it builds, by the class whose files build them.
struct BuiltNames {
  const char* scene;
  Names fragments;
  std::vector<std::string> names;
};

// `pattern` with "#" replaced by each of from..to.
std::vector<std::string> numbered(const std::string& pattern, int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) {
    std::string name = pattern;
    name.replace(name.find('#'), 1, std::to_string(n));
    out.push_back(name);
  }
  return out;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> lists) {
  std::vector<std::string> out;
  for (const auto& list : lists) out.insert(out.end(), list.begin(), list.end());
  return out;
}

const std::vector<BuiltNames>& builtNames() {
  static const std::vector<BuiltNames> list = {
      // MenuLayer::levelBoneName: "pc" + level.
      {"MenuLayer", {"pc"}, numbered("pc#", 1, 20)},
      // Each star bone's pair of frames.
      {"Level2Layer", {"_dark.png", "_light.png"},
       joined({numbered("level2_parts-star#_dark.png", 1, 4), numbered("level2_parts-star#_light.png", 1, 4)})},
      // Each reel's steps and its losing turn: "roll<reel>_" + position, or + "lose".
      {"Level13Layer", {"roll1_", "roll2_", "roll3_"},
       joined({numbered("roll1_#", 1, 4), numbered("roll2_#", 1, 4), numbered("roll3_#", 1, 4),
               numbered("roll#_lose", 1, 3)})},
      // BaseLayer::languageFrame: "<prefix><bone>" + a language's suffix +
      // ".png" (the names are the manifest's frames of each language bone).
      {"BaseLayer", {".png"}, {}},
      // Each language's tip button: its LanguageCode row's image name + ".png"
      // or "_Click.png" (LevelBaseLayer, and the manifest's list of them).
      {"LevelBaseLayer", {"_Click.png"},
       {"menu/tip.png", "menu/tip_Click.png", "menu/tip_en.png", "menu/tip_en_Click.png"}},
      // Each grass armature, its bone, its two movements and its placeholder box.
      {"Level20Layer", {"grass", "_", "level20_", "kuang"},
       joined({numbered("level20_grass#", 1, 4), numbered("grass#", 1, 4), numbered("grass#_1", 1, 4),
               numbered("grass#_2", 1, 4), numbered("kuang#", 1, 4)})},
  };
  return list;
}

// A source's text with a level's row of the level table (its kRow) blanked
// out, line breaks kept: the row's names are the manifest's, proved by the
// asset check, and the row is no code of the scene.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  static const std::regex row(R"(const LevelRow \w+::kRow\{[^;]*\};)");
  std::smatch m;
  if (std::regex_search(text, m, row)) {
    std::string blank = m.str();
    for (char& c : blank)
      if (c != '\n') c = ' ';
    text.replace(static_cast<size_t>(m.position()), blank.size(), blank);
  }
  return text;
}

// A string literal of a source and the code before it on its line.
struct Literal {
  std::string text;
  std::string before;
  int line;
};

// The string literals of C++ source text, comments and #include lines left out.
std::vector<Literal> literalsOf(const std::string& text) {
  std::vector<Literal> out;
  std::string code;  // this line's code so far, comments left out
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      code.clear();
    } else if (text.compare(i, 2, "//") == 0) {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? text.size() : end + 2;
      for (; i < stop; ++i) line += text[i] == '\n';
      --i;
    } else if (c == '#' && code.find_first_not_of(" \t") == std::string::npos &&
               text.compare(i, 8, "#include") == 0) {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (c == '"' || c == '\'') {
      std::string literal;
      size_t j = i + 1;
      for (; j < text.size() && text[j] != c && text[j] != '\n'; ++j) {
        if (text[j] == '\\' && j + 1 < text.size()) literal += text[j++];
        literal += text[j];
      }
      if (c == '"') out.push_back({literal, code, line});
      code += c;
      code += c;
      i = j;
    } else {
      code += c;
    }
  }
  return out;
}

bool isIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool isPath(const std::string& s) {
  if (s.find(' ') != std::string::npos) return false;
  for (const char* ext : {".mp3", ".png", ".fnt", ".plist", ".xml"}) {
    if (endsWith(s, ext)) return true;
  }
  return false;
}

// The packaged data: each triple's armatures and sprite frames, and every file.
struct Packaged {
  std::map<std::string, std::vector<std::shared_ptr<mw::ArmatureData>>> armaturesOf;  // by triple
  std::map<std::string, Names> framesOf;                                              // by triple
  std::map<std::string, const mw::ArmatureData*> armature;                            // by name
  Names files;  // paths under the data folder
  Names sounds;
};

// The keys of a property list that end in ".png": its sprite frames.
Names frameKeys(const std::string& text) {
  Names out;
  const std::string open = "<key>", close = "</key>";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const size_t from = at + open.size();
    const size_t to = text.find(close, from);
    if (to == std::string::npos) break;
    const std::string key = text.substr(from, to - from);
    if (endsWith(key, ".png")) out.insert(key);
  }
  return out;
}

const Packaged& packaged() {
  static const Packaged data = [] {
    Packaged p;
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = fs::relative(entry.path(), kData).generic_string();
      p.files.insert(relative);
      if (entry.path().extension() == ".mp3") p.sounds.insert(relative);
      if (entry.path().extension() != ".xml" || entry.path().parent_path() != kData) continue;
      const std::string triple = entry.path().stem().string();
      std::string error;
      EXPECT_TRUE(mw::parseArmatureDescription(readText(entry.path()), p.armaturesOf[triple], error))
          << entry.path() << ": " << error;
      for (const auto& a : p.armaturesOf[triple]) p.armature[a->name] = a.get();
      p.framesOf[triple] = frameKeys(readText(kData / (triple + ".plist")));
    }
    return p;
  }();
  return data;
}

// What a scene's names may refer to.
struct Vocabulary {
  std::vector<const mw::ArmatureData*> armatures;
  Names frames;

  void addArmature(const mw::ArmatureData* a) {
    if (!a) return;
    armatures.push_back(a);
    for (const auto& bone : a->bones) {
      for (const auto& display : bone.displays) {
        if (!display.frame.empty()) frames.insert(display.frame);
      }
    }
  }
  void addTriple(const std::string& triple) {
    auto it = packaged().armaturesOf.find(triple);
    if (it == packaged().armaturesOf.end()) return;
    for (const auto& a : it->second) addArmature(a.get());
    const Names& f = packaged().framesOf.at(triple);
    frames.insert(f.begin(), f.end());
  }
  bool names(const std::string& s) const {
    if (frames.count(s)) return true;
    for (const mw::ArmatureData* a : armatures) {
      if (a->name == s || a->boneIndex.count(s) || a->movementIndex.count(s)) return true;
    }
    return false;
  }
  bool topLevelBone(const std::string& s) const {
    for (const mw::ArmatureData* a : armatures) {
      auto it = a->boneIndex.find(s);
      if (it != a->boneIndex.end() && a->bones[it->second].parentIndex == -1) return true;
    }
    return false;
  }
  bool onceMovement(const std::string& s) const {
    for (const mw::ArmatureData* a : armatures) {
      const mw::MovementData* m = a->getMovement(s);
      if (m && !m->loop) return true;
    }
    return false;
  }
};

// A scene's own files and what its names may refer to.
struct Scene {
  std::string name;  // a class name
  std::vector<fs::path> files;
  Vocabulary vocabulary;
  std::string data;  // the triple (or armatures) it is held to, for the report
  Names extraNames;  // names of its table row, written in the level table's source
  Names timerKeys;   // the keys of its timed steps (LevelRuleNames::timerKeys): no asset names
};

// The files of Classes/ (or Classes/levels/) whose stem is `prefix` plus a
// suffix that does not go on with a digit: "Level1" has Level1Layer.cpp, not Level10Layer.cpp.
std::vector<fs::path> filesOf(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path& p = entry.path();
    const std::string stem = p.stem().string();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    if (stem.compare(0, prefix.size(), prefix) != 0) continue;
    if (stem.size() > prefix.size() && std::isdigit(static_cast<unsigned char>(stem[prefix.size()]))) continue;
    out.push_back(p);
  }
  return out;
}

// The classes of Classes/ that derive from DialogLayer.
Names dialogClasses() {
  Names out;
  const std::regex derived("class\\s+(\\w+)\\s*:\\s*public\\s+DialogLayer\\b");
  for (const auto& entry : fs::directory_iterator(kClasses)) {
    if (entry.path().extension() != ".h") continue;
    const std::string text = readText(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), derived), end; it != end; ++it) out.insert((*it)[1]);
  }
  return out;
}

std::vector<Scene> scenes() {
  std::vector<Scene> out;
  for (const LevelTable::Row& row : LevelTable::rows()) {
    Scene s;
    s.name = row.className;
    std::string prefix = s.name;
    if (endsWith(prefix, "Layer")) prefix.resize(prefix.size() - 5);
    s.files = filesOf(kClasses / "levels", prefix);
    std::vector<std::string> armatures = {row.mainArmature};
    for (const auto& other : row.others) armatures.emplace_back(other.name);
    if (*row.armatureFile) {
      s.vocabulary.addTriple(row.armatureFile);
      s.data = std::string("triple '") + row.armatureFile + "'";
    } else {
      // Its art sits in another scene's triple: held to its own armatures.
      for (const std::string& a : armatures) {
        auto it = packaged().armature.find(a);
        s.vocabulary.addArmature(it == packaged().armature.end() ? nullptr : it->second);
      }
      s.data = "the armatures of its row";
    }
    s.extraNames.insert(armatures.begin(), armatures.end());
    s.extraNames.insert(row.firstMovement);
    if (auto* level = dynamic_cast<LevelLayer*>(row.create ? row.create() : nullptr)) {
      for (const std::string& key : level->ruleNames().timerKeys) s.timerKeys.insert(key);
    }
    mw::AutoreleasePool::shared().drain();  // the level built to read its tables
    out.push_back(std::move(s));
  }
  Scene dialogs;
  dialogs.name = "the dialogs";
  dialogs.files = filesOf(kClasses, "DialogLayer");
  for (const std::string& c : dialogClasses()) {
    for (const fs::path& p : filesOf(kClasses, c)) dialogs.files.push_back(p);
  }
  dialogs.vocabulary.addTriple("back_exit_clear");
  dialogs.data = "triple 'back_exit_clear'";
  out.push_back(std::move(dialogs));
  Scene title{"PreloaderLayer", filesOf(kClasses, "PreloaderLayer"), {}, "triple 'back_exit_clear'", {}, {}};
  title.vocabulary.addTriple("back_exit_clear");
  out.push_back(std::move(title));
  Scene menu{"MenuLayer", filesOf(kClasses, "MenuLayer"), {}, "triple 'menu'", {}, {}};
  menu.vocabulary.addTriple("menu");
  out.push_back(std::move(menu));
  return out;
}

// Every source file of Classes/.
std::vector<fs::path> allSources() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(kClasses)) {
    const fs::path& p = entry.path();
    if (p.extension() == ".cpp" || p.extension() == ".h") out.push_back(p);
  }
  return out;
}

const BuiltNames* builtBy(const std::string& scene) {
  for (const BuiltNames& b : builtNames()) {
    if (scene == b.scene) return &b;
  }
  return nullptr;
}

// The names a scene's code writes: its literals that look like asset names,
// what it builds at run time, and its table row's names.
Names namesWritten(const Scene& scene) {
  Names out = scene.extraNames;
  const BuiltNames* built = builtBy(scene.name);
  for (const fs::path& p : scene.files) {
    for (const Literal& l : literalsOf(readText(p))) out.insert(l.text);
  }
  if (built) out.insert(built->names.begin(), built->names.end());
  return out;
}

std::string location(const fs::path& p, int line) {
  return fs::relative(p, kSource).generic_string() + ":" + std::to_string(line);
}

TEST(AssetNamesTest, EveryAssetNameASceneWritesIsInItsPackagedData) {
  const std::regex tapTest("containBone\\s*\\([^()]*(\\([^()]*\\))?[^()]*,\\s*$");
  const std::regex endTest("movementID\\s*[!=]=\\s*$");
  std::vector<std::string> faults;
  size_t checked = 0;
  for (const Scene& scene : scenes()) {
    SCOPED_TRACE(scene.name);
    EXPECT_FALSE(scene.files.empty()) << "no source files for " << scene.name;
    const BuiltNames* built = builtBy(scene.name);
    const auto fault = [&](const fs::path& p, int line, const std::string& text, const std::string& what) {
      faults.push_back(location(p, line) + ": \"" + text + "\" " + what + " (" + scene.name + ", " + scene.data + ")");
    };
    for (const fs::path& p : scene.files) {
      for (const Literal& l : literalsOf(readText(p))) {
        if (kNotAssetNames.count(l.text) || scene.timerKeys.count(l.text) || (built && built->fragments.count(l.text)))
          continue;
        if (isPath(l.text)) {
          ++checked;
          if (!packaged().files.count(l.text) && !scene.vocabulary.frames.count(l.text))
            fault(p, l.line, l.text, "is no packaged file or sprite frame");
        } else if (isIdentifier(l.text)) {
          ++checked;
          if (!scene.vocabulary.names(l.text)) fault(p, l.line, l.text, "is no armature, bone, movement or frame");
          if (std::regex_search(l.before, tapTest) && !scene.vocabulary.topLevelBone(l.text))
            fault(p, l.line, l.text, "is tapped but no top-level bone");
          if (std::regex_search(l.before, endTest) && !scene.vocabulary.onceMovement(l.text))
            fault(p, l.line, l.text, "is waited for but no movement that plays once");
        }
      }
    }
    if (built) {
      for (const std::string& name : built->names) {
        ++checked;
        if (!scene.vocabulary.names(name)) faults.push_back("\"" + name + "\", built by " + scene.name + ", is not in " + scene.data);
      }
    }
  }
  // The rest of the game code names files only. A bare extension is the end
  // of a name built at run time ("level3" + ".xml").
  Names fragments;
  for (const BuiltNames& b : builtNames()) fragments.insert(b.fragments.begin(), b.fragments.end());
  for (const fs::path& p : allSources()) {
    for (const Literal& l : literalsOf(readText(p))) {
      if (fragments.count(l.text) || l.text[0] == '.') continue;
      if (isPath(l.text) && !packaged().files.count(l.text)) {
        bool frame = false;
        for (const auto& [triple, frames] : packaged().framesOf) frame = frame || frames.count(l.text);
        if (!frame) faults.push_back(location(p, l.line) + ": \"" + l.text + "\" is no packaged file or sprite frame");
      }
    }
  }
  EXPECT_GT(checked, 500u) << "the scan found too few names: is it reading the sources?";
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << report;
}

// The movements a scene's code waits for outside its end table: the literals
// a movement's name is compared with.
Names comparedMovements(const Scene& scene) {
  const std::regex endTest("movementID\\s*[!=]=\\s*$");
  Names out;
  for (const fs::path& p : scene.files) {
    for (const Literal& l : literalsOf(readText(p))) {
      if (std::regex_search(l.before, endTest)) out.insert(l.text);
    }
  }
  return out;
}

TEST(AssetNamesTest, AFirstMovementNothingWaitsForLoops) {
  // A level's first movement is its idle loop unless the level waits for its
  // end (the prologue and the ending tell a story movement by movement): one
  // that neither loops nor is waited for leaves the scene standing still.
  std::vector<std::string> faults;
  for (const LevelTable::Row& row : LevelTable::rows()) {
    if (!*row.firstMovement) continue;
    auto it = packaged().armature.find(row.mainArmature);
    if (it == packaged().armature.end()) continue;  // the asset check reports the armature
    const mw::MovementData* first = it->second->getMovement(row.firstMovement);
    if (!first || first->loop) continue;
    Names awaited;
    for (const Scene& scene : scenes()) {
      if (scene.name == row.className) awaited = comparedMovements(scene);
    }
    auto* level = dynamic_cast<LevelLayer*>(row.create ? row.create() : nullptr);
    if (level) {
      for (const auto& [armature, movement] : level->ruleNames().endedMovements) {
        if (armature.empty() || armature == row.mainArmature) awaited.insert(movement);
      }
    }
    if (!awaited.count(row.firstMovement))
      faults.push_back(std::string(row.className) + ": first movement '" + row.firstMovement + "' of '" +
                       row.mainArmature + "' plays once, and nothing waits for its end");
  }
  mw::AutoreleasePool::shared().drain();
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << report;
}

TEST(AssetNamesTest, EverythingPackagedIsUsed) {
  const std::vector<Scene> all = scenes();
  std::vector<std::string> unused;
  // Each armature and each of its movements is named by a scene that has the armature.
  std::map<const mw::ArmatureData*, Names> namedFor;
  std::set<const mw::ArmatureData*> held;
  for (const Scene& scene : all) {
    const Names written = namesWritten(scene);
    for (const mw::ArmatureData* a : scene.vocabulary.armatures) {
      held.insert(a);
      namedFor[a].insert(written.begin(), written.end());
    }
  }
  for (const auto& [name, a] : packaged().armature) {
    if (!held.count(a)) {
      unused.push_back("armature '" + name + "' is in no scene's data");
      continue;
    }
    const Names& named = namedFor[a];
    if (!named.count(name)) unused.push_back("armature '" + name + "': no code names it");
    for (const auto& m : a->movements) {
      if (!named.count(m.name)) unused.push_back("movement '" + m.name + "' of '" + name + "': no code names it");
    }
  }
  // Each sprite frame is shown by a bone of some armature or named by the code
  // (built at run time, or a language bone's pair).
  Names shownOrNamed;
  for (const auto& [name, a] : packaged().armature) {
    for (const auto& bone : a->bones) {
      for (const auto& display : bone.displays) shownOrNamed.insert(display.frame);
    }
  }
  Names literals;
  for (const fs::path& p : allSources()) {
    for (const Literal& l : literalsOf(readText(p))) literals.insert(l.text);
  }
  for (const BuiltNames& b : builtNames()) literals.insert(b.names.begin(), b.names.end());
  const std::vector<AssetItem> manifest = assetManifest();
  mw::AutoreleasePool::shared().drain();
  Names tipKeys;
  for (const AssetItem& item : manifest) {
    if (item.kind == AssetKind::SpriteFrame || item.kind == AssetKind::Sound) literals.insert(item.name);
    if (item.kind == AssetKind::TipKey) tipKeys.insert(item.name);
  }
  shownOrNamed.insert(literals.begin(), literals.end());
  for (const auto& [triple, frames] : packaged().framesOf) {
    for (const std::string& f : frames) {
      if (!shownOrNamed.count(f)) unused.push_back("sprite frame '" + f + "' of '" + triple + "': nothing shows it");
    }
  }
  for (const std::string& s : packaged().sounds) {
    if (!literals.count(s)) unused.push_back("sound '" + s + "': no code names it");
  }
  // Each tip is some level's.
  for (const GameLanguage& language : LanguageCode::all()) {
    const char* file = language.tipFile;
    const std::regex key("<key>([^<]*)</key>");
    const std::string text = readText(kData / file);
    for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) {
      if (!tipKeys.count((*it)[1])) unused.push_back(std::string("tip '") + (*it)[1].str() + "' of '" + file + "': no level's row names it");
    }
  }
  // Each triple is registered.
  Names registered;
  for (size_t i = 0; i < armatureTripleCount(); ++i) registered.insert(armatureTriples()[i]);
  for (const auto& [triple, armatures] : packaged().armaturesOf) {
    if (!registered.count(triple)) unused.push_back("triple '" + triple + "' is not registered");
  }
  std::string report;
  for (const std::string& u : unused) report += u + "\n";
  EXPECT_TRUE(unused.empty()) << report;
}

TEST(AssetNamesTest, EveryDialogClassHasItsDeclarationInTheDialogsList) {
  const Names classes = dialogClasses();
  const std::vector<const DialogLayer::Declaration*> declared = DialogLayer::declarations();
  ASSERT_FALSE(classes.empty());
  // A declaration joins the list when its source is linked in, which it is
  // once some code opens the dialog.
  EXPECT_EQ(declared.size(), classes.size())
      << "a dialog's declaration is missing from DialogLayer::declarations(): is the dialog opened anywhere?";
  // Each declared armature is written in the source of exactly one dialog class.
  for (const DialogLayer::Declaration* d : declared) {
    int writtenBy = 0;
    for (const std::string& c : classes) {
      for (const fs::path& p : filesOf(kClasses, c)) {
        for (const Literal& l : literalsOf(readText(p))) writtenBy += l.text == d->armature;
      }
    }
    EXPECT_EQ(writtenBy, 1) << d->armature;
  }
}

TEST(AssetNamesTest, LiteralsOfTheSourcesLeaveOutCommentsAndIncludes) {
  const std::vector<Literal> found = literalsOf(
      "#include \"a.h\"\n"
      "// \"in a comment\"\n"
      "/* \"in a\n block\" */ f(\"x\\\"y\"); g('\"');\n"
      "if (containBone(hits, \"car\")) {}\n");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].text, "x\\\"y");
  EXPECT_EQ(found[0].line, 4);
  EXPECT_EQ(found[1].text, "car");
  EXPECT_EQ(found[1].line, 5);
  EXPECT_TRUE(std::regex_search(found[1].before, std::regex("containBone\\s*\\([^()]*,\\s*$")));
}

}  // namespace
