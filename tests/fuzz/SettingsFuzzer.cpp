// SPDX-License-Identifier: MIT
// Fuzzes the settings file: any bytes as "Stackle.ini" are loaded, saved and loaded again, and
// the second load must give exactly what the first one saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scores/SettingsFile.h"
#include "system/Error.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

using stackle::GameState;

// Every value the program keeps in the file, as text.
std::vector<std::string> Kept(const GameState& g) {
  std::vector<std::string> values = {g.Difficulty, g.PlayerName, std::to_string(g.MusicOn), std::to_string(g.SoundOn),
                                     std::to_string(g.PreviewOn)};
  for (const auto* table : {&g.EasyScores, &g.MedScores, &g.HardScores}) {
    for (const auto& entry : *table) {
      values.push_back(entry.Name);
      values.push_back(std::to_string(entry.Score));
    }
  }
  return values;
}

std::string ReadBack(const std::string& path) {
  std::string content;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) content.append(buffer, got);
    std::fclose(file);
  }
  return content;
}

void Fail(const char* what, std::size_t key) {
  std::fprintf(stderr, "%s (value %zu of the 65)\n", what, key);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = stackle::fuzz::FuzzFolder();
  const std::string path = folder + stackle::kSettingsFileName;
  stackle::fuzz::WriteFile(path, data, size);

  GameState first;
  first.SettingsFile = path;
  stackle::LoadSettings(first);
  try {
    stackle::SaveSettings(first);
  } catch (const stackle::Error& error) {
    Fail(error.what(), 0);
  }
  const std::string saved = ReadBack(path);

  GameState second;
  second.SettingsFile = path;
  stackle::LoadSettings(second);
  const std::vector<std::string> before = Kept(first), after = Kept(second);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) Fail("the second load does not give what the first one saved", i);
  }
  // Saving the same values again finds each of them in its place: not one byte changes.
  stackle::SaveSettings(second);
  if (ReadBack(path) != saved) Fail("a second save of the same values changed the file", 0);
  return 0;
}
