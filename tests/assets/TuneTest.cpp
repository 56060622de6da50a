// SPDX-License-Identifier: MIT
// The background tune: a standard MIDI file of the right length that loops on a bar line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/assets/Readers.h"

namespace assettest {
namespace {

Midi tune() { return parseMidi(readFile(assetPath("stackle.mid"))); }

struct Note {
  std::uint32_t on, off;
  int channel;
};

// Pairs every note-on with its note-off (a note-off event or a note-on of velocity 0); fails the
// test for a note that is never released.
std::vector<Note> notesOf(const Midi& m) {
  std::vector<Note> notes;
  for (const MidiTrack& t : m.tracks) {
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> sounding;  // (channel, key) -> starts
    for (const MidiEvent& e : t.events) {
      const int kind = e.status & 0xF0, channel = e.status & 0x0F;
      if (kind != 0x80 && kind != 0x90) continue;
      auto& starts = sounding[{channel, e.data[0]}];
      if (kind == 0x90 && e.data[1] > 0) {
        starts.push_back(e.tick);
      } else if (!starts.empty()) {
        notes.push_back({starts.front(), e.tick, channel});
        starts.erase(starts.begin());
      }
    }
    for (const auto& [key, starts] : sounding) EXPECT_TRUE(starts.empty()) << "note never released";
  }
  return notes;
}

TEST(AssetTune, IsAFormat1StandardMidiFileLasting45To90Seconds) {
  const Midi m = tune();
  EXPECT_EQ(m.format, 1);
  EXPECT_GE(m.tracks.size(), 3u);
  EXPECT_GT(m.division, 0);
  const double seconds = midiSeconds(m);
  EXPECT_GE(seconds, 45.0);
  EXPECT_LE(seconds, 90.0);
}

// Melody and bass on General MIDI programs of their own channels, drums on channel 10.
TEST(AssetTune, HasMelodyBassAndDrumsOnGeneralMidiChannels) {
  const Midi m = tune();
  std::map<int, int> programOf;  // channel -> program
  for (const MidiTrack& t : m.tracks)
    for (const MidiEvent& e : t.events)
      if ((e.status & 0xF0) == 0xC0) programOf[e.status & 0x0F] = e.data[0];
  std::map<int, int> notesOn;
  for (const MidiTrack& t : m.tracks)
    for (const MidiEvent& e : t.events)
      if ((e.status & 0xF0) == 0x90 && e.data[1] > 0) ++notesOn[e.status & 0x0F];
  EXPECT_GT(notesOn[9], 100) << "drums on channel 10";
  int pitched = 0;
  for (const auto& [channel, count] : notesOn)
    if (channel != 9 && count > 50) {
      ++pitched;
      EXPECT_TRUE(programOf.count(channel)) << "channel " << channel + 1 << " plays without a program change";
    }
  EXPECT_GE(pitched, 2) << "melody and bass";
}

// The player restarts the file as soon as it ends: the tracks end together on a bar line, the
// music sounds right up to that end and starts on the first beat, so there is no gap or tail.
TEST(AssetTune, LoopsWithoutASeam) {
  const Midi m = tune();
  std::uint32_t beatsPerBar = 4;
  for (const MidiEvent& e : m.tracks.front().events)
    if (e.status == 0xFF && e.metaType == 0x58) beatsPerBar = e.data.at(0) * 4 / (1u << e.data.at(1));
  const std::uint32_t bar = beatsPerBar * m.division;
  const std::uint32_t end = m.tracks.front().endTick;
  for (const MidiTrack& t : m.tracks) EXPECT_EQ(t.endTick, end) << "tracks end together";
  EXPECT_EQ(end % bar, 0u) << "ends on a bar line";

  const std::vector<Note> notes = notesOf(m);
  ASSERT_FALSE(notes.empty());
  std::uint32_t first = notes.front().on, last = 0;
  for (const Note& n : notes) {
    first = std::min(first, n.on);
    last = std::max(last, n.off);
    EXPECT_LE(n.off, end) << "a note outlasts the end";
  }
  EXPECT_EQ(first, 0u) << "silence before the first note";
  EXPECT_LT(end - last, std::uint32_t(m.division)) << "silence after the last note";
}

}  // namespace
}  // namespace assettest
