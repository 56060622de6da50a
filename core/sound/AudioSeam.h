// SPDX-License-Identifier: MIT
// What the sound and music rules ask of the platform beyond the game's seam: the effects' images,
// the MIDI player and the device counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Seam.h"

namespace stackle {

// The images the effects player plays from, each the whole content of a WAV file.
class SoundImages {
 public:
  virtual ~SoundImages() = default;
  // Makes `image` the effect's sound, from now on played from memory. An image that is no
  // playable WAV is kept as silence.
  virtual void Load(Effect effect, std::vector<std::uint8_t> image) = 0;
  // Releases every image, stopping an effect that still plays from one first.
  virtual void ReleaseAll() = 0;
};

// How a play request ended, as the player reports it.
enum class NotifyValue {
  Successful,  // the piece played to its end
  Superseded,  // another play request took its place
  Aborted,     // the player was closed
  Failed,      // the synthesizer could not play the piece
};

// The MIDI sequencer behind the main window's MidiPlayer. Every play request ends with one report,
// which arrives later as an event on the user-interface thread.
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  virtual void SetFileName(const std::string& path) = 0;
  // Opens the file on the sequencer, closing it first when it is open. Raises Error with the
  // player's own text when the file or the device cannot be opened.
  virtual void Open() = 0;
  // Plays from the current position: the start right after opening, and the start again once a
  // play has reached the end. Does nothing while the player is closed.
  virtual void Play() = 0;
  // Ends a play in progress (reported as aborted) and closes; a closed player stays as it is.
  virtual void Close() = 0;
};

class DeviceCounts {
 public:
  virtual ~DeviceCounts() = default;
  virtual int WaveOutputDevices() = 0;
  virtual int MidiOutputDevices() = 0;
};

// Everything the sound and music rules reach.
struct AudioSeam {
  SoundImages& Images;
  MediaPlayer& MidiPlayer;
  DeviceCounts& Devices;
};

}  // namespace stackle
