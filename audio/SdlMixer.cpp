// SPDX-License-Identifier: MIT
// The SDL audio subsystem and the mixer's output device, opened once for the run.
#include "audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/QuietAudio.h"

namespace stackle {

SdlMixer::SdlMixer() {
  QuietAudioLibraries();
  // Qt and the program's own shutdown own SIGINT and SIGTERM; SDL would take them in SDL_Init.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!sdl_) return;
  // Loads the MIDI decoder, which the mixer lists only when it was loaded before opening.
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) return;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency_, &format, &channels);
  frameBytes_ = channels * SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(1);
  open_ = true;
  // Some drivers cannot list their devices (-1) and still play on the default one.
  devices_ = std::max(SDL_GetNumAudioDevices(0), 1);
}

SdlMixer::~SdlMixer() {
  if (open_) Mix_CloseAudio();
  if (!sdl_) return;
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace stackle
