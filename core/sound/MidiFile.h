// SPDX-License-Identifier: MIT
// The music file read and checked as the MIDI player's open does, before any player is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stackle {

// A standard MIDI file read whole, and its playing time.
struct MidiFile {
  std::vector<std::uint8_t> bytes;
  double seconds = 0;
};

// Raises Error with the player's own text when `path` cannot be opened ("Couldn't open '...'") or
// is no standard MIDI file ("... is not a standard MIDI file").
MidiFile ReadMidiFile(const std::string& path);

}  // namespace stackle
