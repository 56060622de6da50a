// SPDX-License-Identifier: MIT
// A library that stands in either of the program's modules and exports their entry points, built
// once for each way a module can misbehave (MISBEHAVIOUR, one of the names below): the fault tests
// put it in a module's place.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "module/SoundModule.h"

namespace {

constexpr std::string_view kThis = MISBEHAVIOUR;
// SIGSEGV in its constructor; abort() in whichever entry point is called first; exit(0) in its
// constructor, as a library that thinks it is a program; a constructor or a first call that never
// returns; a sound start that returns no preparation at all; and one that behaves the first time
// it is loaded and hangs in its first call from then on.
constexpr bool Is(std::string_view name) { return kThis == name; }

[[noreturn]] void Hang() {
  for (;;) ::pause();
}

// Whether a file beside this library says it was loaded before; makes that file the first time.
bool LoadedBefore() {
  Dl_info self{};
  if (::dladdr(reinterpret_cast<void*>(&LoadedBefore), &self) == 0 || self.dli_fname == nullptr) return false;
  const std::string marker = std::string(self.dli_fname) + ".loaded";
  if (::access(marker.c_str(), F_OK) == 0) return true;
  ::close(::open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  return false;
}

// The first call of either module, whichever entry point it is.
void FirstCall() {
  if (Is("abort-in-first-call")) std::abort();
  if (Is("hang-in-first-call")) Hang();
  if (Is("hang-from-second-load-on") && LoadedBefore()) Hang();
}

__attribute__((constructor)) void OnLoad() {
  if (Is("crash-on-load")) ::raise(SIGSEGV);
  if (Is("exit-on-load")) std::exit(0);
  if (Is("hang-on-load")) Hang();
}

// A preparation with no device, for the cases whose start returns.
class Silent final : public stackle::PendingAudio {
 public:
  std::unique_ptr<stackle::AudioBackend> Backend(stackle::UiThread, std::function<void(stackle::NotifyValue)>,
                                                 std::function<void(const std::string&)>) override {
    return nullptr;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int StackleCountWaveDevices() {
  FirstCall();
  return 1;
}

extern "C" __attribute__((visibility("default"))) stackle::PendingAudio* StackleStartSound(const char*) {
  FirstCall();
  if (Is("start-gives-nothing")) return nullptr;
  return new Silent;
}

extern "C" __attribute__((visibility("default"))) stackle::Gamepads* StackleStartGamepads() { return nullptr; }
