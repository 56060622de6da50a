// SPDX-License-Identifier: MIT
// Standard MIDI files made in the tests, event by event.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Bytes.h"
#include "tools/assetgen/MidiWriter.h"

namespace stackle::test {

using assetgen::Bytes;

struct MidiEvent {
  std::uint32_t delta;  // ticks since the previous event
  Bytes message;        // status and data as stored, running status included
};

MidiEvent Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter);
MidiEvent EndOfTrack(std::uint32_t delta);

// An "MTrk" chunk.
Bytes Track(const std::vector<MidiEvent>& events);
// An "MThd" chunk and the tracks.
inline Bytes MidiFile(std::uint16_t format, std::uint16_t division, const std::vector<Bytes>& tracks) {
  return assetgen::midiFile(format, division, tracks);
}
// `seconds` long at 120 beats a minute: a piano note sounding for the first half, then a rest.
Bytes ShortPiece(double seconds);

}  // namespace stackle::test
