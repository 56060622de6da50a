// SPDX-License-Identifier: MIT
// The mixer's output device, closed while nothing sounds and opened again when something is about
// to.
#include "audio/sdl/SdlDeviceSleep.h"

#include <SDL_mixer.h>

namespace stackle {

SdlDeviceSleep::SdlDeviceSleep(SdlPreparation& preparation, std::chrono::milliseconds grace) : preparation_(preparation), grace_(grace) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Sleep(); });
  // Start-up opened the device: with nothing played it sleeps as after an effect.
  timer_.start(grace_);
}

SdlDeviceSleep::~SdlDeviceSleep() { Mixer(); }

SdlMixer& SdlDeviceSleep::Mixer() {
  // Joining is what hands the mixer back, as from the start-up thread.
  if (closing_.joinable()) closing_.join();
  return preparation_.Mixer();
}

bool SdlDeviceSleep::Wake() {
  SdlMixer& mixer = Mixer();
  if (mixer.IsOpen()) return true;
  if (mixer.OutputDevices() == 0 || !mixer.Reopen()) return false;
  // Woken for something that may not sound (an effect's image decoded to the device's format):
  // it sleeps again unless that something keeps it awake.
  if (!musicOpen_) timer_.start(grace_);
  return true;
}

void SdlDeviceSleep::EffectStarted(std::chrono::milliseconds length) {
  if (!musicOpen_) timer_.start(length + grace_);
}

void SdlDeviceSleep::MusicOpened() {
  musicOpen_ = true;
  timer_.stop();
}

void SdlDeviceSleep::MusicClosed() {
  musicOpen_ = false;
  timer_.start(grace_);
}

void SdlDeviceSleep::Sleep() {
  SdlMixer& mixer = Mixer();
  if (!mixer.IsOpen()) return;
  // The device's clock may run behind this one: an effect that still sounds has its grace again.
  if (Mix_Playing(SdlMixer::kEffectChannel) != 0) {
    timer_.start(grace_);
    return;
  }
  closing_ = std::thread([&mixer] { mixer.Close(); });
}

}  // namespace stackle
