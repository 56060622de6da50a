// SPDX-License-Identifier: MIT
// The SDL audio subsystem, kept for the run, and the mixer's output device, which may be closed
// while nothing sounds and opened again in the same format.
#include "audio/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>

#include "audio/sdl/SdlServerNames.h"

namespace stackle {
namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

// Sends SDL's log and ALSA's error reports nowhere. Without it a machine with no sound card gets a
// dozen "ALSA lib ..." lines on every start; the program reports what matters through its device
// checks instead. SDL loads the same libasound, so the handler set here is the one its ALSA driver
// reports to.
void SilenceLibraryReports() {
  snd_lib_error_set_handler(DropAlsaError);
  SDL_LogSetOutputFunction(DropSdlLog, nullptr);
}

}  // namespace

SdlMixer::SdlMixer() {
  SilenceLibraryReports();
  // Qt and the program's own shutdown own SIGINT and SIGTERM; SDL would take them in SDL_Init.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  NameProgramForSoundServer();
  sdl_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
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
