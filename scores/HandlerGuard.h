// SPDX-License-Identifier: MIT
// The guard around the score dialogs' event handlers: an error is shown, and the program goes on.
#pragma once

#include <functional>

class QWidget;

namespace stackle {

// Runs the handler; an error it throws is shown in a message box titled "Stackle" over `owner`
// instead of crossing the Qt event loop.
void RunGuarded(QWidget* owner, const std::function<void()>& handler);

}  // namespace stackle
