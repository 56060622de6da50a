// SPDX-License-Identifier: MIT
// The sound server's client properties that name the program's icon and what it plays.
#pragma once

namespace stackle {

// PulseAudio's client library takes its client's properties from PULSE_PROP_* variables when SDL
// creates its context; SDL 2.26 passes it nothing else, and gives the stream a role only on
// PipeWire. Sets the variables the user has not set already. The environment is changed here and
// nowhere else, so call it in main before any thread starts: a setenv beside another thread's
// getenv may free the array that getenv walks.
void SetSoundServerProperties();

}  // namespace stackle
