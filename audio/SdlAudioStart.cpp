// SPDX-License-Identifier: MIT
// The sound device and the music, made ready on a thread of their own from the program's first
// instant, so that the windows are built meanwhile; whoever uses them first waits for the rest.
#include "audio/SdlAudioStart.h"

#include <malloc.h>
#include <omp.h>

#include <cmath>
#include <utility>

#include "audio/MidiLength.h"
#include "game/Error.h"
#include "game/RegularFile.h"

namespace stackle {
namespace {

LoadedMusic NotStandardMidi(const std::string& path) {
  return {nullptr, 0, Format("%s is not a standard MIDI file", path), {}};
}

}  // namespace

LoadedMusic LoadMusic(const SdlMixer& mixer, const std::string& soundFont, const std::string& path) {
  // FluidSynth reads the SoundFont's samples in an OpenMP loop; a team of threads, one per core,
  // takes longer to gather than the 6 MB take to read on this thread alone (30 ms against 50).
  omp_set_num_threads(1);
  // The SDL_SOUNDFONTS variable is not read by this mixer: the SoundFont is named here.
  Mix_SetSoundFonts(soundFont.c_str());
  // The file is read here and handed to the mixer from memory: opened by the mixer itself, a pipe
  // would keep it waiting for ever and a link to a device would be read until memory ran out. What
  // cannot be read gives the text the mixer gives for a file it cannot open.
  RegularFile file = ReadRegularFile(path, kAssetFileLimit);
  if (file.error != 0) return {nullptr, 0, Format("Couldn't open '%s'", path), {}};
  // SDL makes no stream of no bytes; the mixer would have taken an empty file for music.
  if (file.bytes.empty()) return NotStandardMidi(path);
  // A file named ".mid" is taken for MIDI, as the mixer takes it by its name.
  Mix_Music* music = Mix_LoadMUSType_RW(
      SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), MUS_MID, 1);
  // SDL keeps its error text per thread: it is taken here, on the thread that loaded.
  if (music == nullptr) return {nullptr, 0, Mix_GetError(), {}};
  // The mixer takes a file it cannot recognise for MIDI as it is told, and would then "play" it in
  // no time, over and over: a sequencer opens standard MIDI files only.
  const auto seconds = MidiLengthSeconds(file.bytes);
  if (!seconds) {
    Mix_FreeMusic(music);
    return NotStandardMidi(path);
  }
  return {music, std::llround(*seconds * mixer.Frequency()), {}, std::move(file.bytes)};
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
