// SPDX-License-Identifier: MIT
// Standard MIDI files made in the tests, event by event.
#include "tests/audio/MidiWriter.h"

#include <cmath>
#include <fstream>

namespace stackle::test {
namespace {

// Writes the lowest `bytes` bytes of the value, highest first, as MIDI stores its numbers: 500000
// in three bytes becomes 07 A1 20.
void Append(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Seven bits a byte, collected lowest group first and then reversed; the top bit marks every byte
// but the last. 480 becomes 83 60, and zero still gives one byte.
void AppendQuantity(Bytes& out, std::uint32_t value) {
  Bytes reversed{static_cast<std::uint8_t>(value & 0x7f)};
  while ((value >>= 7) != 0) reversed.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7f)));
  out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

}  // namespace

MidiEvent Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
  Bytes message{0xff, 0x51, 0x03};
  Append(message, microsPerQuarter, 3);
  return {delta, message};
}

MidiEvent EndOfTrack(std::uint32_t delta) { return {delta, {0xff, 0x2f, 0x00}}; }

// Adds no end-of-track event itself, so callers pass one last.
Bytes Track(const std::vector<MidiEvent>& events) {
  Bytes body;
  for (const MidiEvent& e : events) {
    AppendQuantity(body, e.delta);
    body.insert(body.end(), e.message.begin(), e.message.end());
  }
  Bytes chunk{'M', 'T', 'r', 'k'};
  // The body is built first because its length, without the eight bytes of chunk header, precedes
  // it.
  Append(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

Bytes MidiFile(std::uint16_t format, std::uint16_t division, const std::vector<Bytes>& tracks) {
  Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6};
  Append(file, format, 2);
  Append(file, static_cast<std::uint32_t>(tracks.size()), 2);
  Append(file, division, 2);
  for (const Bytes& t : tracks) file.insert(file.end(), t.begin(), t.end());
  return file;
}

Bytes ShortPiece(double seconds) {
  const auto ticks = static_cast<std::uint32_t>(std::lround(seconds * 960));  // 480 a half second
  // The second delta takes the remainder, so an odd total keeps its length: 961 ticks split into
  // 480 and 481.
  return MidiFile(0, 480,
                  {Track({Tempo(0, 500000),
                          {0, {0xc0, 0x00}},
                          {0, {0x90, 60, 100}},
                          {ticks / 2, {0x80, 60, 64}},
                          EndOfTrack(ticks - ticks / 2)})});
}

// The temporary stream closes the file before returning, so a reader can open it straight away.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace stackle::test
