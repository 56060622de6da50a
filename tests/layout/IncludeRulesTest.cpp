// SPDX-License-Identifier: MIT
// Where a file lies says what it may include: the core (the top of each subsystem folder) nothing
// of Qt, SDL or the shells; the Qt shell nothing of SDL; the SDL player nothing of the Qt shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace stackle::test {
namespace {

namespace fs = std::filesystem;

enum class Header { Ours, QtShell, SdlPlayer, Qt, Sdl, Other };

// What an include line brings in; Other for the standard library, POSIX and the like.
Header Classify(const std::string& target) {
  static const std::regex qt(R"(<(Qt\w*/)?(Q[A-Z]\w*|Qt\w*|q\w+\.h)>)");
  static const std::regex sdl(R"(<(SDL2/)?SDL\w*\.h>)");
  static const std::regex qtShell(R"("(ui|scores|assets|input)/qt/[^"]*")");
  static const std::regex sdlPlayer(R"("(audio|input)/sdl/[^"]*")");
  if (std::regex_match(target, qt)) return Header::Qt;
  if (std::regex_match(target, sdl)) return Header::Sdl;
  if (std::regex_match(target, qtShell)) return Header::QtShell;
  if (std::regex_match(target, sdlPlayer)) return Header::SdlPlayer;
  if (target.front() == '"') return Header::Ours;
  return Header::Other;
}

struct Rule {
  const char* what;
  std::vector<const char*> folders;  // each file directly in one of them follows the rule
  std::vector<Header> forbidden;
};

const Rule kRules[] = {
    {"core", {"game", "ui", "scores", "audio", "assets", "input"},
     {Header::Qt, Header::Sdl, Header::QtShell, Header::SdlPlayer}},
    {"Qt shell", {"ui/qt", "scores/qt", "assets/qt", "input/qt"}, {Header::Sdl, Header::SdlPlayer}},
    {"SDL player", {"audio/sdl", "input/sdl"}, {Header::QtShell}},
};

void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.what; }

// Every include of a file in the rule's folders that the rule forbids, as "file: line".
std::vector<std::string> Breaches(const Rule& rule) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  std::vector<std::string> breaches;
  for (const char* folder : rule.folders) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(STACKLE_SOURCE_DIR) / folder)) {
      const std::string extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::smatch match;
      for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, match, include)) continue;
        const Header header = Classify(match[1]);
        for (Header bad : rule.forbidden) {
          if (header == bad) breaches.push_back(std::string(folder) + "/" + entry.path().filename().string() + ": " + line);
        }
      }
    }
  }
  return breaches;
}

class IncludeRules : public testing::TestWithParam<Rule> {};

TEST_P(IncludeRules, HoldForEveryFileOfTheFolders) {
  EXPECT_EQ(Breaches(GetParam()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Layout, IncludeRules, testing::ValuesIn(kRules));

// The rules are only as good as the kinds they tell apart.
TEST(IncludeKinds, TellQtAndSdlAndTheShellsFromTheRest) {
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
      {"\"ui/qt/Unit1.h\"", Header::QtShell},
      {"\"scores/qt/Unit3.h\"", Header::QtShell},
      {"\"assets/qt/Pictures.h\"", Header::QtShell},
      {"\"audio/sdl/SdlMixer.h\"", Header::SdlPlayer},
      {"\"input/qt/ProgramPads.h\"", Header::QtShell},
      {"\"input/sdl/SdlGamepads.h\"", Header::SdlPlayer},
      {"\"ui/PitDrawing.h\"", Header::Ours},
      {"\"audio/SoundModule.h\"", Header::Ours},
      {"<queue>", Header::Other},
      {"<dlfcn.h>", Header::Other},
      {"<alsa/asoundlib.h>", Header::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(Classify(c.target), c.header) << c.target;
}

}  // namespace
}  // namespace stackle::test
