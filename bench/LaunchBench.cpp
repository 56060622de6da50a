// SPDX-License-Identifier: MIT
// Launches a program under an X server and measures it from outside: when its windows first show
// pixels on the screen, the CPU it takes afterwards, and its peak resident memory.
//
// The program is not changed or told anything. The observer is an ordinary X client: it learns of
// each top-level window from the root's MapNotify events, and reads back one screen pixel at the
// window's centre every 0.2 ms until it differs from the screen's white background (run the server
// with -wr). That is the moment the program's first paint reached the screen. A window 280 pixels
// wide is the main window (the floor programs make theirs the same size); a wider one the splash.
// The main window's pixel is near its bottom edge: the centred splash may still cover its centre,
// and the whole client area, pit included, reaches the screen in one flush. Another game's window
// (--any-window) is its first top-level window of a game's size, watched at its centre.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMainWidth = 280;
constexpr int kSplashMinWidth = 400;
// Smaller top-level windows are a toolkit's helpers (input methods, drag icons), not a game's.
constexpr int kAnyMinWidth = 200;
constexpr int kAnyMinHeight = 150;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void SleepMs(double ms) {
  const timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(static_cast<long long>(ms * 1e6) % 1000000000LL)};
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

struct Options {
  int runs = 11;
  double settleMs = 1000;  // after the first paint, before the CPU is counted
  double cpuMs = 0;        // how long the CPU is counted; 0 for none
  std::string after;       // a command run once the main window has painted, e.g. a key press
  bool splash = false;     // also wait for a splash screen's first paint
  bool anyWindow = false;  // the first window of a game's size is the main window
  std::vector<char*> program;
};

struct Run {
  double splashMs = -1;
  double mappedMs = -1;  // the main window's MapNotify
  double mainMs = -1;
  double cpuPercent = -1;
  double peakMb = -1;
};

struct Watched {
  Window window;
  int x, y;
  bool splash;
};

bool Painted(Display* display, const Watched& w) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), w.x, w.y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel != WhitePixel(display, DefaultScreen(display));
}

Run Measure(Display* display, const Options& options) {
  Run run;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(options.program[0], options.program.data());
    std::perror("execv");
    _exit(127);
  }
  std::vector<Watched> watched;
  const double deadline = start + 20000;
  while (run.mainMs < 0 && NowMs() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify) continue;
      XWindowAttributes a;
      if (!XGetWindowAttributes(display, event.xmap.window, &a)) continue;
      if (options.anyWindow) {
        if (a.width >= kAnyMinWidth && a.height >= kAnyMinHeight && run.mappedMs < 0) {
          run.mappedMs = NowMs() - start;
          watched.push_back({event.xmap.window, a.x + a.width / 2, a.y + a.height / 2, false});
        }
        continue;
      }
      const bool splash = a.width >= kSplashMinWidth;
      if (a.width != kMainWidth && !splash) continue;
      if (splash && (!options.splash || run.splashMs >= 0)) continue;
      if (!splash) run.mappedMs = NowMs() - start;
      watched.push_back({event.xmap.window, a.x + a.width / 2, splash ? a.y + a.height / 2 : a.y + a.height - 12, splash});
    }
    for (auto it = watched.begin(); it != watched.end();) {
      if (!Painted(display, *it)) {
        ++it;
        continue;
      }
      (it->splash ? run.splashMs : run.mainMs) = NowMs() - start;
      it = watched.erase(it);
    }
    SleepMs(0.2);
  }
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  if (run.mainMs >= 0) {
    if (!options.after.empty() && std::system(options.after.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", options.after.c_str());
    SleepMs(options.settleMs);
    if (options.cpuMs > 0) {
      const double cpu = CpuMs(pid);
      const double from = NowMs();
      SleepMs(options.cpuMs);
      run.cpuPercent = 100 * (CpuMs(pid) - cpu) / (NowMs() - from);
    }
  }
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.peakMb = usage.ru_maxrss / 1024.0;
  return run;
}

double Median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Usage() {
  std::fprintf(stderr,
               "usage: launch_bench [--runs N] [--splash | --any-window] [--settle MS] [--cpu MS] [--after COMMAND] -- PROGRAM "
               "[ARGS...]\n"
               "Prints the medians: splash_ms mapped_ms main_ms cpu_percent peak_mb (-1 where not measured).\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string flag = argv[i];
    if (flag == "--splash") {
      options.splash = true;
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
  std::vector<double> splash, mapped, main, cpu, peak;
  for (int run = 0; run < options.runs; ++run) {
    const Run r = Measure(display, options);
    if (r.mainMs < 0) {
      std::fprintf(stderr, "launch_bench: %s never painted its main window\n", options.program[0]);
      return 1;
    }
    splash.push_back(r.splashMs);
    mapped.push_back(r.mappedMs);
    main.push_back(r.mainMs);
    cpu.push_back(r.cpuPercent);
    peak.push_back(r.peakMb);
  }
  std::printf("splash_ms=%.1f mapped_ms=%.1f main_ms=%.1f cpu_percent=%.3f peak_mb=%.1f\n", Median(splash),
              Median(mapped), Median(main), Median(cpu), Median(peak));
  XCloseDisplay(display);
}
