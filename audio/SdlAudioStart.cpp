// SPDX-License-Identifier: MIT
// The sound device and the music, made ready on a thread of their own from the program's first
// instant, so that the windows are built meanwhile; whoever uses them first waits for the rest.
#include "audio/SdlAudioStart.h"

#include <malloc.h>
#include <omp.h>

#include <cmath>
#include <utility>

#include "audio/Images.h"
#include "audio/MidiLength.h"
#include "game/Error.h"

namespace stackle {
namespace {

std::optional<double> PieceSeconds(const std::string& path) {
  return MidiLengthSeconds(ReadWholeFile(path).value_or(std::vector<std::uint8_t>{}));
}

}  // namespace

LoadedMusic LoadMusic(const SdlMixer& mixer, const std::string& soundFont, const std::string& path) {
  // FluidSynth reads the SoundFont's samples in an OpenMP loop; a team of threads, one per core,
  // takes longer to gather than the 6 MB take to read on this thread alone (30 ms against 50).
  omp_set_num_threads(1);
  // The SDL_SOUNDFONTS variable is not read by this mixer: the SoundFont is named here.
  Mix_SetSoundFonts(soundFont.c_str());
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  // SDL keeps its error text per thread: it is taken here, on the thread that loaded.
  if (music == nullptr) return {nullptr, 0, Mix_GetError()};
  // The mixer takes a file it cannot recognise for MIDI by its name, and would then "play" it in
  // no time, over and over: a sequencer opens standard MIDI files only.
  const auto seconds = PieceSeconds(path);
  if (!seconds) {
    Mix_FreeMusic(music);
    return {nullptr, 0, Format("%s is not a standard MIDI file", path)};
  }
  return {music, std::llround(*seconds * mixer.Frequency()), {}};
}

SdlAudioStart::SdlAudioStart(std::string soundFont, std::string musicFile)
    : soundFont_(std::move(soundFont)), musicFile_(std::move(musicFile)), thread_([this] { Prepare(); }) {}

SdlAudioStart::~SdlAudioStart() {
  Mixer();
  DropMusic();
}

void SdlAudioStart::Prepare() {
  mixer_.emplace();
  if (musicFile_.empty()) return;
  music_ = LoadMusic(*mixer_, soundFont_, musicFile_);
  // Reading the SoundFont frees some 3 MB of its parsed chunks into this thread's own malloc arena,
  // which nothing reuses once the thread is done: those pages go back to the system.
  malloc_trim(0);
}

SdlMixer& SdlAudioStart::Mixer() {
  // Joining is what hands the mixer over: everything the thread did is seen from here on.
  if (thread_.joinable()) thread_.join();
  return *mixer_;
}

std::optional<LoadedMusic> SdlAudioStart::TakeMusic(const std::string& path) {
  Mixer();
  if (!music_ || path != musicFile_) return std::nullopt;
  return std::exchange(music_, std::nullopt);
}

void SdlAudioStart::DropMusic() {
  Mixer();
  if (music_ && music_->music != nullptr) Mix_FreeMusic(music_->music);
  music_.reset();
}

}  // namespace stackle
