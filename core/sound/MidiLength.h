// SPDX-License-Identifier: MIT
// The playing time of a standard MIDI file, from its tempo map.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace stackle {

// Seconds from the start to the last track's end, as a sequencer plays it; nothing for a file
// that is no well-formed standard MIDI file.
std::optional<double> MidiLengthSeconds(const std::vector<std::uint8_t>& file);

}  // namespace stackle
