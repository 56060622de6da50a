// SPDX-License-Identifier: MIT
// A MIDI file opened on the mixer as the MIDI player opens it.
#include "audio/sdl/SdlMusicFile.h"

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
  // takes longer to gather than the samples take to read on this thread alone (bench/README.md).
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

}  // namespace stackle
