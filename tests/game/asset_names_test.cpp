// Asset names come from one list (Classes/AssetManifest.cpp) that the asset
// check proves against the packaged data. These tests hold the list to the
// code and to the data in both directions, so a name can no longer drift:
// every sound the code names is listed and packaged, and nothing is packaged
// that nothing names (a sound file, an armature, a movement).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AssetManifest.h"

namespace fs = std::filesystem;

namespace {

using Names = std::set<std::string>;
using Pairs = std::set<std::pair<std::string, std::string>>;

const fs::path kSource = MIRTHWICK_SOURCE_DIR;

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every string literal of the game code, the asset list itself left out.
Names codeLiterals() {
  Names out;
  const std::regex literal("\"([^\"\\\\]*)\"");
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "Classes")) {
    const fs::path& p = entry.path();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    if (p.stem() == "AssetManifest") continue;
    const std::string text = readText(p);
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) out.insert((*it)[1]);
  }
  return out;
}

Names listed(AssetKind kind) {
  Names out;
  for (size_t i = 0; i < assetManifestSize(); ++i) {
    if (assetManifest()[i].kind == kind) out.insert(assetManifest()[i].name);
  }
  return out;
}

Pairs listedMovements() {
  Pairs out;
  for (size_t i = 0; i < assetManifestSize(); ++i) {
    const AssetItem& item = assetManifest()[i];
    if (item.kind == AssetKind::Movement) out.emplace(item.armature, item.name);
  }
  return out;
}

// The values of every `<tag name="...` in `text`, in order. A plain search: a
// regular expression over a whole armature would recurse as deep as the text is long.
std::vector<std::pair<size_t, std::string>> namesOf(const std::string& text, const std::string& tag) {
  std::vector<std::pair<size_t, std::string>> out;
  const std::string open = "<" + tag + " name=\"";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const size_t from = at + open.size();
    const size_t to = text.find('"', from);
    if (to == std::string::npos) break;
    out.emplace_back(at, text.substr(from, to - from));
  }
  return out;
}

// The packaged armature descriptions: (armature, movement) pairs; `armatures` gets every armature.
Pairs packagedMovements(Names* armatures) {
  Pairs out;
  for (const auto& entry : fs::directory_iterator(kSource / "assets/data")) {
    if (entry.path().extension() != ".xml") continue;
    const std::string text = readText(entry.path());
    const auto found = namesOf(text, "armature");
    for (size_t i = 0; i < found.size(); ++i) {
      armatures->insert(found[i].second);
      const size_t end = i + 1 < found.size() ? found[i + 1].first : text.size();
      const std::string body = text.substr(found[i].first, end - found[i].first);
      for (const auto& movement : namesOf(body, "movement")) out.emplace(found[i].second, movement.second);
    }
  }
  return out;
}

template <class Set>
Set minus(const Set& a, const Set& b) {
  Set out;
  for (const auto& x : a) {
    if (!b.count(x)) out.insert(x);
  }
  return out;
}

TEST(AssetNamesTest, EverySoundTheCodeNamesIsListedAndPackagedAndNothingMore) {
  const Names code = codeLiterals();
  Names named;
  for (const std::string& s : code) {
    if (s.rfind("audio/", 0) == 0 && s.size() > 4 && s.compare(s.size() - 4, 4, ".mp3") == 0) named.insert(s);
  }
  Names packaged;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "assets/data/audio")) {
    if (entry.path().extension() == ".mp3") packaged.insert(fs::relative(entry.path(), kSource / "assets/data").string());
  }
  const Names list = listed(AssetKind::Sound);
  EXPECT_EQ(minus(named, list), Names{}) << "named in the code, missing from the asset list";
  EXPECT_EQ(minus(list, named), Names{}) << "listed, but no code names it";
  EXPECT_EQ(minus(packaged, list), Names{}) << "packaged, but nothing names it";
}

TEST(AssetNamesTest, EveryArmatureAndMovementPackagedIsListedAndEveryListedArmatureIsUsed) {
  Names packagedArmatures;
  const Pairs packaged = packagedMovements(&packagedArmatures);
  const Names armatures = listed(AssetKind::Armature);
  EXPECT_EQ(minus(packagedArmatures, armatures), Names{}) << "packaged armatures nothing names";
  EXPECT_EQ(minus(packaged, listedMovements()), Pairs{}) << "packaged movements nothing names";
  EXPECT_EQ(minus(armatures, codeLiterals()), Names{}) << "listed armatures no code creates";
}

}  // namespace

namespace {
TEST(AssetNamesTest, TheListedTriplesAreTheOnesTheGameRegisters) {
  Names registered, listedTriples = listed(AssetKind::Triple);
  for (size_t i = 0; i < armatureTripleCount(); ++i) registered.insert(armatureTriples()[i]);
  EXPECT_EQ(registered, listedTriples);
  EXPECT_EQ(armatureTripleCount(), 22u);
}
}  // namespace
