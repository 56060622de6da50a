// SPDX-License-Identifier: MIT
// The music on SDL2_mixer's FluidSynth decoder, heard through the disk driver: it starts over as
// soon as the piece ends, and only a play that reached the end is reported as completed.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>

#include "mixer/SdlAudio.h"
#include "sound/Music.h"
#include "sound/SoundFont.h"
#include "system/Error.h"
#include "tests/sdl/DiskAudio.h"

namespace stackle::test {
namespace {

class Music : public DiskAudio {
 protected:
  void SetUp() override {
    DiskAudio::SetUp();
    g.MusicFile = TempFile("piece.mid");
    assetgen::writeFile(g.MusicFile, ShortPiece(1.0));
  }

  // Gaps under 50 ms are joined.
  std::int64_t Bridge() const { return Frames(0.05); }
  // The piece's note is held for 0.5 s and sounds louder than this for 0.71 s. Its ring fades on
  // below it, to silence before the next second with FluidSynth 2.3 and 2.4, into the next
  // note's start (at 170 of 32767) with FluidSynth 2.6: the note, not its ring, is what tells
  // where the piece starts.
  static constexpr int kNote = 200;

  // Runs events until `count` reports have come, for at most ten seconds.
  void AwaitReports(std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reports.size() < count && std::chrono::steady_clock::now() < end) RunEvents(5);
  }

  GameState g;
  std::vector<NotifyValue> reports;
};

// The mixer itself would end the piece only after FluidSynth's voices have died away, 2.5 s late.
TEST_F(Music, StartsOverFromTheBeginningEachTimeThePieceEnds) {
  {
    SdlAudio* player = nullptr;
    SdlAudio audio(Ui(), [&](NotifyValue value) {
      reports.push_back(value);
      MidiPlayerNotify(player->Audio(), value);
    });
    player = &audio;
    StartMusic(g, audio.Audio());
    AwaitReports(3);
    RunEvents(300);
    StopMusic(audio.Audio());
    RunEvents(1500);
  }
  using enum NotifyValue;
  EXPECT_EQ(reports, (std::vector<NotifyValue>{Successful, Successful, Successful, Aborted}));

  // Four starts of the note, a piece's length apart, each heard whole; none after the music was
  // stopped.
  const auto sound = Soundings(Output(), kNote, Bridge());
  ASSERT_EQ(sound.size(), 4u);
  for (std::size_t i = 1; i < sound.size(); ++i) {
    EXPECT_NEAR(sound[i].begin - sound[i - 1].begin, Frames(1), Frames(0.03)) << "start " << i;
  }
  for (std::size_t i = 0; i + 1 < sound.size(); ++i) {
    EXPECT_GT(sound[i].end - sound[i].begin, Frames(0.65)) << "play " << i << " was cut short";
  }
}

// The mixer closes its music decoders with the device; opening the device again opens them again.
TEST_F(Music, OpenedAfterTheDeviceSleptPlaysAndRepeats) {
  {
    SdlAudio* player = nullptr;
    SdlAudio audio(
        Ui(),
        [&](NotifyValue value) {
          reports.push_back(value);
          MidiPlayerNotify(player->Audio(), value);
        },
        FindSoundFont(), std::chrono::milliseconds(100));
    player = &audio;
    ASSERT_TRUE(AwaitDeviceSleep(audio));
    StartMusic(g, audio.Audio());
    AwaitReports(2);
    RunEvents(300);
    StopMusic(audio.Audio());
    RunEvents(300);
  }
  using enum NotifyValue;
  EXPECT_EQ(reports, (std::vector<NotifyValue>{Successful, Successful, Aborted}));
  const auto sound = Soundings(Output(), kNote, Bridge());
  ASSERT_EQ(sound.size(), 3u);
  for (std::size_t i = 1; i < sound.size(); ++i) {
    EXPECT_NEAR(sound[i].begin - sound[i - 1].begin, Frames(1), Frames(0.03)) << "start " << i;
  }
  for (std::size_t i = 0; i + 1 < sound.size(); ++i) {
    EXPECT_GT(sound[i].end - sound[i].begin, Frames(0.65)) << "play " << i << " was cut short";
  }
}

TEST_F(Music, SwitchedOffAndOnAgainStartsThePieceFromTheBeginning) {
  {
    SdlAudio audio(Ui(), [&](NotifyValue value) { reports.push_back(value); });
    StartMusic(g, audio.Audio());
    RunEvents(300);
    StopMusic(audio.Audio());
    StartMusic(g, audio.Audio());
    AwaitReports(2);
    RunEvents(300);
  }
  using enum NotifyValue;
  EXPECT_EQ(reports, (std::vector<NotifyValue>{Aborted, Successful}));
  // The first play is cut off at 0.3 s; the second plays the whole note. Between them lies only
  // the few hundredths of a second the piece takes to start. Not played again, the player goes on
  // into the next round, which begins as the second ends.
  const auto sound = Soundings(Output(), kNote, Frames(0.01));
  ASSERT_EQ(sound.size(), 3u);
  EXPECT_LT(sound[0].end - sound[0].begin, Frames(0.4));
  EXPECT_GT(sound[1].end - sound[1].begin, Frames(0.65));
  EXPECT_NEAR(sound[2].begin - sound[1].begin, Frames(1), Frames(0.03));
}

// The synthesizer is still loading the SoundFont right after the open: switched off then, the play
// that waits for it ends aborted and nothing ever sounds.
TEST_F(Music, SwitchedOffWhileTheSynthesizerLoadsPlaysNothing) {
  {
    SdlAudio audio(Ui(), [&](NotifyValue value) { reports.push_back(value); });
    StartMusic(g, audio.Audio());
    StopMusic(audio.Audio());
    RunEvents(1500);
  }
  EXPECT_EQ(reports, std::vector<NotifyValue>{NotifyValue::Aborted});
  EXPECT_TRUE(Soundings(Output(), 0, Bridge()).empty());
}

// Taken down while it plays, as with the main window at the program's end, the player reports its
// play aborted to the user-interface thread; by the time that thread runs its events the player is
// gone, and the report is dropped rather than handed on from an object that no longer exists.
TEST_F(Music, AReportStillOnItsWayWhenThePlayerIsGoneIsDropped) {
  {
    SdlAudio audio(Ui(), [&](NotifyValue value) { reports.push_back(value); });
    StartMusic(g, audio.Audio());
    RunEvents(300);
  }
  RunEvents(50);
  EXPECT_TRUE(reports.empty());
}

struct BadMusic {
  const char* name;
  std::function<void(const std::string& path)> make;  // puts it in the tune's place
  const char* error;                                  // the player's text, "%s" for the path
};

void PrintTo(const BadMusic& music, std::ostream* out) { *out << music.name; }

class MusicThatCannotOpen : public Music, public ::testing::WithParamInterface<BadMusic> {};

// The player's own text, naming the file, is the error; nothing plays, and closing it afterwards
// does nothing. A pipe or a device in the file's place is a file that cannot be opened: the player
// neither waits for a writer nor reads without end.
TEST_P(MusicThatCannotOpen, RaisesThePlayersErrorAndPlaysNothing) {
  std::filesystem::remove(g.MusicFile);
  GetParam().make(g.MusicFile);
  std::string error;
  {
    SdlAudio audio(Ui(), [&](NotifyValue value) { reports.push_back(value); });
    try {
      StartMusic(g, audio.Audio());
    } catch (const Error& e) {
      error = e.what();
    }
    StopMusic(audio.Audio());
    RunEvents(500);
  }
  EXPECT_EQ(error, Format(GetParam().error, g.MusicFile));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(Soundings(Output(), 0, Bridge()).empty());
}

constexpr const char* kCannotOpen = "Couldn't open '%s'";
constexpr const char* kNotMidi = "%s is not a standard MIDI file";

INSTANTIATE_TEST_SUITE_P(
    Files, MusicThatCannotOpen,
    ::testing::Values(
        BadMusic{"Missing", [](const std::string&) {}, kCannotOpen},
        BadMusic{"Pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, kCannotOpen},
        BadMusic{"LinkToDevZero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                 kCannotOpen},
        BadMusic{"Empty", [](const std::string& p) { assetgen::writeFile(p, {}); }, kNotMidi},
        BadMusic{"NotMidi", [](const std::string& p) { assetgen::writeFile(p, Bytes(300, 'x')); }, kNotMidi},
        BadMusic{"TruncatedMidi",
                 [](const std::string& p) {
                   assetgen::writeFile(p, Bytes{'M', 'T', 'h', 'd', 0, 0});
                 },
                 kNotMidi}));

}  // namespace
}  // namespace stackle::test
