// SPDX-License-Identifier: MIT
// The game controllers SDL knows, hot-plugging included, behind the program's controller source.
#include "controllers/SdlGamepads.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "system/UniqueFd.h"

namespace stackle {
namespace {

std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    default: return std::nullopt;
  }
}

// Reads until nothing is left: what was read does not matter, only that the descriptor is quiet
// again, so the buffer's size only sets how many reads that takes.
void Drain(int fd) {
  std::array<char, 4096> buffer;
  while (read(fd, buffer.data(), buffer.size()) > 0) {
  }
}

// SDL reads its controllers only when asked, and asking on a timer would wake the program all the
// time. Instead everything that can bring news is a descriptor in one epoll set: the folder of
// the input devices (a controller connected or removed), a second reader of each open
// controller's device (a button or an axis), and a timer that asks again a little after a device
// appeared, as the device manager announces it to SDL only once it has set the device up.
class SdlGamepads final : public Gamepads {
 public:
  explicit SdlGamepads(std::string inputFolder) : inputFolder_(std::move(inputFolder)) {
    epoll_.reset(epoll_create1(EPOLL_CLOEXEC));
    devices_.reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    settle_.reset(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    WatchInputFolder();
    Listen(devices_.get());
    Listen(settle_.get());
  }

  ~SdlGamepads() override {
    for (auto& [id, controller] : controllers_) Close(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  int WakeDescriptor() const override { return epoll_.get(); }

  std::vector<PadEvent> Take() override {
    TakeWakes();
    SDL_GameControllerUpdate();
    std::vector<PadEvent> events;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) > 0) {
      Translate(event, events);
    }
    // The same happenings as the joystick events SDL queues beside them: nobody reads those.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
    return events;
  }

 private:
  struct Controller {
    SDL_GameController* controller = nullptr;
    UniqueFd device;  // our own reader of its device, to wake on
    // The left stick as last reported, at rest until it moves. SDL 3 (through sdl2-compat) also
    // reports the stick at rest, twice on each axis, when nothing moved it: only a change is news.
    std::array<std::int16_t, 2> stick{};
  };

  void Listen(int fd) {
    if (fd < 0) return;
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.fd = fd;
    epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, fd, &wake);
  }

  // Stops waking on the device, and closes it.
  void Forget(UniqueFd fd) { epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, fd.get(), nullptr); }

  // Without the folder (a container, a system without input devices yet) the folder above tells
  // when it is made.
  void WatchInputFolder() {
    if (devices_.get() < 0) return;
    constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM;
    if (inotify_add_watch(devices_.get(), inputFolder_.c_str(), kChanges) < 0) {
      inotify_add_watch(devices_.get(), std::filesystem::path(inputFolder_).parent_path().c_str(), IN_CREATE);
    }
  }

  // The device manager makes a new controller's device file first and gives it the player's
  // rights and SDL's announcement some time later: usually within a fraction of a second, on a busy
  // machine up to a few seconds. So SDL is asked again a quarter of a second, a second and three
  // seconds after the last change; each wait counts from the end of the one before.
  static constexpr std::array<std::chrono::milliseconds, 3> kSettleWaits = {
      std::chrono::milliseconds(250), std::chrono::milliseconds(750), std::chrono::milliseconds(2000)};

  void Settle() {
    settleStep_ = 0;
    ArmSettle();
  }

  void ArmSettle() {
    // A zero time disarms the timer once the last wait is over.
    itimerspec when{};
    if (settleStep_ < kSettleWaits.size()) {
      const std::chrono::milliseconds wait = kSettleWaits[settleStep_];
      when.it_value.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
      when.it_value.tv_nsec = std::chrono::nanoseconds(wait % std::chrono::seconds(1)).count();
    }
    timerfd_settime(settle_.get(), 0, &when, nullptr);
  }

  void TakeWakes() {
    // Any number: the loop takes wakes until none is left.
    std::array<epoll_event, 16> ready;
    int count;
    while ((count = epoll_wait(epoll_.get(), ready.data(), static_cast<int>(ready.size()), 0)) > 0) {
      for (int i = 0; i < count; ++i) Woken(ready[static_cast<std::size_t>(i)]);
    }
  }

  void Woken(const epoll_event& wake) {
    const int fd = wake.data.fd;
    Drain(fd);
    if (fd == devices_.get()) {
      WatchInputFolder();
      Settle();
    } else if (fd == settle_.get()) {
      ++settleStep_;
      ArmSettle();
      ListenToDevices();
    } else if ((wake.events & (EPOLLERR | EPOLLHUP)) != 0) {
      // A device that went away stays readable until it is closed; SDL reports the removal itself.
      for (auto& [id, controller] : controllers_) {
        if (controller.device.get() == fd) Forget(std::move(controller.device));
      }
      Settle();
    }
  }

  void Translate(const SDL_Event& event, std::vector<PadEvent>& events) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which, events); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const auto button = ButtonOf(event.cbutton.button); button && controllers_.contains(event.cbutton.which)) {
          PadEvent pad;
          pad.kind = PadEvent::Kind::Button;
          pad.pad = event.cbutton.which;
          pad.button = *button;
          pad.down = event.cbutton.state == SDL_PRESSED;
          events.push_back(pad);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = AxisOf(event.caxis.axis); axis && controllers_.contains(event.caxis.which)) {
          std::int16_t& last = controllers_[event.caxis.which].stick[static_cast<std::size_t>(*axis)];
          if (event.caxis.value == last) break;
          last = event.caxis.value;
          PadEvent pad;
          pad.kind = PadEvent::Kind::Axis;
          pad.pad = event.caxis.which;
          pad.axis = *axis;
          pad.value = event.caxis.value;
          events.push_back(pad);
        }
        break;
      default: break;
    }
  }

  void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.contains(id)) {
      // Opened twice (reported at the start and again): SDL counts the opens.
      SDL_GameControllerClose(controller);
      return;
    }
    Controller& opened = controllers_[id];
    opened.controller = controller;
    ListenTo(opened);
  }

  // A device file the device manager has not yet given the player's rights may refuse us at
  // first; it is tried again as the device settles.
  void ListenToDevices() {
    for (auto& [id, controller] : controllers_) {
      if (controller.device.get() < 0) ListenTo(controller);
    }
  }

  void ListenTo(Controller& controller) {
    const char* path = SDL_GameControllerPath(controller.controller);
    if (path == nullptr) return;
    controller.device.reset(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    Listen(controller.device.get());
  }

  void Remove(SDL_JoystickID id, std::vector<PadEvent>& events) {
    const auto found = controllers_.find(id);
    if (found == controllers_.end()) return;
    Close(found->second);
    controllers_.erase(found);
    PadEvent pad;
    pad.kind = PadEvent::Kind::Removed;
    pad.pad = id;
    events.push_back(pad);
  }

  void Close(Controller& controller) {
    if (controller.device.get() >= 0) Forget(std::move(controller.device));
    SDL_GameControllerClose(controller.controller);
  }

  std::string inputFolder_;
  UniqueFd epoll_;
  UniqueFd devices_;
  UniqueFd settle_;
  std::size_t settleStep_ = kSettleWaits.size();  // past the last wait: none pending
  std::map<SDL_JoystickID, Controller> controllers_;
};

}  // namespace

std::unique_ptr<Gamepads> StartSdlGamepads(const char* inputFolder) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL's own HID drivers read other device files than the input device that wakes us, and
  // some poll on threads of their own: the kernel's input devices serve every controller.
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  return std::make_unique<SdlGamepads>(inputFolder);
}

}  // namespace stackle
