// SPDX-License-Identifier: MIT
// Where a file lies says what it may include: the core nothing of Qt, SDL or the other units, and
// its own folders only those below them; the Qt shell nothing of SDL; the SDL module nothing of
// Qt nor of the Qt shell. The build enforces the units' boundaries too (each unit names its own
// include folder); this test says which line broke which rule, and checks the core's order, which
// one library cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace stackle::test {
namespace {

namespace fs = std::filesystem;

enum class Unit { Core, Qt, Sdl, Pictures };

// The core's folders from the bottom up: each may include only those before it.
const std::vector<std::string> kCoreOrder = {"game", "system", "sound", "scores", "input", "module", "window"};

// The folder an include of ours names first: "game" of "game/GameState.h".
const std::regex kOurs(R"lit("(\w+)/[^"]*")lit");

// Each unit's folders, as its includes name them: the core's in their order, the Qt shell's and
// the SDL module's as they lie in the tree, and the assets' pictures.
const std::map<std::string, Unit>& Folders() {
  static const std::map<std::string, Unit> folders = [] {
    std::map<std::string, Unit> all;
    for (const std::string& folder : kCoreOrder) all[folder] = Unit::Core;
    for (const auto& [unit, kind] : {std::pair{"qt", Unit::Qt}, std::pair{"sdl", Unit::Sdl}}) {
      for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(STACKLE_SOURCE_DIR) / unit)) {
        if (entry.is_directory()) all[entry.path().filename().string()] = kind;
      }
    }
    all["pictures"] = Unit::Pictures;
    return all;
  }();
  return folders;
}

enum class Header { Qt, Sdl, Core, QtShell, SdlModule, Pictures, Other };

// What an include line brings in; Other for the standard library, POSIX and the like.
Header Classify(const std::string& target) {
  static const std::regex qt(R"(<(Qt\w*/)?(Q[A-Z]\w*|Qt\w*|q\w+\.h)>)");
  static const std::regex sdl(R"(<(SDL2/)?SDL\w*\.h>)");
  if (std::regex_match(target, qt)) return Header::Qt;
  if (std::regex_match(target, sdl)) return Header::Sdl;
  std::smatch match;
  if (!std::regex_match(target, match, kOurs)) return Header::Other;
  const auto folder = Folders().find(match[1]);
  if (folder == Folders().end()) return Header::Other;
  switch (folder->second) {
    case Unit::Core: return Header::Core;
    case Unit::Qt: return Header::QtShell;
    case Unit::Sdl: return Header::SdlModule;
    case Unit::Pictures: return Header::Pictures;
  }
  return Header::Other;
}

struct Rule {
  const char* what;
  const char* unit;  // every file under this folder of the tree follows the rule
  std::vector<Header> forbidden;
};

const Rule kRules[] = {
    {"core", "core", {Header::Qt, Header::Sdl, Header::QtShell, Header::SdlModule, Header::Pictures}},
    {"Qt shell", "qt", {Header::Sdl, Header::SdlModule}},
    {"SDL module", "sdl", {Header::Qt, Header::QtShell, Header::Pictures}},
};

void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.what; }

struct Include {
  std::string file;  // from the top of the tree
  std::string line;
  std::string target;
};

// Every include line of the .h and .cpp files under `unit`.
std::vector<Include> IncludesOf(const std::string& unit) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  std::vector<Include> includes;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(STACKLE_SOURCE_DIR) / unit)) {
    const std::string extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), STACKLE_SOURCE_DIR).string();
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
      if (std::regex_search(line, match, include)) includes.push_back({file, line, match[1]});
    }
  }
  return includes;
}

// Every include of a file under the rule's folder that the rule forbids, as "file: line".
std::vector<std::string> Breaches(const Rule& rule) {
  std::vector<std::string> breaches;
  for (const Include& include : IncludesOf(rule.unit)) {
    const Header header = Classify(include.target);
    if (std::find(rule.forbidden.begin(), rule.forbidden.end(), header) != rule.forbidden.end()) {
      breaches.push_back(include.file + ": " + include.line);
    }
  }
  return breaches;
}

class IncludeRules : public testing::TestWithParam<Rule> {};

TEST_P(IncludeRules, HoldForEveryFileOfTheUnit) { EXPECT_EQ(Breaches(GetParam()), std::vector<std::string>{}); }

INSTANTIATE_TEST_SUITE_P(Layout, IncludeRules, testing::ValuesIn(kRules));

// The place of a core folder in the order; -1 for a folder that is not the core's.
int RankOf(const std::string& folder) {
  const auto found = std::find(kCoreOrder.begin(), kCoreOrder.end(), folder);
  return found == kCoreOrder.end() ? -1 : static_cast<int>(found - kCoreOrder.begin());
}

TEST(CoreOrder, EachFolderIncludesOnlyTheFoldersBelowIt) {
  std::vector<std::string> upward;
  for (const Include& include : IncludesOf("core")) {
    const std::string from = fs::path(include.file).parent_path().filename().string();
    std::smatch match;
    if (!std::regex_match(include.target, match, kOurs)) continue;
    const int to = RankOf(match[1]);
    if (to > RankOf(from)) upward.push_back(include.file + ": " + include.line);
  }
  EXPECT_EQ(upward, std::vector<std::string>{});
}

TEST(CoreOrder, NamesEveryFolderOfTheCore) {
  std::vector<std::string> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(STACKLE_SOURCE_DIR) / "core")) {
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  }
  std::sort(folders.begin(), folders.end());
  std::vector<std::string> ordered = kCoreOrder;
  std::sort(ordered.begin(), ordered.end());
  EXPECT_EQ(folders, ordered);
}

// The rules are only as good as the kinds they tell apart.
TEST(IncludeKinds, TellQtAndSdlAndTheUnitsFromTheRest) {
  struct Case {
    const char* target;
    Header header;
  } const cases[] = {
      {"<QWidget>", Header::Qt},
      {"<QtCore/QObject>", Header::Qt},
      {"<Qt>", Header::Qt},
      {"<qglobal.h>", Header::Qt},
      {"<SDL.h>", Header::Sdl},
      {"<SDL_mixer.h>", Header::Sdl},
      {"<SDL2/SDL_audio.h>", Header::Sdl},
      {"\"mainwindow/Unit1.h\"", Header::QtShell},
      {"\"dialogs/Unit3.h\"", Header::QtShell},
      {"\"pads/ProgramPads.h\"", Header::QtShell},
      {"\"pictures/Pictures.h\"", Header::Pictures},
      {"\"mixer/SdlMixer.h\"", Header::SdlModule},
      {"\"controllers/SdlGamepads.h\"", Header::SdlModule},
      {"\"game/PitDrawing.h\"", Header::Core},
      {"\"module/SoundModule.h\"", Header::Core},
      {"\"tests/support/FakeSeam.h\"", Header::Other},
      {"<queue>", Header::Other},
      {"<dlfcn.h>", Header::Other},
      {"<alsa/asoundlib.h>", Header::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(Classify(c.target), c.header) << c.target;
}

}  // namespace
}  // namespace stackle::test
