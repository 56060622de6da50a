// SPDX-License-Identifier: MIT
// The playing time of a standard MIDI file, from its tempo map.
#include "sound/MidiLength.h"

#include <algorithm>
#include <map>

namespace stackle {
namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds a quarter note: 120 beats a minute

// Reads big-endian numbers and variable-length quantities, failing at the end of its range.
class Reader {
 public:
  Reader(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {}
  bool AtEnd() const { return at_ == end_; }
  bool Byte(std::uint32_t& out) {
    if (at_ == end_) return false;
    out = *at_++;
    return true;
  }
  bool Number(int bytes, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < bytes; ++i) {
      std::uint32_t b = 0;
      if (!Byte(b)) return false;
      out = out << 8 | b;
    }
    return true;
  }
  bool Quantity(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint32_t b = 0;
      if (!Byte(b)) return false;
      out = out << 7 | (b & 0x7f);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool Skip(std::uint32_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) return false;
    at_ += n;
    return true;
  }
  bool Tag(const char (&tag)[5]) {
    if (end_ - at_ < 4 || !std::equal(tag, tag + 4, at_)) return false;
    at_ += 4;
    return true;
  }
  const std::uint8_t* At() const { return at_; }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

// Walks one track's events, noting its tempo changes; gives the tick the track ends at.
bool ReadTrack(Reader track, std::map<std::uint64_t, std::uint32_t>& tempos, std::uint64_t& endTick) {
  std::uint64_t tick = 0;
  std::uint32_t running = 0;
  while (!track.AtEnd()) {
    std::uint32_t delta = 0;
    std::uint32_t status = 0;
    if (!track.Quantity(delta) || !track.Byte(status)) return false;
    tick += delta;
    if (status == 0xff) {
      std::uint32_t type = 0;
      std::uint32_t length = 0;
      if (!track.Byte(type) || !track.Quantity(length)) return false;
      if (type == 0x51 && length == 3) {
        Reader data(track.At(), track.At() + 3);
        std::uint32_t tempo = 0;
        if (!track.Skip(3) || !data.Number(3, tempo)) return false;
        tempos[tick] = tempo;
        continue;
      }
      if (!track.Skip(length)) return false;
      if (type == 0x2f) break;  // end of track
    } else if (status == 0xf0 || status == 0xf7) {
      std::uint32_t length = 0;
      if (!track.Quantity(length) || !track.Skip(length)) return false;
    } else if (status > 0xf0) {
      return false;  // real-time and system common messages have no place in a file
    } else {
      std::uint32_t dataBytes = 0;
      if (status < 0x80) {
        if (running == 0) return false;
        dataBytes = 1;  // running status: this byte was the first data byte
        status = running;
      } else {
        running = status;
      }
      const std::uint32_t kind = status & 0xf0;
      dataBytes = (kind == 0xc0 || kind == 0xd0 ? 1 : 2) - dataBytes;
      if (!track.Skip(dataBytes)) return false;
    }
  }
  endTick = tick;
  return true;
}

}  // namespace

std::optional<double> MidiLengthSeconds(const std::vector<std::uint8_t>& file) {
  Reader r(file.data(), file.data() + file.size());
  std::uint32_t headerLength = 0, format = 0, tracks = 0, division = 0;
  if (!r.Tag("MThd") || !r.Number(4, headerLength) || headerLength < 6 || !r.Number(2, format) ||
      !r.Number(2, tracks) || !r.Number(2, division) || !r.Skip(headerLength - 6) || division == 0) {
    return std::nullopt;
  }
  std::map<std::uint64_t, std::uint32_t> tempos;
  std::uint64_t lastTick = 0;
  for (std::uint32_t t = 0; t < tracks; ++t) {
    std::uint32_t length = 0;
    if (!r.Tag("MTrk") || !r.Number(4, length)) return std::nullopt;
    const std::uint8_t* start = r.At();
    if (!r.Skip(length)) return std::nullopt;
    std::uint64_t endTick = 0;
    if (!ReadTrack(Reader(start, start + length), tempos, endTick)) return std::nullopt;
    lastTick = std::max(lastTick, endTick);
  }

  if ((division & 0x8000) != 0) {
    // Time code: frames a second (as a negative byte) times ticks a frame; no tempo applies.
    const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
    const double ticksPerSecond = (framesPerSecond == 29 ? 29.97 : framesPerSecond) * (division & 0xff);
    if (ticksPerSecond <= 0) return std::nullopt;
    return static_cast<double>(lastTick) / ticksPerSecond;
  }
  double micros = 0;
  std::uint64_t tick = 0;
  std::uint32_t tempo = kDefaultTempo;
  for (const auto& [at, next] : tempos) {
    if (at >= lastTick) break;
    micros += static_cast<double>(at - tick) * tempo / division;
    tick = at;
    tempo = next;
  }
  micros += static_cast<double>(lastTick - tick) * tempo / division;
  return micros / 1e6;
}

}  // namespace stackle
