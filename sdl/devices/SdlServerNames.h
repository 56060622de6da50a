// SPDX-License-Identifier: MIT
// How the program is named to the desktop's sound server, whose mixer lists it by these.
#pragma once

namespace stackle {

// Sets SDL's hints that name the program and what it plays; call it before SDL's audio subsystem
// starts, which reads some of them then and the rest at each open of the device. The sound
// server's client properties that SDL does not pass on come from SetSoundServerProperties.
void NameProgramForSoundServer();

}  // namespace stackle
