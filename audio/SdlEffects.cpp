// SPDX-License-Identifier: MIT
// The sound effects on the mixer: decoded from their images in memory, played on one channel.
#include "audio/SdlEffects.h"

#include "audio/WaveImage.h"

#include <algorithm>

namespace stackle {
namespace {

std::size_t Slot(Effect effect) { return static_cast<std::size_t>(effect); }

// The mixer would also decode other formats from memory; an effect image must be a WAV file,
// and one whose chunks the mixer can read without taking more memory than the image holds.
bool IsWave(const std::vector<std::uint8_t>& image) { return IsWholeWaveImage(image); }

}  // namespace

SdlEffects::~SdlEffects() { ReleaseAll(); }

void SdlEffects::Play(Effect effect) {
  // An image that could not be decoded has no chunk: silence, and no fallback sound.
  if (Mix_Chunk* chunk = chunks_[Slot(effect)]) Mix_PlayChannel(SdlMixer::kEffectChannel, chunk, 0);
}

void SdlEffects::Load(Effect effect, std::vector<std::uint8_t> image) {
  Mix_Chunk*& chunk = chunks_[Slot(effect)];
  if (chunk != nullptr) Mix_FreeChunk(chunk);  // stops the channel first if it plays this chunk
  chunk = nullptr;
  // Without an open mixer every effect is silent (and the mixer's channels must not be touched).
  if (!start_.Mixer().IsOpen() || !IsWave(image)) return;
  chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
}

void SdlEffects::ReleaseAll() {
  if (!start_.Mixer().IsOpen()) return;
  // The mixer reads a chunk while it plays: stop it before the memory goes.
  Mix_HaltChannel(SdlMixer::kEffectChannel);
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
}

}  // namespace stackle
