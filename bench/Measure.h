// SPDX-License-Identifier: MIT
// The clock, the median and the launch that the benchmarks which watch a whole program from
// outside, through the X server, share.
#pragma once

#include <X11/Xlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace stackle::bench {

// Milliseconds on the monotonic clock.
inline double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The median of the values that were measured; a negative value is a run where nothing came, and
// -1 says that nothing came in any run.
inline double Median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts the program to watch. Its standard output is the watcher's error output, so that a
// program outliving its watcher never holds the pipe that a caller reads the watcher's figures from.
inline pid_t Launch(char* const argv[]) {
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execv(argv[0], argv);
    std::perror("execv");
    _exit(127);
  }
  return pid;
}

// A watched window can go at any moment (the splash closes, the program ends), so a request about
// it may fail. Xlib's default handler would end the watcher there, leaving its program running;
// this one lets the request's own result say that it failed.
inline void KeepGoingOnXErrors() {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

}  // namespace stackle::bench
