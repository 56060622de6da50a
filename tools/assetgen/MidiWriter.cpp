// SPDX-License-Identifier: MIT
// Encodes the tune's tracks as a format 1 standard MIDI file.
#include "tools/assetgen/MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

// Collects timed events as ready-made MIDI bytes and joins them into a complete file. The
// MidiTrack methods encode each event without its time and hand it to add. Only encode puts the
// events in order, writes the time between them and wraps the result as a chunk, so calls may come
// in any tick order. The track's end must be set before encoding, since it starts at 0 and later
// events are refused.
void putVarLength(Bytes& out, std::uint32_t value) {
  // Five groups of seven bits hold any 32-bit value. They are gathered lowest first and written in
  // reverse, with the top bit set on all but the last byte: 200 gives groups 0x48 and 1, written
  // as 0x81 0x48. Zero still yields one byte.
  std::uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = std::uint8_t(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(std::uint8_t(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

Bytes trackChunk(const Bytes& body) {
  Bytes out;
  putText(out, "MTrk");
  // The length counts the body only, not the eight bytes of tag and length before it.
  putBE(out, std::uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes midiFile(std::uint16_t format, std::uint16_t division, const std::vector<Bytes>& trackChunks) {
  Bytes out;
  putText(out, "MThd");
  putBE(out, 6, 4);
  putBE(out, format, 2);
  putBE(out, std::uint32_t(trackChunks.size()), 2);
  putBE(out, division, 2);
  for (const Bytes& chunk : trackChunks) out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

namespace {

Bytes meta(std::uint8_t type, const Bytes& payload) {
  Bytes out{0xFF, type};
  putVarLength(out, std::uint32_t(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

void checkChannel(int channel) {
  if (channel < 0 || channel > 15) throw std::invalid_argument("MIDI channel out of range");
}

}  // namespace

void MidiTrack::add(std::uint32_t tick, int order, Bytes data) {
  // The count so far serves as sequence number, so events equal in tick and order keep the order
  // they were added in.
  events_.push_back({tick, order, std::uint32_t(events_.size()), std::move(data)});
}

void MidiTrack::tempo(std::uint32_t tick, double beatsPerMinute) {
  // The file stores microseconds per quarter note in three bytes: 120 beats per minute becomes
  // 500,000.
  const std::uint32_t microseconds = std::uint32_t(std::lround(60'000'000.0 / beatsPerMinute));
  Bytes payload;
  putBE(payload, microseconds, 3);
  add(tick, 0, meta(0x51, payload));
}

void MidiTrack::timeSignature(std::uint32_t tick, int numerator, int denominator) {
  // The denominator is stored as a power of two, so 8 is written as 3.
  int power = 0;
  while ((1 << power) < denominator) ++power;
  add(tick, 0, meta(0x58, Bytes{std::uint8_t(numerator), std::uint8_t(power), 24, 8}));
}

void MidiTrack::keySignature(std::uint32_t tick, int sharps, bool minor) {
  // Flats are negative and stored in two's complement: -3 becomes 0xFD.
  add(tick, 0, meta(0x59, Bytes{std::uint8_t(std::int8_t(sharps)), std::uint8_t(minor ? 1 : 0)}));
}

void MidiTrack::program(std::uint32_t tick, int channel, int program) {
  checkChannel(channel);
  add(tick, 1, Bytes{std::uint8_t(0xC0 | channel), std::uint8_t(program)});
}

void MidiTrack::controller(std::uint32_t tick, int channel, int controller, int value) {
  checkChannel(channel);
  add(tick, 1, Bytes{std::uint8_t(0xB0 | channel), std::uint8_t(controller), std::uint8_t(value)});
}

void MidiTrack::note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
  checkChannel(channel);
  // Velocity 0 would read as a note-off. A zero length would sort the note-off before its own
  // note-on and leave the key sounding.
  if (key < 0 || key > 127 || velocity < 1 || velocity > 127 || length == 0)
    throw std::invalid_argument("note out of range");
  add(tick, 3, Bytes{std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)});
  // A note-off is written as a note-on of velocity 0; it sorts before the next note at its tick.
  add(tick + length, 2, Bytes{std::uint8_t(0x90 | channel), std::uint8_t(key), 0});
}

Bytes MidiTrack::encode() const {
  std::vector<Event> sorted = events_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  Bytes body;
  Bytes nameBytes(name_.begin(), name_.end());
  putVarLength(body, 0);
  const Bytes nameEvent = meta(0x03, nameBytes);
  body.insert(body.end(), nameEvent.begin(), nameEvent.end());
  std::uint32_t now = 0;
  for (const Event& e : sorted) {
    // An event exactly on the end tick is allowed. This check also keeps the final subtraction
    // from wrapping below zero.
    if (e.tick > end_) throw std::logic_error("event after the end of track " + name_);
    // Times are stored as gaps: ticks 0, 96 and 96 with the end at 192 give 0, 96, 0 and then 96
    // for the end event.
    putVarLength(body, e.tick - now);
    now = e.tick;
    body.insert(body.end(), e.data.begin(), e.data.end());
  }
  putVarLength(body, end_ - now);
  const Bytes endEvent = meta(0x2F, Bytes{});
  body.insert(body.end(), endEvent.begin(), endEvent.end());
  return trackChunk(body);
}

Bytes encodeMidiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter) {
  std::vector<Bytes> chunks;
  chunks.reserve(tracks.size());
  for (const MidiTrack& t : tracks) chunks.push_back(t.encode());
  // Format 1: simultaneous tracks.
  return midiFile(1, std::uint16_t(ticksPerQuarter), chunks);
}

}  // namespace assetgen
