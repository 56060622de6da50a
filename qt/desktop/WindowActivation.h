// SPDX-License-Identifier: MIT
// Bringing the main window forward for a later start, with the proof of the player's request that its launcher gave it.
#pragma once

#include <string>

class QWidget;

namespace stackle {

// A desktop lets a window take the focus from another only for the player's own request: the
// launcher gives the program it starts a token of that request, which a later start hands on.
struct Activation {
  std::string activationToken;  // XDG_ACTIVATION_TOKEN, Wayland's xdg-activation
  std::string startupId;        // DESKTOP_STARTUP_ID, X11's startup notification
};

// The tokens this start was given.
Activation ActivationOfThisStart();

// Shows `window` as it was before it was minimised, raises it and makes it the active window:
// on Wayland with the activation token, on X11 with the time of the launch that the startup id
// carries, and ends the launcher's startup notice of the later start, which shows no window.
void BringForward(QWidget& window, const Activation& activation);

// The time of the player's request that an X11 startup id carries ("..._TIME1234"); 0 for none.
unsigned long StartupTime(const std::string& startupId);

}  // namespace stackle
