// SPDX-License-Identifier: MIT
// The SDL audio subsystem, kept for the run, and the mixer's output device, which may be closed
// while nothing sounds and opened again in the same format.
#include "audio/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/sdl/SdlAudioStart.h"

namespace stackle {

SdlMixer::SdlMixer() {
  sdl_ = StartSdlAudio();
  if (!sdl_) return;
  // Loads the MIDI decoder, which the mixer lists only when it was loaded before opening.
  Mix_Init(MIX_INIT_MID);
  if (!Open(kFrequency, AUDIO_S16SYS, 2, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE)) return;
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  frameBytes_ = channels_ * SDL_AUDIO_BITSIZE(format_) / 8;
  midiDecoder_ = Mix_HasMusicDecoder("FLUIDSYNTH");
  // Some drivers cannot list their devices (-1) and still play on the default one.
  devices_ = std::max(SDL_GetNumAudioDevices(0), 1);
}

SdlMixer::~SdlMixer() {
  if (open_) Mix_CloseAudio();
  if (!sdl_) return;
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::Close() {
  Mix_CloseAudio();
  open_ = false;
}

// SDL converts to whatever the device takes now; the mixer keeps the format it had.
bool SdlMixer::Reopen() { return Open(frequency_, format_, channels_, 0); }

bool SdlMixer::Open(int frequency, SDL_AudioFormat format, int channels, int allowedChanges) {
  open_ = Mix_OpenAudioDevice(frequency, format, channels, kBufferFrames, nullptr, allowedChanges) == 0;
  // Every open starts with the mixer's default of 8 channels, and every volume at its full 128.
  if (open_) {
    Mix_AllocateChannels(1);
    Mix_Volume(kEffectChannel, kVolume);
    Mix_VolumeMusic(kVolume);
  }
  return open_;
}

}  // namespace stackle
