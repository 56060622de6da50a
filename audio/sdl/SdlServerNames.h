// SPDX-License-Identifier: MIT
// How the program is named to the desktop's sound server, whose mixer lists it by these.
#pragma once

namespace stackle {

// Sets SDL's hints and the sound server's client properties that name the program, its icon and
// what it plays; call it before SDL's audio subsystem starts, which reads some of them then and the
// rest at each open of the device. A variable or hint the user has set already is left as it is.
void NameProgramForSoundServer();

}  // namespace stackle
