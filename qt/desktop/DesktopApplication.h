// SPDX-License-Identifier: MIT
// The program on the session bus: the app id's name and org.freedesktop.Application, for the desktop and for later
// starts.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "desktop/WindowActivation.h"

namespace stackle {

// The name the desktop knows the program by: its menu entry's, and its name on the session bus.
inline constexpr const char* kAppId = STACKLE_APP_ID;

class ApplicationObject;

// The desktop activates a running program through the session bus: the program owns its app
// id's name there and answers org.freedesktop.Application at the path the name gives. The bus
// reaches every program of the player's session, in whatever network namespace (sandbox) it runs.
class DesktopApplication {
 public:
  // Offers the program on the session bus, when there is one; `raise` runs on the user-interface
  // thread for each Activate or Open. A copy with settings of its own waits in line for the name.
  explicit DesktopApplication(std::function<void(const Activation&)> raise);
  ~DesktopApplication();
  DesktopApplication(const DesktopApplication&) = delete;
  DesktopApplication& operator=(const DesktopApplication&) = delete;

  // Where a later start on the same settings file finds this very program (whichever copy owns
  // the name): the bus's id and the program's own name on it. Empty without a bus.
  const std::string& Address() const { return address_; }

 private:
  std::unique_ptr<ApplicationObject> object_;
  std::string address_;
};

enum class BusAnswer { Raised, NotThere, NoAnswer };

// A later start: asks the program at `address` (its Address()) to activate its window with this
// start's tokens. NotThere when this start is on another bus or none, or the program is gone.
BusAnswer ActivateOverBus(const std::string& address, const Activation& activation, std::chrono::milliseconds patience);

}  // namespace stackle
