// SPDX-License-Identifier: MIT
// The sound library's one entry point: everything else in it stays hidden, so that nothing of its
// own copy of the program's code, nor of SDL, reaches the program's symbols.
#include "audio/SdlAudioModule.h"

extern "C" __attribute__((visibility("default"))) stackle::AudioStart* StackleStartSound(const char* soundFont) {
  return stackle::StartSdlAudio(soundFont).release();
}
