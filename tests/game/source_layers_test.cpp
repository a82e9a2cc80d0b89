// The layering of the sources, from their #include lines: no two classes of
// Classes/ take names from each other, directly or round a circle (a class
// is its header and its source, "LevelTable.h" and "LevelTable.cpp"), and
// no file of engine/ includes a header of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Graph = std::map<std::string, std::set<std::string>>;  // class -> classes it includes

const fs::path kSource = MIRTHWICK_SOURCE_DIR;

std::vector<fs::path> sourcesUnder(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(entry.path());
  }
  return out;
}

// The file names of the quoted #include lines of a source.
std::vector<std::string> includesOf(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, m, include)) out.push_back(fs::path(m[1].str()).filename().string());
  }
  return out;
}

// The class graph of the sources under `dir`: an include of another class's header is an edge.
Graph classGraph(const fs::path& dir) {
  const std::vector<fs::path> files = sourcesUnder(dir);
  std::set<std::string> headers;
  for (const fs::path& p : files)
    if (p.extension() == ".h") headers.insert(p.filename().string());
  Graph graph;
  for (const fs::path& p : files) {
    const std::string from = p.stem().string();
    graph[from];
    for (const std::string& included : includesOf(p)) {
      const std::string to = fs::path(included).stem().string();
      if (headers.count(included) && to != from) graph[from].insert(to);
    }
  }
  return graph;
}

// One circle of the graph as "A -> B -> A", or "" when there is none.
std::string findCircle(const Graph& graph) {
  enum class Mark { None, Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string circle;
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    marks[node] = Mark::Open;
    path.push_back(node);
    auto it = graph.find(node);
    if (it != graph.end()) {
      for (const std::string& next : it->second) {
        if (marks[next] == Mark::Open) {
          auto from = std::find(path.begin(), path.end(), next);
          for (; from != path.end(); ++from) circle += *from + " -> ";
          circle += next;
          return true;
        }
        if (marks[next] == Mark::None && visit(next)) return true;
      }
    }
    path.pop_back();
    marks[node] = Mark::Done;
    return false;
  };
  for (const auto& [node, edges] : graph) {
    (void)edges;
    if (marks[node] == Mark::None && visit(node)) return circle;
  }
  return "";
}

TEST(SourceLayersTest, TheCircleFinderFindsCirclesAndOnlyThose) {
  const struct {
    const char* what;
    Graph graph;
    std::string circle;
  } cases[] = {
      {"a chain", {{"A", {"B"}}, {"B", {"C"}}, {"C", {}}}, ""},
      {"a diamond", {{"A", {"B", "C"}}, {"B", {"D"}}, {"C", {"D"}}, {"D", {}}}, ""},
      {"two that take from each other", {{"A", {"B"}}, {"B", {"A"}}}, "A -> B -> A"},
      {"a circle of three behind a chain", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"D"}}, {"D", {"B"}}},
       "B -> C -> D -> B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findCircle(c.graph), c.circle);
  }
}

TEST(SourceLayersTest, NoClassOfTheGameTakesANameFromOneThatTakesOneBack) {
  const Graph graph = classGraph(kSource / "Classes");
  ASSERT_GT(graph.size(), 40u) << "the scan found too few classes: is it reading Classes/?";
  ASSERT_TRUE(graph.at("GameManager").count("Progress")) << "the scan misses includes";
  EXPECT_EQ(findCircle(graph), "");
}

TEST(SourceLayersTest, TheEngineNeverIncludesTheGame) {
  std::set<std::string> gameHeaders;
  for (const fs::path& p : sourcesUnder(kSource / "Classes"))
    if (p.extension() == ".h") gameHeaders.insert(p.filename().string());
  std::set<std::string> engineHeaders;
  for (const fs::path& p : sourcesUnder(kSource / "engine"))
    if (p.extension() == ".h") engineHeaders.insert(p.filename().string());
  std::vector<std::string> faults;
  for (const fs::path& p : sourcesUnder(kSource / "engine")) {
    for (const std::string& included : includesOf(p)) {
      if (gameHeaders.count(included) && !engineHeaders.count(included))
        faults.push_back(fs::relative(p, kSource).string() + " includes " + included);
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.front();
}

}  // namespace
