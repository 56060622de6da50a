// SPDX-License-Identifier: MIT
// The Music command, and the end reports that make the piece repeat.
#include <gtest/gtest.h>

#include "sound/Music.h"
#include "system/Error.h"
#include "tests/support/FakeAudio.h"

namespace stackle::test {
namespace {

const std::initializer_list<const char*> kMusicEntries = {"Check mnuMusic", "Music"};

class MusicSwitchedOn : public ::testing::TestWithParam<int> {};

TEST_P(MusicSwitchedOn, OpensTheMusicFileAndPlaysIt) {
  AudioWorld w;
  w.h.g.MusicOn = static_cast<std::uint8_t>(GetParam());
  mnuMusicClick(w.h.g, w.h.seam, w.audio);

  EXPECT_EQ(w.h.g.MusicOn, 1);
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuMusic));
  EXPECT_EQ(Only(w.h.log, kMusicEntries), (Log{"Check mnuMusic on", "Music file " + w.h.g.ProgramFolder + "stackle.mid",
                                               "Music open", "Music play"}));
}

INSTANTIATE_TEST_SUITE_P(FromOffOrOdd, MusicSwitchedOn, ::testing::Values(0, 2));

TEST(MusicCommand, SwitchedOffClosesThePlayer) {
  AudioWorld w;
  mnuMusicClick(w.h.g, w.h.seam, w.audio);
  EXPECT_EQ(w.h.g.MusicOn, 0);
  EXPECT_FALSE(w.h.menus.Checked(MenuItem::mnuMusic));
  EXPECT_EQ(Only(w.h.log, kMusicEntries), (Log{"Check mnuMusic off", "Music close"}));
}

// The player cannot open the file or its device: its own text is the error, nothing plays, and
// the option stays on until the next command, which closes the player that never opened.
TEST(MusicCommand, APlayerThatCannotOpenRaisesItsOwnErrorAndPlaysNothing) {
  AudioWorld w;
  w.h.g.MusicOn = 0;
  w.player.openError = "Couldn't open stackle.mid";
  try {
    mnuMusicClick(w.h.g, w.h.seam, w.audio);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Couldn't open stackle.mid");
  }
  EXPECT_EQ(w.h.g.MusicOn, 1);
  EXPECT_TRUE(w.h.menus.Checked(MenuItem::mnuMusic));
  EXPECT_EQ(Only(w.h.log, {"Music"}), (Log{"Music file " + w.h.g.MusicFile}));

  w.h.ClearLog();
  mnuMusicClick(w.h.g, w.h.seam, w.audio);
  EXPECT_EQ(w.h.g.MusicOn, 0);
  EXPECT_EQ(Only(w.h.log, kMusicEntries), (Log{"Check mnuMusic off", "Music close"}));
}

struct Report {
  NotifyValue value;
  bool playsAgain;
};

void PrintTo(const Report& r, std::ostream* out) {
  switch (r.value) {
    case NotifyValue::Successful: *out << "Successful"; break;
    case NotifyValue::Superseded: *out << "Superseded"; break;
    case NotifyValue::Aborted: *out << "Aborted"; break;
    case NotifyValue::Failed: *out << "Failed"; break;
  }
}

class EndReport : public ::testing::TestWithParam<Report> {};

TEST_P(EndReport, OnlyACompletedPlayStartsThePieceOver) {
  AudioWorld w;
  MidiPlayerNotify(w.audio, GetParam().value);
  EXPECT_EQ(Only(w.h.log, {"Music"}), GetParam().playsAgain ? Log{"Music play"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(Values, EndReport,
                         ::testing::Values(Report{NotifyValue::Successful, true},
                                           Report{NotifyValue::Superseded, false}, Report{NotifyValue::Aborted, false},
                                           Report{NotifyValue::Failed, false}));

// Each completed play starts the next; switching off aborts the last one, whose report starts
// nothing; switching on again opens the file afresh, from its beginning.
TEST(Music, RepeatsForAsLongAsTheOptionIsOn) {
  AudioWorld w;
  w.h.g.MusicOn = 0;
  mnuMusicClick(w.h.g, w.h.seam, w.audio);
  MidiPlayerNotify(w.audio, NotifyValue::Successful);
  MidiPlayerNotify(w.audio, NotifyValue::Successful);
  mnuMusicClick(w.h.g, w.h.seam, w.audio);
  MidiPlayerNotify(w.audio, NotifyValue::Aborted);
  mnuMusicClick(w.h.g, w.h.seam, w.audio);

  const std::string file = "Music file " + w.h.g.MusicFile;
  EXPECT_EQ(Only(w.h.log, {"Music"}), (Log{file, "Music open", "Music play", "Music play", "Music play", "Music close",
                                           file, "Music open", "Music play"}));
}

}  // namespace
}  // namespace stackle::test
