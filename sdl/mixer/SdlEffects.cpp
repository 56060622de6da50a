// SPDX-License-Identifier: MIT
// The sound effects on the mixer: decoded from their images in memory, played on one channel.
#include "mixer/SdlEffects.h"

#include <chrono>
#include <cstdint>

#include "sound/WaveImage.h"

namespace stackle {
namespace {

std::size_t Slot(Effect effect) { return static_cast<std::size_t>(effect); }

std::chrono::milliseconds Length(const Mix_Chunk& chunk, const SdlMixer& mixer) {
  const auto bytesPerSecond = static_cast<std::int64_t>(mixer.FrameBytes()) * mixer.Frequency();
  return std::chrono::milliseconds((std::int64_t{chunk.alen} * 1000 + bytesPerSecond - 1) / bytesPerSecond);
}

}  // namespace

SdlEffects::~SdlEffects() { ReleaseAll(); }

// From a sleeping device the effect is played by the thread that opens it again, as soon as it is
// open (SdlDeviceSleep::WhenAwake), so the key that asked for it is handled meanwhile. The device
// opened mixes its first buffer at once, so the effect sounds no later than from an open one,
// which waits for its next buffer. The chunk it plays stays valid until then: the images are only
// released once the mixer is handed back.
void SdlEffects::Play(Effect effect) {
  // An image that could not be decoded has no chunk: silence, and no fallback sound. A device
  // that cannot be woken leaves every effect silent.
  Mix_Chunk* chunk = chunks_[Slot(effect)];
  if (chunk == nullptr) return;
  device_.WhenAwake([chunk] { Mix_PlayChannel(SdlMixer::kEffectChannel, chunk, 0); });
  device_.EffectStarted(Length(*chunk, device_.Format()));
}

void SdlEffects::Load(Effect effect, std::vector<std::uint8_t> image) {
  device_.Mixer();  // a closing in progress is over before the mixer is touched
  Mix_Chunk*& chunk = chunks_[Slot(effect)];
  if (chunk != nullptr) Mix_FreeChunk(chunk);  // stops the channel first if it plays this chunk
  chunk = nullptr;
  // The mixer would also decode other formats from memory; an effect image must be a WAV file, and
  // one whose chunks the mixer can read without taking more memory than the image holds. It
  // decodes to the format of its open device only: without one every effect is silent (and the
  // mixer's channels must not be touched).
  if (!IsWholeWaveImage(image) || !device_.Wake()) return;
  chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
}

void SdlEffects::ReleaseAll() {
  // The mixer reads a chunk while it plays: stop it before the memory goes. A sleeping device
  // has no channels and plays nothing.
  if (device_.Mixer().IsOpen()) Mix_HaltChannel(SdlMixer::kEffectChannel);
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
}

}  // namespace stackle
