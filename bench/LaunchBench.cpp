// SPDX-License-Identifier: MIT
// Launches a program under an X server and measures it from outside: when its windows first show
// pixels on the screen, the CPU it takes afterwards, its peak resident memory, and how long it takes
// to close when asked to (SIGTERM: the program saves its settings and ends, as at Exit).
//
// The program is not changed or told anything. The observer is an ordinary X client: it learns of
// each top-level window from the root's MapNotify events, and reads back screen pixels of it every
// 0.2 ms. A window 280 pixels wide is the main window (the floor programs make theirs the same
// size; under a window manager its frame is a little wider): it has painted once one pixel near its bottom edge differs
// from the screen's white background (run the server with -wr); the centred splash may still cover its centre, and the
// whole client area, pit included, reaches the screen in one flush. A wider one is the splash: it
// has painted once a few known pixels of its picture are on the screen, as an unpainted window
// shows black or whatever was there before it. The splash is gone when it is unmapped.
// Another game's window (--any-window) is its first top-level window of a game's size, watched at
// its centre as the main window is.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Measure.h"

namespace {

using stackle::bench::KeepGoingOnXErrors;
using stackle::bench::Launch;
using stackle::bench::Median;
using stackle::bench::NowMs;

constexpr int kMainWidth = 280;
// Under a window manager the mapped window is its frame, a few pixels wider.
constexpr int kFrameBorders = 8;
constexpr int kSplashMinWidth = 400;
// Smaller top-level windows are a toolkit's helpers (input methods, drag icons), not a game's.
constexpr int kAnyMinWidth = 200;
constexpr int kAnyMinHeight = 150;

void SleepMs(double ms) {
  const timespec wait{static_cast<time_t>(ms / 1000),
                      static_cast<long>(static_cast<long long>(ms * 1e6) % 1000000000LL)};
  nanosleep(&wait, nullptr);
}

// CPU time of every thread of the process so far, in ms, from the scheduler's own accounts.
double CpuMs(pid_t pid) {
  double total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
      double ns = 0;
      if (stat >> ns) total += ns / 1e6;
    }
    closedir(dir);
  }
  return total;
}

// A pixel of the splash's picture, in the picture's own coordinates, and its colour there.
struct KnownPixel {
  double x, y;
  int r, g, b;
};

// The splash's picture: its size, and pixels in flat parts of it, where stretching it to the
// window leaves their colour as it is.
struct SplashPicture {
  int width = 0, height = 0;
  std::vector<KnownPixel> pixels;
};

struct Options {
  int runs = 11;
  double settleMs = 1000;  // after the first paint, before the CPU is counted
  double cpuMs = 0;        // how long the CPU is counted; 0 for none
  std::string after;       // a command run once the main window has painted, e.g. a key press
  SplashPicture splash;    // also wait for a splash screen's picture, when it has pixels
  bool anyWindow = false;  // the first window of a game's size is the main window
  std::vector<char*> program;
};

struct Run {
  double splashMs = -1;      // the splash's picture reached the screen
  double splashGoneMs = -1;  // the splash was taken down
  double mappedMs = -1;      // the main window's MapNotify
  double mainMs = -1;
  double cpuPercent = -1;
  double peakMb = -1;
  double closeMs = -1;
};

// A screen position and the colour it must show; white for "anything but the background".
struct Probe {
  int x, y;
  int r, g, b;
};

struct Watched {
  Window window;
  std::vector<Probe> probes;
  bool splash;
};

// The splash fills its window inside a frame of 2 pixels with the picture, stretched.
constexpr int kSplashFrame = 2;
// How far a colour on the screen may lie from the picture's, per channel: smoothing.
constexpr int kColourTolerance = 24;

bool Shows(Display* display, const Probe& p) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  if (p.r < 0) return pixel != WhitePixel(display, DefaultScreen(display));
  // A 24-bit true-colour screen, as Xvfb's: red, green and blue bytes from the top.
  const int r = static_cast<int>((pixel >> 16) & 0xff), g = static_cast<int>((pixel >> 8) & 0xff),
            b = static_cast<int>(pixel & 0xff);
  return std::abs(r - p.r) <= kColourTolerance && std::abs(g - p.g) <= kColourTolerance &&
         std::abs(b - p.b) <= kColourTolerance;
}

bool Painted(Display* display, const Watched& w) {
  return std::all_of(w.probes.begin(), w.probes.end(), [display](const Probe& p) { return Shows(display, p); });
}

std::vector<Probe> SplashProbes(const SplashPicture& picture, const XWindowAttributes& a) {
  std::vector<Probe> probes;
  const double sx = static_cast<double>(a.width - 2 * kSplashFrame) / picture.width;
  const double sy = static_cast<double>(a.height - 2 * kSplashFrame) / picture.height;
  for (const KnownPixel& k : picture.pixels) {
    probes.push_back({a.x + kSplashFrame + static_cast<int>((k.x + 0.5) * sx),
                      a.y + kSplashFrame + static_cast<int>((k.y + 0.5) * sy), k.r, k.g, k.b});
  }
  return probes;
}

Run Measure(Display* display, const Options& options) {
  Run run;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);
  const double start = NowMs();
  const pid_t pid = Launch(options.program.data());
  const bool wantSplash = !options.splash.pixels.empty();
  std::vector<Watched> watched;
  Window splashWindow = None;
  const double deadline = start + 20000;
  // Until the main window has painted and, when it is watched, the splash has come and gone.
  while ((run.mainMs < 0 || (wantSplash && run.splashGoneMs < 0)) && NowMs() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == UnmapNotify && event.xunmap.window == splashWindow && run.splashGoneMs < 0) {
        run.splashGoneMs = NowMs() - start;
        continue;
      }
      if (event.type != MapNotify) continue;
      XWindowAttributes a;
      if (!XGetWindowAttributes(display, event.xmap.window, &a)) continue;
      if (options.anyWindow) {
        if (a.width >= kAnyMinWidth && a.height >= kAnyMinHeight && run.mappedMs < 0) {
          run.mappedMs = NowMs() - start;
          watched.push_back({event.xmap.window, {{a.x + a.width / 2, a.y + a.height / 2, -1, -1, -1}}, false});
        }
        continue;
      }
      const bool splash = a.width >= kSplashMinWidth;
      const bool main = a.width >= kMainWidth && a.width <= kMainWidth + kFrameBorders;
      if (!main && !splash) continue;
      if (splash && (!wantSplash || splashWindow != None)) continue;
      if (splash) {
        splashWindow = event.xmap.window;
        watched.push_back({event.xmap.window, SplashProbes(options.splash, a), true});
      } else {
        run.mappedMs = NowMs() - start;
        watched.push_back({event.xmap.window, {{a.x + a.width / 2, a.y + a.height - 12, -1, -1, -1}}, false});
      }
    }
    for (auto it = watched.begin(); it != watched.end();) {
      if (!Painted(display, *it)) {
        ++it;
        continue;
      }
      (it->splash ? run.splashMs : run.mainMs) = NowMs() - start;
      it = watched.erase(it);
    }
    // A splash that goes unpainted is not watched any longer.
    if (run.splashGoneMs >= 0) {
      watched.erase(std::remove_if(watched.begin(), watched.end(), [](const Watched& w) { return w.splash; }),
                    watched.end());
    }
    SleepMs(0.2);
  }
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  if (run.mainMs >= 0) {
    if (!options.after.empty() && std::system(options.after.c_str()) != 0)
      std::fprintf(stderr, "failed: %s\n", options.after.c_str());
    SleepMs(options.settleMs);
    if (options.cpuMs > 0) {
      const double cpu = CpuMs(pid);
      const double from = NowMs();
      SleepMs(options.cpuMs);
      run.cpuPercent = 100 * (CpuMs(pid) - cpu) / (NowMs() - from);
    }
  }
  const double closing = NowMs();
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.closeMs = NowMs() - closing;
  run.peakMb = usage.ru_maxrss / 1024.0;
  return run;
}

int Usage() {
  std::fprintf(stderr,
               "usage: launch_bench [--runs N] [--splash WxH X,Y,RRGGBB... | --any-window] [--settle MS] [--cpu MS] "
               "[--after COMMAND]\n"
               "                    -- PROGRAM [ARGS...]\n"
               "--splash: the size of the splash's picture and pixels of it, in its own coordinates.\n"
               "Prints the medians: splash_ms (its picture on the screen) splash_up_ms (from then until it was\n"
               "taken down) splash_missed (runs whose splash never showed its picture, left out of the medians)\n"
               "mapped_ms (the main window mapped) main_ms cpu_percent peak_mb close_ms (-1 where not measured).\n");
  return 2;
}

// "640x247" and then "30,27,2f62bd" ... up to the next option.
bool ParseSplash(int& i, int argc, char** argv, SplashPicture& picture) {
  if (i + 1 >= argc || std::sscanf(argv[++i], "%dx%d", &picture.width, &picture.height) != 2) return false;
  while (i + 1 < argc && argv[i + 1][0] != '-') {
    KnownPixel k{};
    unsigned colour = 0;
    if (std::sscanf(argv[++i], "%lf,%lf,%x", &k.x, &k.y, &colour) != 3) return false;
    k.r = static_cast<int>(colour >> 16 & 0xff);
    k.g = static_cast<int>(colour >> 8 & 0xff);
    k.b = static_cast<int>(colour & 0xff);
    picture.pixels.push_back(k);
  }
  return picture.width > 0 && picture.height > 0 && !picture.pixels.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string flag = argv[i];
    if (flag == "--splash") {
      if (!ParseSplash(i, argc, argv, options.splash)) return Usage();
    } else if (flag == "--any-window") {
      options.anyWindow = true;
    } else if (i + 1 < argc && flag == "--runs") {
      options.runs = std::atoi(argv[++i]);
    } else if (i + 1 < argc && flag == "--settle") {
      options.settleMs = std::atof(argv[++i]);
    } else if (i + 1 < argc && flag == "--cpu") {
      options.cpuMs = std::atof(argv[++i]);
    } else if (i + 1 < argc && flag == "--after") {
      options.after = argv[++i];
    } else {
      return Usage();
    }
  }
  if (i + 1 >= argc || options.runs < 1) return Usage();
  options.program.assign(argv + i + 1, argv + argc);
  options.program.push_back(nullptr);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "launch_bench: cannot open the display\n");
    return 1;
  }
  KeepGoingOnXErrors();
  std::vector<double> splash, splashUp, mapped, main, cpu, peak, close;
  for (int run = 0; run < options.runs; ++run) {
    const Run r = Measure(display, options);
    if (r.mainMs < 0) {
      std::fprintf(stderr, "launch_bench: %s never painted its main window\n", options.program[0]);
      return 1;
    }
    if (!options.splash.pixels.empty() && r.splashMs < 0) {
      std::fprintf(stderr, "launch_bench: run %d: the splash never showed its picture\n", run + 1);
    }
    splash.push_back(r.splashMs);
    splashUp.push_back(r.splashMs >= 0 && r.splashGoneMs >= 0 ? r.splashGoneMs - r.splashMs : -1);
    mapped.push_back(r.mappedMs);
    main.push_back(r.mainMs);
    cpu.push_back(r.cpuPercent);
    peak.push_back(r.peakMb);
    close.push_back(r.closeMs);
  }
  const auto missed = std::count(splash.begin(), splash.end(), -1.0);
  std::printf(
      "splash_ms=%.1f splash_up_ms=%.1f splash_missed=%td mapped_ms=%.1f main_ms=%.1f cpu_percent=%.3f"
      " peak_mb=%.1f close_ms=%.1f\n",
      Median(splash), Median(splashUp), options.splash.pixels.empty() ? 0 : missed, Median(mapped), Median(main),
      Median(cpu), Median(peak), Median(close));
  XCloseDisplay(display);
}
