// SPDX-License-Identifier: MIT
// A fixture that sends the mixer's output to a file through SDL's disk driver.
#include "tests/sdl/DiskAudio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/assetgen/WavWriter.h"

namespace stackle::test {

void DiskAudio::SetUp() {
  SetForSdl("SDL_AUDIODRIVER", "disk");
  UseOutputFile(folder_ / "output.raw");
  // The disk device's own format. SDL 2's has none (all 0) and writes the mixer's; SDL 3 opens
  // a device in its own format unless the program asks for a finer one, and converts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  SDL_AudioSpec device{};
  char* name = nullptr;
  // sdl2-compat's first SDL_GetAudioDeviceSpec after SDL 3's audio has been started again fails;
  // the default device's is there at once.
  if (SDL_GetDefaultAudioInfo(&name, &device, 0) != 0) device = {};
  SDL_free(name);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  rate_ = std::max(device.freq, SdlMixer::kFrequency);
  channels_ = std::max<int>(device.channels, 2);
  ASSERT_TRUE(device.format == 0 || device.format == AUDIO_S16SYS) << "the disk device writes format " << device.format;
}

void DiskAudio::SetForSdl(const std::string& name, const std::string& value) {
  environment_.Set(name, value);
  SDL_setenv(name.c_str(), value.c_str(), 1);
}

std::string DiskAudio::TempFile(const std::string& name) { return folder_ / name; }

std::vector<std::int16_t> DiskAudio::Output() const {
  std::ifstream in(folder_ / "output.raw", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> left;
  const auto frameBytes = static_cast<std::size_t>(channels_) * 2;  // 16-bit samples
  for (std::size_t i = 0; i + frameBytes <= bytes.size(); i += frameBytes) {
    const auto low = static_cast<std::uint8_t>(bytes[i]);
    const auto high = static_cast<std::uint8_t>(bytes[i + 1]);
    left.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8)));
  }
  return left;
}

Bytes ToneWav(double seconds, int amplitude, double hz) {
  const int rate = 22050;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
  }
  return assetgen::wav16(samples, rate);
}

std::vector<Sounding> Soundings(const std::vector<std::int16_t>& samples, int threshold, std::int64_t bridge) {
  std::vector<Sounding> found;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(samples.size()); ++i) {
    const int level = std::abs(samples[i]);
    if (level <= threshold) continue;
    if (found.empty() || i - found.back().end > bridge) found.push_back({i, i, 0});
    found.back().end = i + 1;
    found.back().peak = std::max(found.back().peak, level);
  }
  return found;
}

int Peak(const std::vector<std::int16_t>& samples, std::int64_t begin, std::int64_t end) {
  int peak = 0;
  for (std::int64_t i = std::max<std::int64_t>(begin, 0); i < std::min<std::int64_t>(end, std::ssize(samples)); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(samples[static_cast<std::size_t>(i)])));
  return peak;
}

bool DeviceThreadRuns() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    // SDL names it after the device it plays to: "SDLAudioP" and the device's number.
    if (std::getline(comm, name) && name.starts_with("SDLAudioP")) return true;
  }
  return false;
}

bool DiskAudio::AwaitDeviceSleep(SdlAudio& audio) {
  // The device start-up opens, or the last wake did, is first given the time to name its thread.
  audio.WaveOutputDevices();
  RunEvents(50);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (DeviceThreadRuns() && std::chrono::steady_clock::now() < end) RunEvents(10);
  return !DeviceThreadRuns();
}

}  // namespace stackle::test
