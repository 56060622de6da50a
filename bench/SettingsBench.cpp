// SPDX-License-Identifier: MIT
// Loads and saves the settings file it is given, once each, as the program does at
// start-up and at close, and prints how long each took and the most memory each had resident.
// One file a process: the kernel's peak counts from the process's start, so nothing else has run
// in it before.
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "scores/SettingsFile.h"
#include "system/UniqueFd.h"

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The most this process has had resident at one time since it started or since the last
// ResetPeak, in MB.
double PeakMb() {
  std::ifstream status("/proc/self/status");
  for (std::string field; status >> field;) {
    double kb = 0;
    if (field == "VmHWM:" && status >> kb) return kb / 1024;
  }
  return 0;
}

// Starts the peak over from what is resident now, so that the save's peak is its own: what the
// load freed goes back to the system first.
void ResetPeak() {
  malloc_trim(0);
  const stackle::UniqueFd fd(::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0 || ::write(fd.get(), "5", 1) != 1) std::perror("clear_refs");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SETTINGS-FILE\n", argv[0]);
    return 2;
  }
  stackle::GameState g;
  g.SettingsFile = argv[1];
  const double before = PeakMb();
  const double start = NowMs();
  stackle::LoadSettings(g);
  const double loaded = NowMs();
  const double loadPeak = PeakMb();
  ResetPeak();
  const double saving = NowMs();
  stackle::SaveSettings(g);
  const double saved = NowMs();
  std::printf("load_ms=%.1f save_ms=%.1f load_peak_mb=%.1f save_peak_mb=%.1f start_mb=%.1f\n", loaded - start,
              saved - saving, loadPeak, PeakMb(), before);
}
