// SPDX-License-Identifier: MIT
// A MIDI file's playing time, which tells the player when the piece ends.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "sound/MidiLength.h"
#include "tests/support/MidiFiles.h"

namespace stackle::test {
namespace {

struct Piece {
  const char* name;
  Bytes file;
  double seconds;
};

void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.name; }

const MidiEvent kNoteOn{0, {0x90, 60, 100}};

const Piece kPieces[] = {
    // 480 ticks a quarter note, 120 beats a minute when the file sets no tempo.
    {"DefaultTempo", MidiFile(0, 480, {Track({kNoteOn, EndOfTrack(1920)})}), 2.0},
    {"OwnTempo", MidiFile(0, 480, {Track({Tempo(0, 468750), kNoteOn, EndOfTrack(1920)})}), 1.875},
    {"TempoChangeHalfway", MidiFile(0, 480, {Track({kNoteOn, Tempo(960, 1000000), EndOfTrack(960)})}), 1.0 + 2.0},
    {"TempoChangeAtTheVeryEnd",
     MidiFile(1, 480,
              {Track({Tempo(0, 500000), Tempo(5000, 250000), EndOfTrack(0)}), Track({kNoteOn, EndOfTrack(960)})}),
     5000 / 960.0},
    // Format 1: the tempo track ends at once; the longest track sets the end.
    {"TempoTrackAndTwoOthers",
     MidiFile(1, 96,
              {Track({Tempo(0, 1000000), EndOfTrack(0)}), Track({kNoteOn, EndOfTrack(96)}),
               Track({kNoteOn, EndOfTrack(288)})}),
     3.0},
    // Running status, a one-byte message, system exclusive and other meta events between.
    {"EveryKindOfEvent",
     MidiFile(0, 480,
              {Track({{0, {0xff, 0x03, 0x04, 'T', 'u', 'n', 'e'}},
                      {0, {0xc0, 0x05}},
                      {0, {0xf0, 0x03, 0x7e, 0x7f, 0xf7}},
                      kNoteOn,
                      {240, {60, 0}},
                      {0, {0xb0, 7, 100}},
                      {240, {7, 90}},
                      {0, {0xd0, 0x40}},
                      EndOfTrack(480)})}),
     1.0},
    // A time-code division: 25 frames a second, 40 ticks a frame.
    {"TimeCode", MidiFile(0, 0xe728, {Track({kNoteOn, EndOfTrack(2500)})}), 2.5},
    // Deltas of several bytes.
    {"LongDeltas", MidiFile(0, 480, {Track({kNoteOn, EndOfTrack(480 * 2 * 300)})}), 300.0},
};

class Lengths : public ::testing::TestWithParam<Piece> {};

TEST_P(Lengths, FollowTheTempoMapToTheLastTracksEnd) {
  const auto seconds = MidiLengthSeconds(GetParam().file);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(*seconds, GetParam().seconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Lengths, ::testing::ValuesIn(kPieces));

TEST(Lengths, OfTheGamesOwnTuneIsItsMinute) {
  std::ifstream in(STACKLE_ASSETS_DIR "/stackle.mid", std::ios::binary);
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto seconds = MidiLengthSeconds(file);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(*seconds, 60.0, 0.01);
}

TEST(Lengths, OfAFileThatIsNoMidiFileAreUnknown) {
  const Bytes good = MidiFile(0, 480, {Track({kNoteOn, EndOfTrack(480)})});
  const Bytes truncated(good.begin(), good.end() - 2);
  Bytes notHeader = good;
  notHeader[0] = 'R';
  const Bytes runningStatusFirst = MidiFile(0, 480, {Track({{0, {60, 100}}, EndOfTrack(480)})});
  const Bytes tooFewTracks = MidiFile(1, 480, {Track({EndOfTrack(0)})});
  Bytes claimsTwo = tooFewTracks;
  claimsTwo[11] = 2;
  for (const Bytes& file : {Bytes{}, truncated, notHeader, runningStatusFirst, claimsTwo}) {
    EXPECT_FALSE(MidiLengthSeconds(file).has_value());
  }
}

}  // namespace
}  // namespace stackle::test
