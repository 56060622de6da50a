// SPDX-License-Identifier: MIT
// How the program is named to the desktop's sound server, whose mixer lists it by these.
#include "audio/sdl/SdlServerNames.h"

#include <SDL_hints.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace stackle {
namespace {

// PulseAudio's client library takes its client's properties from PULSE_PROP_* variables when SDL
// creates its context; SDL 2.26 passes it nothing else. SDL gives the stream no role on PulseAudio
// either (only on PipeWire, through the hint), so the role comes this way too.
char kIconName[] = "PULSE_PROP_application.icon_name=" STACKLE_APP_ID;
char kRole[] = "PULSE_PROP_media.role=game";

// The environment as it is once the two are in, kept so that nothing frees it.
char** namedEnvironment = nullptr;

// These go in while the user-interface thread builds the windows and its libraries read their
// variables. glibc's setenv may move the array of variables and free the old one under a getenv
// that walks it on another thread: a copy with the new entries takes its place instead, and the
// old array is left as it was.
void AddToEnvironment(const std::vector<char*>& entries) {
  if (entries.empty()) return;
  std::size_t count = 0;
  while (environ != nullptr && environ[count] != nullptr) ++count;
  auto** grown = new char*[count + entries.size() + 1];
  std::memcpy(grown, environ, count * sizeof(char*));
  std::memcpy(grown + count, entries.data(), entries.size() * sizeof(char*));
  grown[count + entries.size()] = nullptr;
  namedEnvironment = grown;
  environ = grown;
}

bool IsSet(const char* entry) {
  const std::string name(entry, std::strchr(entry, '='));
  return std::getenv(name.c_str()) != nullptr;
}

}  // namespace

void NameProgramForSoundServer() {
  // Both the mixer's list and its stream's title show the application's name; the stream's own name
  // tells what it carries: everything the program plays is mixed into the one stream.
  SDL_SetHint(SDL_HINT_APP_NAME, "Stackle");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Stackle");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Sound effects and music");
  // PipeWire's own names for the roles are capitalised.
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "Game");
  static std::once_flag once;
  std::call_once(once, [] {
    std::vector<char*> missing;
    for (char* entry : {kIconName, kRole}) {
      if (!IsSet(entry)) missing.push_back(entry);
    }
    AddToEnvironment(missing);
  });
}

}  // namespace stackle
