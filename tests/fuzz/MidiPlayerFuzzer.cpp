// SPDX-License-Identifier: MIT
// Fuzzes the MIDI player's open: damaged music files give the player's error or a piece that
// plays and closes, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mixer/SdlAudio.h"
#include "system/Error.h"
#include "tests/fuzz/FuzzAudio.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

stackle::SdlAudio* audio;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  audio = &stackle::fuzz::FuzzAudio();
  if (audio->MidiOutputDevices() == 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = stackle::fuzz::FuzzFolder() + "stackle.mid";
  stackle::fuzz::WriteFile(path, data, size);
  stackle::MediaPlayer& player = audio->Audio().MidiPlayer;
  player.SetFileName(path);
  try {
    player.Open();
    player.Play();
    player.Play();
  } catch (const stackle::Error& error) {
    // The player's own error text, which the player reads in a message box; nothing plays.
    if (*error.what() == '\0') std::abort();
  }
  player.Close();
  stackle::fuzz::FuzzLoop().RunPending();
  return 0;
}
