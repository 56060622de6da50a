// SPDX-License-Identifier: MIT
// The sound library's entry points: everything else in it stays hidden, so that nothing of its
// own copy of the program's code, nor of SDL, reaches the program's symbols. It carries SDL for
// the program, so the game controllers come from here too.
#include "audio/SdlAudioModule.h"
#include "input/sdl/SdlGamepads.h"

extern "C" __attribute__((visibility("default"))) stackle::AudioStart* StackleStartSound(const char* soundFont,
                                                                                        const char* musicFile) {
  return stackle::StartSdlAudio(soundFont, musicFile).release();
}

extern "C" __attribute__((visibility("default"))) stackle::Gamepads* StackleStartGamepads() {
  return stackle::StartSdlGamepads().release();
}
