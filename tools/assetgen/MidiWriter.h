// SPDX-License-Identifier: MIT
// Writer of standard MIDI files: format 1 files from tracks of timed events, and the chunks and
// numbers every file is made of, for files put together event by event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Bytes.h"

namespace assetgen {

class MidiTrack {
 public:
  explicit MidiTrack(std::string name) : name_(std::move(name)) {}

  void tempo(std::uint32_t tick, double beatsPerMinute);
  void timeSignature(std::uint32_t tick, int numerator, int denominator);
  void keySignature(std::uint32_t tick, int sharps, bool minor);
  void program(std::uint32_t tick, int channel, int program);
  void controller(std::uint32_t tick, int channel, int controller, int value);
  // A note from tick to tick + length; channel counts from 0 (9 is the General MIDI drum channel).
  void note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
  // The track ends exactly here, so a player that loops the file restarts on this beat.
  void end(std::uint32_t tick) { end_ = tick; }

  Bytes encode() const;

 private:
  struct Event {
    std::uint32_t tick;
    int order;  // among events of one tick: meta and set-up first, note-offs before note-ons
    std::uint32_t sequence;
    Bytes data;
  };
  void add(std::uint32_t tick, int order, Bytes data);

  std::string name_;
  std::vector<Event> events_;
  std::uint32_t end_ = 0;
};

// A whole file: header chunk with the given ticks per quarter note, then every track.
Bytes encodeMidiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter);

// A variable-length quantity: seven bits a byte, the most significant first.
void putVarLength(Bytes& out, std::uint32_t value);
// An "MTrk" chunk holding `body` as it is.
Bytes trackChunk(const Bytes& body);
// An "MThd" chunk, then the track chunks as they are.
Bytes midiFile(std::uint16_t format, std::uint16_t division, const std::vector<Bytes>& trackChunks);

}  // namespace assetgen
