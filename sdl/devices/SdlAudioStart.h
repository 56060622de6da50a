// SPDX-License-Identifier: MIT
// SDL's audio subsystem started as the program needs it, by the device check and by the mixer.
#pragma once

namespace stackle {

// Sends SDL's log and ALSA's error reports nowhere, leaves the signals to the program, names the
// program to the sound server and starts SDL's audio; whether it started. SDL counts its starts, so
// each caller may start it once.
bool StartSdlAudio();

}  // namespace stackle
