// SPDX-License-Identifier: MIT
// The guard around every event handler: an error ends the handler, its text is shown, and the
// program goes on with the next event.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "system/Error.h"

namespace stackle {

// How error texts reach the player: a message box, or a test's record.
void SetErrorReporter(std::function<void(const std::string&)> report);
void ReportError(const std::string& text);

template <typename Handler>
void Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // No exception may cross Qt's event loop.
    ReportError(error.what());
  }
}

}  // namespace stackle
