// SPDX-License-Identifier: MIT
// The generator, run afresh, writes exactly the committed assets and contact sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/assets/Readers.h"

namespace assettest {
namespace {

namespace fs = std::filesystem;

// Every file in the committed assets folder that the generator makes, from the build's list of the
// assets; the help document and the build files beside them are written by hand.
std::vector<std::string> Generated() {
  std::vector<std::string> files;
  std::istringstream list(STACKLE_GENERATED_ASSETS);
  for (std::string file; list >> file;) files.push_back(file);
  return files;
}

TEST(AssetGenerator, RegeneratesTheCommittedFilesByteForByte) {
  const fs::path scratch = fs::temp_directory_path() / ("stackle-assetgen-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  const std::string command = std::string("'") + STACKLE_ASSETGEN + "' --out '" + (scratch / "assets").string() +
                              "' --docs '" + (scratch / "docs").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::size_t written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(scratch / "assets"))
    if (entry.is_regular_file()) ++written;
  const std::vector<std::string> generated = Generated();
  EXPECT_EQ(written, generated.size()) << "the generator writes a file the build does not know";

  // A new release in NEWS.md changes the splash's small print, so this is also the reminder.
  const std::string again = " is not what the generator makes now: cmake --build build --target regenerate-assets";
  for (const std::string& file : generated)
    EXPECT_EQ(readFile((scratch / "assets" / file).string()), readFile(assetPath(file))) << file << again;
  EXPECT_EQ(readFile((scratch / "docs" / "assets.png").string()),
            readFile(std::string(STACKLE_DOCS_DIR) + "/assets.png"))
      << "docs/assets.png" << again;
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace assettest
