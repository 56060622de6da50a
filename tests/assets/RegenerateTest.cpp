// SPDX-License-Identifier: MIT
// The generator, run afresh, writes exactly the committed assets and contact sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/assets/Readers.h"

namespace assettest {
namespace {

namespace fs = std::filesystem;

// Every file in the committed assets folder that the generator makes; the help document and the
// build files beside them are written by hand.
const char* const kGenerated[] = {
    "blank.bmp", "pit.bmp", "piece1.bmp", "piece2.bmp", "piece3.bmp", "piece4.bmp", "bluewave.bmp",
    "lines.wav", "stackle.wav", "level.wav", "drop.wav", "stackle.mid",
    "pictures/splash.png", "pictures/logo.png", "pictures/pausedlogo.png",
    "pictures/preview1.png", "pictures/preview2.png", "pictures/preview3.png", "pictures/preview4.png",
    "pictures/preview5.png", "pictures/preview6.png", "pictures/preview7.png",
    "pictures/icon32.png", "pictures/icon64.png", "pictures/icon128.png"};

TEST(AssetGenerator, RegeneratesTheCommittedFilesByteForByte) {
  const fs::path scratch = fs::temp_directory_path() / ("stackle-assetgen-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  const std::string command = std::string("'") + STACKLE_ASSETGEN + "' --out '" + (scratch / "assets").string() +
                              "' --docs '" + (scratch / "docs").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::size_t written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(scratch / "assets"))
    if (entry.is_regular_file()) ++written;
  EXPECT_EQ(written, std::size(kGenerated)) << "the generator writes a file this test does not know";

  for (const char* file : kGenerated)
    EXPECT_EQ(readFile((scratch / "assets" / file).string()), readFile(assetPath(file))) << file;
  EXPECT_EQ(readFile((scratch / "docs" / "assets.png").string()), readFile(std::string(STACKLE_DOCS_DIR) + "/assets.png"))
      << "docs/assets.png";
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace assettest
