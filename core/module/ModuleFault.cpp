// SPDX-License-Identifier: MIT
// How a module misbehaved as it was loaded or first called, told to whoever installed it.
#include "module/ModuleFault.h"

#include <cstring>

namespace stackle {
namespace {

// "SIGSEGV (Segmentation fault)", or the bare number for a signal the C library has no name for.
std::string SignalName(int signal) {
  const char* abbreviation = ::sigabbrev_np(signal);
  if (abbreviation == nullptr) return "signal " + std::to_string(signal);
  return std::string("SIG") + abbreviation + " (" + ::sigdescr_np(signal) + ")";
}

// Where it happened, after what it did: " as it is loaded", " in StackleStartSound".
std::string Where(const std::string& step) { return step.empty() ? " as it is loaded" : " in " + step; }

}  // namespace

std::string Describe(const ModuleFault& fault) {
  switch (fault.kind) {
    case ModuleFault::Kind::Crashed: return "crashes with " + SignalName(fault.number) + Where(fault.step);
    case ModuleFault::Kind::Ended:
      return "ends the program with status " + std::to_string(fault.number) + Where(fault.step);
    case ModuleFault::Kind::Hung: break;
  }
  const std::string within = " within " + std::to_string(fault.seconds) + " s";
  return fault.step.empty() ? "does not finish loading" + within : fault.step + " does not return" + within;
}

}  // namespace stackle
