// SPDX-License-Identifier: MIT
// The SDL audio subsystem, kept for the run, and the mixer's output device, which may be closed
// while nothing sounds and opened again in the same format.
#pragma once

#include <SDL_audio.h>

#include <optional>
#include <string>

#include "sound/PeakLimiter.h"

namespace stackle {

// Opening never fails loudly: without a device the mixer stays closed and everything built on it
// is silent.
class SdlMixer {
 public:
  // The rate of the game's own sounds and of the SoundFont's samples; at 44100 Hz FluidSynth would
  // take twice the CPU for nothing the SoundFont holds. An effect waits at most one buffer before
  // it sounds: 256 frames, 11.6 ms.
  static constexpr int kFrequency = 22050;
  static constexpr int kBufferFrames = 256;
  // The one mixing channel the effects share, so that a new effect cuts the one in progress.
  static constexpr int kEffectChannel = 0;
  // The effects' and the music's volume in the mixer, of its 128: half, so that their sum cannot
  // saturate inside it (the effects peak at 0.80 of full scale and the tune through the SoundFont
  // at 0.85). The limiter after the mix doubles it again and turns down only the moments where
  // both together would pass full scale, so that each alone sounds as loud as its own file.
  static constexpr int kVolume = 64;
  static constexpr int kMakeUp = 128 / kVolume;

  SdlMixer();
  ~SdlMixer();
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  // Open now: not while the device sleeps, nor when there is none.
  bool IsOpen() const { return open_; }
  // SDL's count of audio output devices when the mixer first opened, at least 1 then; else 0.
  int OutputDevices() const { return devices_; }
  // Whether the mixer listed FluidSynth among its music decoders when it first opened; a closed
  // mixer lists none.
  bool HasMidiDecoder() const { return midiDecoder_; }
  // As the device was first opened, which may differ from what was asked for.
  int Frequency() const { return frequency_; }
  int FrameBytes() const { return frameBytes_; }

  // Closes the output device, and with it SDL's audio thread. The effects' chunks stay valid (they
  // are plain memory in the device's format) and the post-mix hook stays set; the channels, the
  // effects registered on them and the music playing are gone. Music and channels must not be
  // used until the mixer is open again.
  void Close();
  // Opens the device again in the format of the first open, so that the chunks still fit it, with
  // the channels of the first open. False when it cannot be opened (it has gone): Mix_GetError()
  // says why.
  bool Reopen();

 private:
  bool Open(int frequency, SDL_AudioFormat format, int channels, int allowedChanges);
  // Runs on the audio thread, on every mixed buffer.
  static void SDLCALL Limit(int channel, void* stream, int bytes, void* limiter);

  bool sdl_ = false;
  std::string driver_;  // SDL's audio driver, as it first started
  bool open_ = false;
  int devices_ = 0;
  bool midiDecoder_ = false;
  int frequency_ = 0;
  SDL_AudioFormat format_ = 0;
  int channels_ = 0;
  int frameBytes_ = 0;
  // Made anew at every open, in the format opened; used by the audio thread while it is open.
  std::optional<PeakLimiter> limiter_;
};

}  // namespace stackle
