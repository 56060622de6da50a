// SPDX-License-Identifier: MIT
// The second floor of start-up: the bare window, after opening SDL audio as the game does, loading
// the SoundFont and a MIDI file and starting it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <QApplication>
#include <cstdio>

#include "bench/floor/FloorWindow.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor_audio_window SOUNDFONT MIDI_FILE\n");
    return 2;
  }
  QApplication app(argc, argv);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_Init(MIX_INIT_MID) == 0 ||
      Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 256) != 0 || Mix_SetSoundFonts(argv[1]) == 0) {
    std::fprintf(stderr, "audio: %s\n", SDL_GetError());
    return 1;
  }
  Mix_Music* music = Mix_LoadMUS(argv[2]);
  if (music == nullptr || Mix_PlayMusic(music, -1) != 0) {
    std::fprintf(stderr, "music: %s\n", Mix_GetError());
    return 1;
  }
  FloorWindow window;
  window.show();
  const int status = QApplication::exec();
  Mix_FreeMusic(music);
  Mix_CloseAudio();
  return status;
}
