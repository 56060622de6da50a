// SPDX-License-Identifier: MIT
// The SDL audio subsystem, kept for the run, and the mixer's output device, which may be closed
// while nothing sounds and opened again in the same format.
#include "mixer/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "devices/SdlAudioStart.h"

namespace stackle {

SdlMixer::SdlMixer() {
  sdl_ = StartSdlAudio();
  if (!sdl_) return;
  if (const char* driver = SDL_GetCurrentAudioDriver()) driver_ = driver;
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
bool SdlMixer::Reopen() {
  if (sdl_ && Open(frequency_, format_, channels_, 0)) return true;
  // SDL 2.32's PulseAudio driver keeps one connection to the sound server for the whole subsystem:
  // once the server has gone, every later open fails, even after it is back. The subsystem started
  // again connects anew, with the driver it first chose: with the server gone, SDL would choose
  // another one (ALSA) and keep it once the server is back.
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (!driver_.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver_.c_str());
  sdl_ = StartSdlAudio();
  return sdl_ && Open(frequency_, format_, channels_, 0);
}

// The format is never allowed to change: the device takes 16-bit samples in the machine's order,
// which SDL converts to whatever the hardware takes, in as many channels and at the rate it opened
// with; that is all the limiter handles.
bool SdlMixer::Open(int frequency, SDL_AudioFormat format, int channels, int allowedChanges) {
  open_ = Mix_OpenAudioDevice(frequency, format, channels, kBufferFrames, nullptr, allowedChanges) == 0;
  if (!open_) return false;
  // Every open starts with the mixer's default of 8 channels, every volume at its full 128, and no
  // effect on the mix (closing removed them); nothing plays yet, so the limiter starts silent.
  Mix_AllocateChannels(1);
  Mix_Volume(kEffectChannel, kVolume);
  Mix_VolumeMusic(kVolume);
  int opened = 0, openedChannels = 0;
  SDL_AudioFormat openedFormat = 0;
  Mix_QuerySpec(&opened, &openedFormat, &openedChannels);
  // No other format is allowed at the open; were one given, the mix would only stay at half volume.
  if (openedFormat != AUDIO_S16SYS) return true;
  limiter_.emplace(opened, openedChannels, kMakeUp);
  // A mix effect, not the post-mix hook, which the MIDI player's frame count takes; it runs before
  // that hook, so what is counted is what the device is given.
  Mix_RegisterEffect(MIX_CHANNEL_POST, Limit, nullptr, &*limiter_);
  return true;
}

void SDLCALL SdlMixer::Limit(int, void* stream, int bytes, void* limiter) {
  auto& limit = *static_cast<PeakLimiter*>(limiter);
  limit.Process(static_cast<std::int16_t*>(stream),
                static_cast<std::size_t>(bytes) / sizeof(std::int16_t) / static_cast<std::size_t>(limit.Channels()));
}

}  // namespace stackle
