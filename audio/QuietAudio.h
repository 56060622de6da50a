// SPDX-License-Identifier: MIT
// Keeping the audio libraries from writing to the terminal.
#pragma once

namespace stackle {

// Sends SDL's log and ALSA's error reports nowhere. Without it a machine with no sound card gets
// a dozen "ALSA lib ..." lines on every start; the program reports what matters through its
// device checks instead.
void QuietAudioLibraries();

}  // namespace stackle
