// SPDX-License-Identifier: MIT
// The MIDI player on the mixer's FluidSynth decoder, with end reports on the user-interface thread.
#include "audio/sdl/SdlMidiPlayer.h"

#include <optional>
#include <utility>

#include "audio/sdl/SdlMusicFile.h"
#include "game/Error.h"

namespace stackle {

SdlMidiPlayer::SdlMidiPlayer(SdlPreparation& preparation, SdlDeviceSleep& device, std::function<void(NotifyValue)> report)
    : preparation_(preparation), device_(device), report_(std::move(report)) {}

SdlMidiPlayer::~SdlMidiPlayer() {
  if (countsPlayed_) {
    device_.Mixer();  // a closing in progress is over before the mixer is touched
    Mix_SetPostMix(nullptr, nullptr);
  }
  Close();
}

void SdlMidiPlayer::SetFileName(const std::string& path) { fileName_ = path; }

void SdlMidiPlayer::Open() {
  Close();
  // A device that slept and cannot be opened again has gone: the player cannot open, with SDL's
  // text. Without a device since start-up the music fails to load, with the mixer's text.
  const SdlMixer& mixer = device_.Mixer();
  if (!device_.Wake() && mixer.OutputDevices() > 0) throw Error(Mix_GetError());
  // Nothing plays before the first open, so the frames need counting only from then on. The hook
  // stays set while the device sleeps.
  if (!countsPlayed_ && mixer.IsOpen()) {
    frameBytes_ = mixer.FrameBytes();
    Mix_SetPostMix(CountPlayed, this);
    countsPlayed_ = true;
  }
  // Start-up's music was loaded while the windows were built; it fails here, at this step, as a
  // file loaded now would.
  std::optional<LoadedMusic> loaded = preparation_.TakeMusic(fileName_);
  if (!loaded) loaded = LoadMusic(mixer, preparation_.SoundFont(), fileName_);
  if (!loaded->error.empty()) throw Error(loaded->error);
  pieceFrames_ = loaded->frames;
  music_ = loaded->music;
  musicBytes_ = std::move(loaded->bytes);
  device_.MusicOpened();
}

void SdlMidiPlayer::Play() {
  if (music_ == nullptr) return;
  if (const std::uint64_t previous = awaited_.exchange(0)) Post(previous, NotifyValue::Superseded);
  // At the end of the piece, or before its first play, the player rewinds to the start.
  if (framesLeft_ <= 0 || !Mix_PlayingMusic()) {
    if (Mix_PlayMusic(music_, 1) != 0) throw Error(Mix_GetError());
    framesLeft_ = pieceFrames_;
  }
  lastRequest_ = ++requests_;
  awaited_ = lastRequest_;
}

void SdlMidiPlayer::Close() {
  if (music_ == nullptr) return;
  if (const std::uint64_t previous = awaited_.exchange(0)) Post(previous, NotifyValue::Aborted);
  lastRequest_ = 0;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicBytes_ = {};
  device_.MusicClosed();
}

void SDLCALL SdlMidiPlayer::CountPlayed(void* self, Uint8*, int bytes) {
  auto& player = *static_cast<SdlMidiPlayer*>(self);
  std::uint64_t request = player.awaited_;
  if (request == 0) return;
  const std::int64_t frames = bytes / player.frameBytes_;
  const bool ended = player.framesLeft_.fetch_sub(frames) <= frames || !Mix_PlayingMusic();
  // Close and Play take the request from the other side: whoever takes it reports it.
  if (ended && player.awaited_.compare_exchange_strong(request, 0)) player.Post(request, NotifyValue::Successful);
}

void SdlMidiPlayer::Post(std::uint64_t request, NotifyValue value) {
  QMetaObject::invokeMethod(&uiThread_, [this, request, value] { Deliver(request, value); }, Qt::QueuedConnection);
}

void SdlMidiPlayer::Deliver(std::uint64_t request, NotifyValue value) {
  // The audio thread may have found the end just as the player was played again or closed: by the
  // time the report is handled it is no longer the news that would start the piece over.
  if (value == NotifyValue::Successful && request != lastRequest_) {
    value = music_ != nullptr ? NotifyValue::Superseded : NotifyValue::Aborted;
  }
  report_(value);
}

}  // namespace stackle
