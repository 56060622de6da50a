// SPDX-License-Identifier: MIT
// Recording stand-ins for the effects' images, the MIDI player and the device counts, and a game
// world with the four sound files and the music file in a folder of its own.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "sound/AudioSeam.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {

// Writes to the harness's log, so that tests can see the order of images, marks and effects.
class FakeImages final : public SoundImages {
 public:
  explicit FakeImages(Log& log) : log_(log) {}
  void Load(Effect effect, std::vector<std::uint8_t> image) override;
  void ReleaseAll() override;
  // The images held now, their bytes as text.
  std::map<Effect, std::string> held;

 private:
  Log& log_;
};

class FakePlayer final : public MediaPlayer {
 public:
  explicit FakePlayer(Log& log) : log_(log) {}
  void SetFileName(const std::string& path) override;
  void Open() override;
  void Play() override;
  void Close() override;
  // When set, Open raises it as the player's error and the player stays closed.
  std::string openError;

 private:
  Log& log_;
};

class FakeDevices final : public DeviceCounts {
 public:
  int WaveOutputDevices() override { return wave; }
  int MidiOutputDevices() override { return midi; }
  int wave = 1;
  int midi = 1;
};

// A game as start-up leaves it, whose program folder holds "lines.wav", "stackle.wav",
// "level.wav" and "drop.wav" (each file's text names it) and "stackle.mid".
struct AudioWorld {
  AudioWorld();
  ~AudioWorld();
  AudioWorld(const AudioWorld&) = delete;

  Harness h;
  FakeImages images{h.log};
  FakePlayer player{h.log};
  FakeDevices devices;
  AudioSeam audio{images, player, devices};
  std::filesystem::path folder;
};

}  // namespace stackle::test
