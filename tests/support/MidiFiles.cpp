// SPDX-License-Identifier: MIT
// Standard MIDI files made in the tests, event by event.
#include "tests/support/MidiFiles.h"

#include <cmath>

namespace stackle::test {

// The length is stored in three bytes, high byte first: 500000 becomes 07 a1 20.
MidiEvent Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
  Bytes message{0xff, 0x51, 0x03};
  assetgen::putBE(message, microsPerQuarter, 3);
  return {delta, message};
}

MidiEvent EndOfTrack(std::uint32_t delta) { return {delta, {0xff, 0x2f, 0x00}}; }

// Adds no end-of-track event itself, so the caller must put one last.
Bytes Track(const std::vector<MidiEvent>& events) {
  Bytes body;
  for (const MidiEvent& e : events) {
    assetgen::putVarLength(body, e.delta);
    body.insert(body.end(), e.message.begin(), e.message.end());
  }
  return assetgen::trackChunk(body);
}

Bytes ShortPiece(double seconds) {
  // For 0.5 seconds this is 480 ticks: the note ends after 240 and the track 240 later.
  // Subtracting the half instead of halving twice keeps an odd tick, as 961 splits into 480 and
  // 481.
  const auto ticks = static_cast<std::uint32_t>(std::lround(seconds * 960));  // 480 a half second
  return MidiFile(0, 480,
                  {Track({Tempo(0, 500000),
                          {0, {0xc0, 0x00}},
                          {0, {0x90, 60, 100}},
                          {ticks / 2, {0x80, 60, 64}},
                          EndOfTrack(ticks - ticks / 2)})});
}

}  // namespace stackle::test
