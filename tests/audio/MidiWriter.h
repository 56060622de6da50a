// SPDX-License-Identifier: MIT
// Standard MIDI files made in the tests, event by event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stackle::test {

using Bytes = std::vector<std::uint8_t>;

struct MidiEvent {
  std::uint32_t delta;  // ticks since the previous event
  Bytes message;        // status and data as stored, running status included
};

MidiEvent Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter);
MidiEvent EndOfTrack(std::uint32_t delta);

// An "MTrk" chunk.
Bytes Track(const std::vector<MidiEvent>& events);
// An "MThd" chunk and the tracks.
Bytes MidiFile(std::uint16_t format, std::uint16_t division, const std::vector<Bytes>& tracks);
// `seconds` long at 120 beats a minute: a piano note sounding for the first half, then a rest.
Bytes ShortPiece(double seconds);

void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace stackle::test
