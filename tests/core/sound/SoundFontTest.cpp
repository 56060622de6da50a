// SPDX-License-Identifier: MIT
// Which SoundFont the music plays through: Debian's General MIDI alternative when it leads to a
// file, else the package's own.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>

#include "sound/SoundFont.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

namespace fs = std::filesystem;

// Checks which of two candidate paths FindSoundFont picks when each is a file, a link, a dangling
// link, a folder or nothing. Every case describes a machine by these kinds, Make builds both
// entries in a fresh temporary folder, and the one parameterized test compares the chosen path.
// The order of the candidates matters: the alternative goes first and the package's file last.
enum class Entry { Missing, File, LinkToFile, DanglingLink, Folder };

struct Machine {
  const char* what;
  Entry alternative;  // default-GM.sf2
  Entry package;      // TimGM6mb.sf2
  bool alternativeChosen;
};

void PrintTo(const Machine& m, std::ostream* out) { *out << m.what; }

// Missing creates nothing, so the path still goes to the search but leads nowhere.
void Make(const TempFolder& folder, const std::string& name, Entry entry) {
  const std::string path = folder / name;
  switch (entry) {
    case Entry::Missing: break;
    case Entry::File: WriteBytes(path, "sfbk"); break;
    case Entry::LinkToFile:
      // The font itself lies under another name, so the candidate's path is a link and nothing
      // else.
      WriteBytes(folder / ("better-" + name), "sfbk");
      fs::create_symlink(folder / ("better-" + name), path);
      break;
    // The target is never created: the link exists in the folder, but following it finds no file.
    case Entry::DanglingLink: fs::create_symlink(folder / "removed.sf2", path); break;
    case Entry::Folder: fs::create_directory(path); break;
  }
}

class SoundFonts : public testing::TestWithParam<Machine> {};

TEST_P(SoundFonts, TheAlternativeWhenItLeadsToAFileElseThePackages) {
  const Machine& m = GetParam();
  TempFolder folder;
  Make(folder, "default-GM.sf2", m.alternative);
  Make(folder, "TimGM6mb.sf2", m.package);
  const std::string alternative = folder / "default-GM.sf2";
  const std::string package = folder / "TimGM6mb.sf2";
  // The array holds pointers into the two strings above, which must therefore outlive the call.
  const std::array<const char*, 2> candidates = {alternative.c_str(), package.c_str()};
  // With neither present the package's path is still expected, so a path that comes back is no
  // proof of a file.
  EXPECT_EQ(FindSoundFont(candidates), m.alternativeChosen ? alternative : package);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, SoundFonts,
    testing::Values(Machine{"both", Entry::File, Entry::File, true},
                    Machine{"the alternative pointed at another SoundFont", Entry::LinkToFile, Entry::File, true},
                    Machine{"the alternative alone", Entry::File, Entry::Missing, true},
                    Machine{"no alternative", Entry::Missing, Entry::File, false},
                    Machine{"the alternative left dangling", Entry::DanglingLink, Entry::File, false},
                    Machine{"a folder in the alternative's place", Entry::Folder, Entry::File, false},
                    // The music then finds no SoundFont, named as the package that brings one.
                    Machine{"neither", Entry::Missing, Entry::Missing, false}));

}  // namespace
}  // namespace stackle::test
