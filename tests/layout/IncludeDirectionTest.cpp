// Every "#include" of src/ must follow the include directions that docs/ARCHITECTURE.md allows.
// The rules are read from the document itself, so the design and the check cannot drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct IncludeRules {
  // Folder of src/ -> the folders its files may include.
  std::map<std::string, std::set<std::string>> allowed;
  // Exceptions: a folder or one file of src/, and a header (or a folder, written with a trailing
  // "/") of another folder that it may include all the same.
  std::vector<std::pair<std::string, std::string>> exceptions;
};

struct Include {
  std::string file;    // path below src/
  int line = 0;
  std::string header;  // as written, e.g. "match/Engine.h"
};

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t`");
  size_t b = s.find_last_not_of(" \t`\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream ss(row);
  std::string cell;
  std::getline(ss, cell, '|');  // before the first bar
  while (std::getline(ss, cell, '|')) cells.push_back(Trim(cell));
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// Reads the two tables under the document's "Include directions" heading: "| folder | may
// include |" and "| folder | header | why |". Header rows and separators are skipped.
IncludeRules ReadRules(std::istream& doc) {
  IncludeRules rules;
  std::string line;
  bool inside = false;
  while (std::getline(doc, line)) {
    if (line.rfind("## ", 0) == 0) {
      inside = line.find("Include directions") != std::string::npos;
      continue;
    }
    if (!inside || line.empty() || line[0] != '|') continue;
    std::vector<std::string> c = Cells(line);
    if (c.size() < 2 || c[0] == "from" || c[0].find("---") != std::string::npos) continue;
    if (c.size() == 2) {
      std::stringstream list(c[1]);
      std::string folder;
      auto& to = rules.allowed[c[0]];
      while (std::getline(list, folder, ',')) to.insert(Trim(folder));
    } else {
      rules.exceptions.emplace_back(c[0], c[1]);
    }
  }
  return rules;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// The includes that break the rules, as "file:line: header" lines. A file of a folder without a
// row breaks them with any include of another folder.
std::vector<std::string> Violations(const IncludeRules& rules, const std::vector<Include>& incs) {
  std::vector<std::string> bad;
  for (const Include& inc : incs) {
    std::string from = FolderOf(inc.file), to = FolderOf(inc.header);
    if (from == to) continue;
    auto a = rules.allowed.find(from);
    if (a != rules.allowed.end() && a->second.count(to)) continue;
    bool excepted = false;
    for (const auto& [who, what] : rules.exceptions) {
      bool source = who == from || who == inc.file;
      bool target = what == inc.header ||
                    (!what.empty() && what.back() == '/' && inc.header.rfind(what, 0) == 0);
      excepted = excepted || (source && target);
    }
    if (excepted) continue;
    bad.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.header);
  }
  return bad;
}

// Every quoted include of src/ that names a folder of src/ ("core/...", "match/...").
std::vector<Include> ScanSources(const fs::path& src) {
  std::set<std::string> folders;
  for (const auto& e : fs::directory_iterator(src))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".c" && ext != ".in") continue;
    std::ifstream f(e.path());
    std::string line;
    int n = 0;
    while (std::getline(f, line)) {
      ++n;
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      std::string header = m[1];
      if (header.find('/') == std::string::npos || !folders.count(FolderOf(header))) continue;
      out.push_back({fs::relative(e.path(), src).generic_string(), n, header});
    }
  }
  return out;
}

const char* kRulesSample =
    "## Include directions\n"
    "| from | may include |\n"
    "|---|---|\n"
    "| core | core |\n"
    "| ui | core, platform |\n"
    "\n"
    "| from | header | why |\n"
    "|---|---|---|\n"
    "| world | match/Formation.h | a team record carries its formation |\n"
    "| world/EditorGadgets.cpp | match/ | the editor shows kits |\n"
    "## Next heading\n"
    "| core | shell |\n";

TEST(IncludeDirections, RulesAreReadFromTheirSectionOnly) {
  std::istringstream doc(kRulesSample);
  IncludeRules r = ReadRules(doc);
  EXPECT_EQ(r.allowed["core"], (std::set<std::string>{"core"}));
  EXPECT_EQ(r.allowed["ui"], (std::set<std::string>{"core", "platform"}));
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(r.exceptions, (std::vector<Pair>{{"world", "match/Formation.h"},
                                             {"world/EditorGadgets.cpp", "match/"}}));
}

TEST(IncludeDirections, ForbiddenIncludesAreReported) {
  std::istringstream doc(kRulesSample);
  IncludeRules r = ReadRules(doc);
  std::vector<Include> incs = {
      {"core/String.cpp", 3, "core/String.h"},        // own folder
      {"ui/Screen.cpp", 4, "platform/Window.h"},      // allowed folder
      {"world/Team.cpp", 5, "match/Formation.h"},     // a named exception
      {"core/Text.cpp", 6, "ui/Screen.h"},            // upward: forbidden
      {"world/Team.cpp", 7, "match/Kit.h"},           // the exception names another header
      {"world/EditorGadgets.cpp", 9, "match/Kit.h"},  // a file's folder exception
      {"world/Editor.cpp", 10, "match/Kit.h"},        // ...that holds for that file only
      {"ui/Music.cpp", 11, "match/Engine.h"},         // the toolkit reaching up: forbidden
      {"launcher/Main.cpp", 8, "core/Hash.h"},        // a folder without a row
  };
  EXPECT_EQ(Violations(r, incs),
            (std::vector<std::string>{"core/Text.cpp:6: ui/Screen.h",
                                      "world/Team.cpp:7: match/Kit.h",
                                      "world/Editor.cpp:10: match/Kit.h",
                                      "ui/Music.cpp:11: match/Engine.h",
                                      "launcher/Main.cpp:8: core/Hash.h"}));
}

TEST(IncludeDirections, SourcesFollowTheArchitecture) {
  fs::path root(KV_SOURCE_DIR);
  std::ifstream doc(root / "docs" / "ARCHITECTURE.md");
  ASSERT_TRUE(doc.good()) << "docs/ARCHITECTURE.md is missing";
  IncludeRules rules = ReadRules(doc);
  ASSERT_FALSE(rules.allowed.empty()) << "no include directions in docs/ARCHITECTURE.md";
  std::vector<Include> incs = ScanSources(root / "src");
  ASSERT_GT(incs.size(), 100u);
  // The toolkit stands below every subsystem: no exception may let it reach up.
  for (const auto& [who, what] : rules.exceptions)
    EXPECT_NE(who.substr(0, who.find('/')), "ui") << "the toolkit includes " << what;
  // The engine plays the drills through the mode they install and the career's player through
  // the set-up and result it hands over, and the world stands below the match and the career: no
  // exception may reach across those either.
  for (const auto& [who, what] : rules.exceptions) {
    const std::string from = who.substr(0, who.find('/')), to = what.substr(0, what.find('/'));
    EXPECT_FALSE(from == "match" && (to == "minigames" || to == "career")) << who << " includes " << what;
    EXPECT_FALSE(from == "world" && (to == "match" || to == "career")) << who << " includes " << what;
  }
  std::vector<std::string> bad = Violations(rules, incs);
  std::string all;
  for (const std::string& b : bad) all += "\n  " + b;
  EXPECT_TRUE(bad.empty()) << "includes against docs/ARCHITECTURE.md:" << all;
}

}  // namespace
