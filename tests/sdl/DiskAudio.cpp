// SPDX-License-Identifier: MIT
// A fixture that sends the mixer's output to a file through SDL's disk driver.
#include "tests/sdl/DiskAudio.h"

#include "tools/assetgen/WavWriter.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace stackle::test {

void DiskAudio::SetUp() {
  environment_.Set("SDL_AUDIODRIVER", "disk");
  environment_.Set("SDL_DISKAUDIOFILE", folder_ / "output.raw");
}

std::string DiskAudio::TempFile(const std::string& name) { return folder_ / name; }

std::vector<std::int16_t> DiskAudio::Output() const {
  std::ifstream in(folder_ / "output.raw", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {  // 16-bit stereo frames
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
