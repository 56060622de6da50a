// SPDX-License-Identifier: MIT
// SDL's audio subsystem started as the program needs it.
#include "devices/SdlAudioStart.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "devices/SdlServerNames.h"

namespace stackle {
namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

bool StartSdlAudio() {
  // Without it a machine with no sound card gets a dozen "ALSA lib ..." lines on every start; the
  // program reports what matters through its device checks instead. SDL loads the same libasound,
  // so the handler set here is the one its ALSA driver reports to.
  snd_lib_error_set_handler(DropAlsaError);
  SDL_LogSetOutputFunction(DropSdlLog, nullptr);
  // Qt and the program's own shutdown own SIGINT and SIGTERM; SDL would take them in SDL_Init.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  NameProgramForSoundServer();
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace stackle
