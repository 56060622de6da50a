// SPDX-License-Identifier: MIT
// The music file as the MIDI player opens it: read and checked at once, then loaded on the mixer's
// FluidSynth decoder, which takes the SoundFont's samples into memory.
#include "mixer/SdlMusicFile.h"

#include <fluidsynth.h>
#include <malloc.h>
#include <omp.h>

#include <cmath>
#include <mutex>
#include <utility>

#include "sound/MidiFile.h"

namespace stackle {
namespace {

// The mixer goes on without a SoundFont that FluidSynth cannot load, and the piece would then play
// in silence: FluidSynth tells of it only in its log, whose last error during the load is the
// player's error. Its errors no longer reach the terminal.
std::mutex logLock;
std::string* loadErrors = nullptr;

void KeepLoadError(int, const char* message, void*) {
  const std::lock_guard hold(logLock);
  if (loadErrors != nullptr) *loadErrors = message;
}

class LoadErrors {
 public:
  LoadErrors() {
    fluid_set_log_function(FLUID_ERR, KeepLoadError, nullptr);
    const std::lock_guard hold(logLock);
    loadErrors = &last_;
  }
  ~LoadErrors() {
    const std::lock_guard hold(logLock);
    loadErrors = nullptr;
  }
  LoadErrors(const LoadErrors&) = delete;
  LoadErrors& operator=(const LoadErrors&) = delete;

  const std::string& Last() const { return last_; }

 private:
  std::string last_;
};

}  // namespace

MusicBytes ReadMusicFile(const std::string& path, int frequency) {
  MidiFile file = ReadMidiFile(path);
  return {std::move(file.bytes), std::llround(file.seconds * frequency)};
}

LoadedMusic LoadMusic(const MusicBytes& tune) {
  // FluidSynth reads the SoundFont's samples in an OpenMP loop; a team of threads, one per core,
  // takes longer to gather than the samples take to read on this thread alone (bench/README.md).
  omp_set_num_threads(1);
  const LoadErrors synthesizer;
  // The decoder reads every sample of the SoundFont: it takes no FluidSynth settings, so dynamic
  // sample loading, which reads only the samples of the presets a tune selects, cannot be asked
  // of it (bench/README.md).
  // A file named ".mid" is taken for MIDI, as the mixer takes it by its name.
  Mix_Music* music =
      Mix_LoadMUSType_RW(SDL_RWFromConstMem(tune.bytes.data(), static_cast<int>(tune.bytes.size())), MUS_MID, 1);
  // SDL keeps its error text per thread: it is taken here, on the thread that loaded.
  LoadedMusic loaded{music, music == nullptr ? Mix_GetError() : ""};
  if (music != nullptr && !synthesizer.Last().empty()) {
    Mix_FreeMusic(std::exchange(loaded.music, nullptr));
    loaded.error = synthesizer.Last();
  }
  // Reading the SoundFont frees its parsed chunks into this thread's own malloc arena, which
  // nothing reuses once the thread is done: those pages go back to the system.
  malloc_trim(0);
  return loaded;
}

}  // namespace stackle
