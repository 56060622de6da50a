// SPDX-License-Identifier: MIT
// How the program is named to the desktop's sound server, whose mixer lists it by these.
#include "devices/SdlServerNames.h"

#include <SDL_hints.h>

namespace stackle {

void NameProgramForSoundServer() {
  // Both the mixer's list and its stream's title show the application's name; the stream's own name
  // tells what it carries: everything the program plays is mixed into the one stream.
  SDL_SetHint(SDL_HINT_APP_NAME, "Stackle");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Stackle");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Sound effects and music");
  // PipeWire's own names for the roles are capitalised.
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "Game");
  // SDL 3 (behind sdl2-compat) names the icon itself, "applications-games" unless told, over the
  // PULSE_PROP_ variable that SDL 2 leaves alone; SDL 2 has no such hint and ignores it.
  SDL_SetHint("SDL_AUDIO_DEVICE_APP_ICON_NAME", STACKLE_APP_ID);
}

}  // namespace stackle
