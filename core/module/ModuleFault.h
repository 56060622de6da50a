// SPDX-License-Identifier: MIT
// How a module misbehaved as it was loaded or first called, told to whoever installed it.
#pragma once

#include <string>

namespace stackle {

struct ModuleFault {
  enum class Kind {
    Crashed,  // a signal ended the process it ran in
    Ended,    // it ended that process itself, with a status
    Hung,     // it had not returned when the time given to it was up
  };
  Kind kind = Kind::Hung;
  // The entry point it was in, or what the program was waiting for in it; empty while the dynamic
  // loader was still mapping it and running its constructors.
  std::string step;
  int number = 0;   // the signal it crashed with, or the status it ended with
  int seconds = 0;  // the time it was given, for a hang
};

// The fault as the end of "<path>: ...", never empty: "crashes with SIGSEGV (Segmentation fault)
// as it is loaded", "StackleCountWaveDevices does not return within 3 s".
std::string Describe(const ModuleFault& fault);

}  // namespace stackle
