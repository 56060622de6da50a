// SPDX-License-Identifier: MIT
// The mixer's output device, closed while nothing sounds and opened again when something is about
// to.
#include "mixer/SdlDeviceSleep.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <utility>

namespace stackle {

SdlDeviceSleep::SdlDeviceSleep(SdlPreparation& preparation, const UiThread& ui, std::chrono::milliseconds grace)
    : preparation_(preparation), grace_(grace), clock_(ui.newClock([this] {
        clock_->Disarm();
        Sleep();
      })) {
  // Start-up opened the device: with nothing played it sleeps as after an effect.
  SleepAfter(grace_);
}

SdlDeviceSleep::~SdlDeviceSleep() { Mixer(); }

SdlMixer& SdlDeviceSleep::Mixer() {
  // Joining is what hands the mixer back, as from the start-up thread.
  if (transition_.joinable()) transition_.join();
  return preparation_.Mixer();
}

void SdlDeviceSleep::WhenAwake(std::function<void()> task) {
  {
    const std::lock_guard hold(lock_);
    if (busy_) {
      tasks_.push_back(std::move(task));
      return;
    }
  }
  // Nothing else touches the mixer now: a transition that ran is over, and joins at once.
  SdlMixer& mixer = Mixer();
  if (mixer.IsOpen()) {
    task();
    return;
  }
  if (mixer.OutputDevices() == 0) return;
  // Woken for something that may not sound (an effect's image decoded to the device's format):
  // it sleeps again unless that something keeps it awake.
  if (!musicOpen_) SleepAfter(grace_);
  busy_ = true;  // no other thread runs
  tasks_.push_back(std::move(task));
  transition_ = std::thread([this, &mixer] { RunTasks(mixer); });
}

bool SdlDeviceSleep::Wake() {
  WhenAwake([] {});
  SdlMixer& mixer = Mixer();
  if (!mixer.IsOpen() && mixer.OutputDevices() > 0) Mix_SetError("%s", openError_.c_str());
  return mixer.IsOpen();
}

void SdlDeviceSleep::RunTasks(SdlMixer& mixer) {
  for (;;) {
    std::vector<std::function<void()>> tasks;
    {
      const std::lock_guard hold(lock_);
      if (tasks_.empty()) {
        busy_ = false;
        return;
      }
      tasks.swap(tasks_);
    }
    if (!mixer.IsOpen() && !mixer.Reopen()) {
      // SDL keeps its error text for the thread it happened on.
      const std::lock_guard hold(lock_);
      openError_ = Mix_GetError();
      continue;
    }
    for (const auto& task : tasks) task();
  }
}

void SdlDeviceSleep::EffectStarted(std::chrono::milliseconds length) {
  if (!musicOpen_) SleepAfter(length + grace_);
}

void SdlDeviceSleep::MusicOpened() {
  musicOpen_ = true;
  clock_->Disarm();
}

void SdlDeviceSleep::MusicClosed() {
  musicOpen_ = false;
  SleepAfter(grace_);
}

void SdlDeviceSleep::SleepAfter(std::chrono::milliseconds delay) {
  // Disarmed first, so that the count starts again.
  clock_->Disarm();
  clock_->Arm(static_cast<std::uint32_t>(delay.count()));
}

void SdlDeviceSleep::Sleep() {
  SdlMixer& mixer = Mixer();
  if (!mixer.IsOpen()) return;
  // The device's clock may run behind this one: an effect that still sounds has its grace again.
  if (Mix_Playing(SdlMixer::kEffectChannel) != 0) {
    SleepAfter(grace_);
    return;
  }
  busy_ = true;  // no other thread runs
  // What is asked for while it closes opens the device again once it has closed.
  transition_ = std::thread([this, &mixer] {
    mixer.Close();
    RunTasks(mixer);
  });
}

}  // namespace stackle
