// SPDX-License-Identifier: MIT
// Keeping the audio libraries from writing to the terminal.
#include "audio/QuietAudio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace stackle {
namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

void QuietAudioLibraries() {
  // SDL loads the same libasound, so the handler set here is the one its ALSA driver reports to.
  snd_lib_error_set_handler(DropAlsaError);
  SDL_LogSetOutputFunction(DropSdlLog, nullptr);
}

}  // namespace stackle
