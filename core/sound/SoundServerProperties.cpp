// SPDX-License-Identifier: MIT
// The sound server's client properties that name the program's icon and what it plays.
#include "sound/SoundServerProperties.h"

#include <cstdlib>

namespace stackle {

void SetSoundServerProperties() {
  // 0: a variable the user has set stays as it is.
  ::setenv("PULSE_PROP_application.icon_name", STACKLE_APP_ID, 0);
  ::setenv("PULSE_PROP_media.role", "game", 0);
}

}  // namespace stackle
