// SPDX-License-Identifier: MIT
// How long an effect takes to reach the sound device, from an open device and from one that
// slept, and what the music costs in CPU, on SDL's disk driver (which paces the mixer as a sound
// card does).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "mixer/SdlAudio.h"
#include "sound/Music.h"
#include "sound/SoundFont.h"
#include "tests/support/TaskLoop.h"
#include "tools/assetgen/WavWriter.h"

namespace stackle {
namespace {

using Clock = std::chrono::steady_clock;

// The benchmark's thread as the player's user-interface thread, whose loop runs where a benchmark
// lets the device sleep.
test::TaskLoop loop;

// An effect that sounds from its first sample: 0.1 s of a square wave, 16-bit mono at 22050 Hz.
std::vector<std::uint8_t> SquareWav() {
  std::vector<std::int16_t> samples(2205);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i / 25 % 2 == 0 ? 8000 : -8000;
  return assetgen::wav16(samples, 22050);
}

// Sees every mixed buffer just before it goes to the device, and notes when sound first appears.
struct FirstSound {
  std::atomic<bool> armed{false};
  std::atomic<Clock::rep> at{0};
  std::atomic<int> buffers{0};

  static void Watch(int, void* stream, int bytes, void* self) {
    auto& probe = *static_cast<FirstSound*>(self);
    ++probe.buffers;
    if (!probe.armed) return;
    const auto* samples = static_cast<const std::int16_t*>(stream);
    if (std::any_of(samples, samples + bytes / 2, [](std::int16_t s) { return s != 0; })) {
      probe.at = Clock::now().time_since_epoch().count();
      probe.armed = false;
    }
  }
  // The same as the mixer's post-mix hook, which stays set while the device sleeps; the effects
  // registered on the mixer go with the device.
  static void SDLCALL AfterMix(void* self, Uint8* stream, int bytes) { Watch(MIX_CHANNEL_POST, stream, bytes, self); }
};

void EffectToDevice(benchmark::State& state) {
  SdlAudio audio(loop.Ui(), [](NotifyValue) {});
  audio.Audio().Images.Load(Effect::DropSound, SquareWav());
  FirstSound probe;
  Mix_RegisterEffect(MIX_CHANNEL_POST, FirstSound::Watch, nullptr, &probe);
  std::mt19937 random(1);
  double worst = 0;
  for (auto _ : state) {
    // Let the last effect end, and start the next one at any point of the mixer's cycle.
    Mix_HaltChannel(SdlMixer::kEffectChannel);
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 12000));
    probe.at = 0;
    probe.armed = true;
    const auto start = Clock::now();
    audio.Sound().Play(Effect::DropSound);
    while (probe.at == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    const double seconds =
        std::chrono::duration<double>(Clock::duration(probe.at.load()) - start.time_since_epoch()).count();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
  state.counters["worst_ms"] = worst * 1000;
  state.counters["buffer_ms"] = 1000.0 * SdlMixer::kBufferFrames / SdlMixer::kFrequency;
}
BENCHMARK(EffectToDevice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// An effect played once the device has slept: it waits for the device to open again. Iteration
// time is the play's start to its first sound on the device; `play_ms` is how long Play held its
// caller, the user-interface thread.
void EffectFromSleepingDevice(benchmark::State& state) {
  const auto grace = std::chrono::milliseconds(50);
  SdlAudio audio(
      loop.Ui(), [](NotifyValue) {}, FindSoundFont(), grace);
  audio.Audio().Images.Load(Effect::DropSound, SquareWav());
  FirstSound probe;
  Mix_SetPostMix(FirstSound::AfterMix, &probe);
  double plays = 0, worstPlay = 0;
  for (auto _ : state) {
    // The 0.1 s effect, the grace, the close, and then no buffer mixed for as long again.
    loop.RunFor(std::chrono::milliseconds(250));
    const int buffers = probe.buffers;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (probe.buffers != buffers) {
      state.SkipWithError("the device did not sleep");
      break;
    }
    probe.at = 0;
    probe.armed = true;
    const auto start = Clock::now();
    audio.Sound().Play(Effect::DropSound);
    const double play = std::chrono::duration<double>(Clock::now() - start).count();
    plays += play;
    worstPlay = std::max(worstPlay, play);
    while (probe.at == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    state.SetIterationTime(
        std::chrono::duration<double>(Clock::duration(probe.at.load()) - start.time_since_epoch()).count());
  }
  Mix_SetPostMix(nullptr, nullptr);
  state.counters["play_ms"] = 1000 * plays / static_cast<double>(state.iterations());
  state.counters["worst_play_ms"] = worstPlay * 1000;
}
BENCHMARK(EffectFromSleepingDevice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);  // every thread of the process, the mixer's included
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of one core the process uses over a few seconds, with the game's tune playing or not.
void MixerCpu(benchmark::State& state) {
  const bool music = state.range(0) != 0;
  // The device stays open without the music too, so that the difference is the music's own.
  SdlAudio audio(
      loop.Ui(), [](NotifyValue) {}, FindSoundFont(), std::chrono::minutes(1));
  GameState g;
  g.MusicFile = STACKLE_ASSETS_DIR "/stackle.mid";
  if (music) StartMusic(g, audio.Audio());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the SoundFont's loading
  for (auto _ : state) {
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100 * (CpuSeconds() - cpu) / wall;
  }
}
BENCHMARK(MixerCpu)->ArgName("music")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace stackle

int main(int argc, char** argv) {
  // The disk driver runs the mixer at the pace of a real device, with no sound card needed.
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
