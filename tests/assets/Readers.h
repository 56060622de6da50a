// SPDX-License-Identifier: MIT
// Readers of BMP, WAV and MIDI files written for the tests, independent of the generator's writers.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace assettest {

using Bytes = std::vector<std::uint8_t>;

// The whole file; throws std::runtime_error when it cannot be read.
Bytes readFile(const std::string& path);
std::string assetPath(const std::string& file);  // a file of the committed assets folder

struct Rgb {
  int r, g, b;
};

struct Bmp {
  std::uint32_t headerSize = 0;
  std::int32_t width = 0, height = 0;  // height as stored: positive for bottom-up rows
  std::uint16_t planes = 0, bitCount = 0;
  std::uint32_t compression = 0, coloursUsed = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> index;  // one palette index per pixel, top row first

  Rgb at(int x, int y) const { return palette.at(index.at(std::size_t(y * std::abs(width) + x))); }
};
// Parses an 8-bit palette BMP; throws std::runtime_error on anything malformed or of another kind.
Bmp parseBmp(const Bytes& file);

struct Wav {
  std::uint16_t format = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
  std::uint32_t sampleRate = 0, byteRate = 0;
  std::vector<std::int16_t> samples;  // 16-bit PCM only
  double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0; }
};
// Walks the RIFF chunks (unknown ones skipped); throws on a malformed file.
Wav parseWav(const Bytes& file);

struct MidiEvent {
  std::uint32_t tick;
  std::uint8_t status;    // 0xFF for meta events, 0xF0/0xF7 for system exclusive
  std::uint8_t metaType;  // for meta events
  std::vector<std::uint8_t> data;
};

struct MidiTrack {
  std::vector<MidiEvent> events;
  std::uint32_t endTick = 0;  // tick of the end-of-track event
};

struct Midi {
  std::uint16_t format = 0;
  std::uint16_t division = 0;  // ticks per quarter note
  std::vector<MidiTrack> tracks;
};
// Parses a standard MIDI file with running status; every track must end with its end-of-track
// event exactly at the end of its chunk. Throws std::runtime_error otherwise.
Midi parseMidi(const Bytes& file);
// Playing time up to the last end-of-track, following every tempo change (120 bpm until the first).
double midiSeconds(const Midi& midi);

}  // namespace assettest
