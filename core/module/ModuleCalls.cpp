// SPDX-License-Identifier: MIT
// The program's first calls into a loaded module, made alike by the program and by a module's check.
#include "module/ModuleCalls.h"

#include <dlfcn.h>

#include <exception>

namespace stackle {

// Finds entry points by dlsym in a module the caller has already opened, and names each step just
// before it runs. Failures come back as values: a count of 0, or a non-empty `error`, to be tested
// before `pending` is used.
int CountModuleDevices(void* module, const CallStep& step) {
  auto* count = reinterpret_cast<CountWaveDevicesFunction*>(::dlsym(module, kCountWaveDevicesSymbol));
  if (count == nullptr) return 0;
  step(kCountWaveDevicesSymbol);
  return count();
}

StartedSound StartSoundModule(void* module, const std::string& path, const std::string& soundFont, bool awaitDevice,
                              const CallStep& step) {
  StartedSound started;
  auto* start = reinterpret_cast<StartSoundFunction*>(::dlsym(module, kStartSoundSymbol));
  if (start == nullptr) {
    // Read at once, as a later dl call would replace the text.
    started.error = ::dlerror();
    return started;
  }
  // May be null without failing the start; callers test it before calling.
  started.startGamepads = reinterpret_cast<StartGamepadsFunction*>(::dlsym(module, kStartGamepadsSymbol));
  step(kStartSoundSymbol);
  try {
    started.pending = start(soundFont.c_str());
  } catch (const std::exception& e) {
    started.error = path + ": " + StartFailure(e.what());
    return started;
  }
  if (started.pending == nullptr) {
    started.error = path + ": " + StartFailure("");
    return started;
  }
  if (awaitDevice) {
    // A separate step, so a hang here isn't blamed on StackleStartSound.
    step(kDeviceOpenStep);
    started.pending->AwaitDevice();
  }
  return started;
}

// Empty `what` stands for a null result; "no mixer" gives "StackleStartSound fails: no mixer".
std::string StartFailure(const std::string& what) {
  if (what.empty()) return std::string(kStartSoundSymbol) + " gives no player";
  return std::string(kStartSoundSymbol) + " fails: " + what;
}

}  // namespace stackle
