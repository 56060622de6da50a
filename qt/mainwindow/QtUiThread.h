// SPDX-License-Identifier: MIT
// The user-interface thread as the sound module borrows it: Qt's event loop runs its posts and its
// timers.
#pragma once

#include <functional>

#include "module/SoundModule.h"

namespace stackle {

// Runs `task` from the application's event loop; callable from any thread.
void PostToUiThread(std::function<void()> task);
// Call it once the application object exists.
UiThread QtUiThread();

}  // namespace stackle
