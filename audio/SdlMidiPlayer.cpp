// SPDX-License-Identifier: MIT
// The MIDI player on the mixer's FluidSynth decoder, with end reports on the user-interface thread.
#include "audio/SdlMidiPlayer.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "audio/MidiLength.h"
#include "game/Error.h"

namespace stackle {
namespace {

std::optional<double> PieceSeconds(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return MidiLengthSeconds({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
}

}  // namespace

SdlMidiPlayer::SdlMidiPlayer(const SdlMixer& mixer, std::string soundFont, std::function<void(NotifyValue)> report)
    : mixer_(mixer), soundFont_(std::move(soundFont)), report_(std::move(report)) {
  if (mixer_.IsOpen()) Mix_SetPostMix(CountPlayed, this);
}

SdlMidiPlayer::~SdlMidiPlayer() {
  if (mixer_.IsOpen()) Mix_SetPostMix(nullptr, nullptr);
  Close();
}

void SdlMidiPlayer::SetFileName(const std::string& path) { fileName_ = path; }

void SdlMidiPlayer::Open() {
  Close();
  // The SDL_SOUNDFONTS variable is not read by this mixer: the SoundFont is named here.
  Mix_SetSoundFonts(soundFont_.c_str());
  Mix_Music* music = Mix_LoadMUS(fileName_.c_str());
  if (music == nullptr) throw Error(Mix_GetError());
  // The mixer takes a file it cannot recognise for MIDI by its name, and would then "play" it in
  // no time, over and over: a sequencer opens standard MIDI files only.
  const auto seconds = PieceSeconds(fileName_);
  if (!seconds) {
    Mix_FreeMusic(music);
    throw Error(Format("%s is not a standard MIDI file", fileName_));
  }
  pieceFrames_ = std::llround(*seconds * mixer_.Frequency());
  music_ = music;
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
}

void SDLCALL SdlMidiPlayer::CountPlayed(void* self, Uint8*, int bytes) {
  auto& player = *static_cast<SdlMidiPlayer*>(self);
  std::uint64_t request = player.awaited_;
  if (request == 0) return;
  const std::int64_t frames = bytes / player.mixer_.FrameBytes();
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
