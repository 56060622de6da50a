// SPDX-License-Identifier: MIT
// The MIDI player on the mixer's FluidSynth decoder, with end reports on the user-interface thread.
#include "mixer/SdlMidiPlayer.h"

#include <utility>

#include "system/Error.h"

namespace stackle {
namespace {

// The piece plays over and over in the synthesizer itself, which starts it again at the end of its
// file without a gap, and the player only counts the rounds. Started anew once it has played to
// its end, FluidSynth's player is not to be trusted: with FluidSynth 2.4 and SDL2_mixer 2.8.1
// every start from the third on is cut to a click 70 ms long, and with FluidSynth 2.6 and
// SDL2_mixer 2.8.2 the piece sometimes plays a second time by itself over the new start.
constexpr int kOverAndOver = -1;

}  // namespace

SdlMidiPlayer::SdlMidiPlayer(SdlDeviceSleep& device, UiPoster onUiThread, std::function<void(NotifyValue)> report,
                             std::function<void(const std::string&)> failed)
    : device_(device), onUiThread_(std::move(onUiThread)), report_(std::move(report)), failed_(std::move(failed)) {}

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
  // text.
  const SdlMixer& mixer = device_.Mixer();
  if (!device_.Wake() && mixer.OutputDevices() > 0) throw Error(Mix_GetError());
  // Nothing plays before the first open, so the frames need counting only from then on. The hook
  // stays set while the device sleeps.
  if (!countsPlayed_ && mixer.IsOpen()) {
    frameBytes_ = mixer.FrameBytes();
    Mix_SetPostMix(CountPlayed, this);
    countsPlayed_ = true;
  }
  tune_ = ReadMusicFile(fileName_, mixer.Frequency());
  // Without a device since start-up the mixer refuses the music at once, with its own text.
  if (!mixer.IsOpen()) {
    const LoadedMusic refused = LoadMusic(tune_);
    if (refused.music != nullptr) Mix_FreeMusic(refused.music);
    throw Error(refused.error);
  }
  open_ = true;
  loading_ = true;  // no other thread runs yet
  device_.MusicOpened();
  loader_ = std::thread([this] { Load(); });
}

void SdlMidiPlayer::Load() {
  LoadedMusic loaded = LoadMusic(tune_);
  const std::lock_guard hold(lock_);
  loading_ = false;
  // The player was closed meanwhile: it frees the music and reports the waiting play aborted.
  if (closing_) {
    music_ = loaded.music;
    return;
  }
  // A play asked for meanwhile starts now, from here, whatever the user-interface thread is busy
  // with.
  if (loaded.music != nullptr && waiting_ != 0 && Mix_PlayMusic(loaded.music, kOverAndOver) != 0) {
    loaded.error = Mix_GetError();
    Mix_FreeMusic(std::exchange(loaded.music, nullptr));
  }
  music_ = loaded.music;
  if (music_ == nullptr) {
    PostFailure(std::exchange(waiting_, 0), std::move(loaded.error));
  } else if (waiting_ != 0) {
    framesLeft_ = tune_.frames;
    awaited_ = std::exchange(waiting_, 0);
  }
}

void SdlMidiPlayer::Play() {
  if (!open_) return;
  const std::lock_guard hold(lock_);
  if (loading_) {
    if (waiting_ != 0) Post(waiting_, NotifyValue::Superseded);
    waiting_ = lastRequest_ = ++requests_;
    return;
  }
  // The synthesizer could not load the music: that was reported, and nothing plays.
  if (music_ == nullptr) return;
  if (const std::uint64_t previous = awaited_.exchange(0)) Post(previous, NotifyValue::Superseded);
  // At the end of the piece the synthesizer has already started it over: this play is that round.
  if (!Mix_PlayingMusic()) {
    if (Mix_PlayMusic(music_, kOverAndOver) != 0) throw Error(Mix_GetError());
    framesLeft_ = tune_.frames;
  } else if (framesLeft_ <= 0) {
    framesLeft_ += tune_.frames;
  }
  lastRequest_ = ++requests_;
  awaited_ = lastRequest_;
}

void SdlMidiPlayer::Close() {
  if (!open_) return;
  {
    const std::lock_guard hold(lock_);
    closing_ = true;
  }
  // From here on the loading thread has handed everything back.
  loader_.join();
  open_ = false;
  closing_ = false;
  for (const std::uint64_t previous : {awaited_.exchange(0), std::exchange(waiting_, 0)}) {
    if (previous != 0) Post(previous, NotifyValue::Aborted);
  }
  lastRequest_ = 0;
  if (music_ != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(std::exchange(music_, nullptr));
  }
  tune_ = {};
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
  PostWhileAlive([this, request, value] { Deliver(request, value); });
}

void SdlMidiPlayer::PostFailure(std::uint64_t request, std::string error) {
  PostWhileAlive([this, request, error = std::move(error)] {
    if (failed_) failed_(error);
    if (request != 0) Deliver(request, NotifyValue::Failed);
  });
}

void SdlMidiPlayer::PostWhileAlive(std::function<void()> task) {
  // Called from the audio and loading threads as well: they only copy the shared count, which the
  // player's destruction, after both have stopped, is the last to change.
  onUiThread_([alive = std::weak_ptr<const bool>(alive_), task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

void SdlMidiPlayer::Deliver(std::uint64_t request, NotifyValue value) {
  // The audio thread may have found the end just as the player was played again or closed: by the
  // time the report is handled it is no longer the news that would start the piece over.
  if (value == NotifyValue::Successful && request != lastRequest_) {
    value = open_ ? NotifyValue::Superseded : NotifyValue::Aborted;
  }
  report_(value);
}

}  // namespace stackle
