// SPDX-License-Identifier: MIT
// What a wake of the sound device costs a drop: from the drop key to its sound at the sound
// server's sink, and to the pit's pixels on the screen, with the device asleep and awake.
//
// It launches the program under an X server with no window manager, playing through a PulseAudio
// server whose sink's monitor it records itself (22050 Hz, one channel, in fragments of 64 frames,
// each sample timed by when its fragment arrived). Each run: once the recording has been quiet
// for --quiet ms after the theme of start-up (the device sleeps 5 s after the last sound), F2
// starts a game, and a second later Space drops the piece: that drop wakes the device. One second
// after its sound has ended, while the device is still awake, Space drops the next piece. Both
// pieces land in the pit's lowest six rows, where nothing else changes meanwhile. The keys go
// through the X server's test extension, as a keyboard's would; the key's moment is when the
// request is flushed. The sound's moment is its first sample louder than the threshold, the
// pixels' the first read-back of those six rows that differs from before the key.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/Measure.h"

namespace {

using stackle::bench::KeepGoingOnXErrors;
using stackle::bench::Launch;
using stackle::bench::Median;
using stackle::bench::NowMs;

constexpr int kRate = 22050;
constexpr int kFragment = 64;
constexpr int kThreshold = 200;  // the null sink's silence is exactly 0
constexpr int kMainWidth = 280;
constexpr int kClientHeight = 366;
// The pit's rows 15 to 20 in the client area: the pit starts at (65, 19), a row is 16 pixels.
constexpr int kStripX = 65, kStripY = 19 + 14 * 16, kStripW = 160, kStripH = 6 * 16;

void SleepMs(double ms) {
  const timespec wait{static_cast<time_t>(ms / 1000),
                      static_cast<long>(static_cast<long long>(ms * 1e6) % 1000000000LL)};
  nanosleep(&wait, nullptr);
}

// The monitor's samples as they arrive, with the moment each was recorded.
class Recorder {
 public:
  explicit Recorder(const std::string& source) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = kFragment * 2;
    int error = 0;
    stream_ = pa_simple_new(nullptr, "wake_bench", PA_STREAM_RECORD, source.c_str(), "monitor", &format, nullptr, &attr,
                            &error);
    if (stream_ == nullptr) {
      std::fprintf(stderr, "wake_bench: cannot record %s: %s\n", source.c_str(), pa_strerror(error));
      std::exit(1);
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~Recorder() {
    stop_ = true;
    thread_.join();
    pa_simple_free(stream_);
  }

  bool Failed() const { return failed_; }

  // The moment of the first loud sample after `from`, or -1.
  double FirstSoundAfter(double from) {
    std::lock_guard lock(mutex_);
    auto it = std::partition_point(samples_.begin(), samples_.end(), [from](const auto& s) { return s.first <= from; });
    it = std::find_if(it, samples_.end(), [](const auto& s) { return s.second; });
    return it == samples_.end() ? -1 : it->first;
  }
  // The moment of the last loud sample so far, or -1.
  double LastSound() {
    std::lock_guard lock(mutex_);
    for (auto it = samples_.rbegin(); it != samples_.rend(); ++it) {
      if (it->second) return it->first;
    }
    return -1;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    samples_.clear();
  }

 private:
  void Run() {
    std::int16_t fragment[kFragment];
    while (!stop_) {
      int error = 0;
      if (pa_simple_read(stream_, fragment, sizeof fragment, &error) < 0) {
        // Ended here, the process would leave the launched program running: main ends the run.
        std::fprintf(stderr, "wake_bench: recording failed: %s\n", pa_strerror(error));
        failed_ = true;
        return;
      }
      const double end = NowMs();
      std::lock_guard lock(mutex_);
      for (int i = 0; i < kFragment; ++i) {
        samples_.emplace_back(end - (kFragment - i) * 1000.0 / kRate, std::abs(fragment[i]) > kThreshold);
      }
    }
  }

  pa_simple* stream_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::vector<std::pair<double, bool>> samples_;
  std::thread thread_;
};

struct Drop {
  double soundMs = -1;
  double pixelsMs = -1;
};

class Program {
 public:
  Program(Display* display, char** argv) : display_(display), pid_(Launch(argv)) {}
  ~Program() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  // The main window, once it is mapped, with the focus given to it (there is no window manager).
  bool AwaitWindow() {
    const double deadline = NowMs() + 20000;
    while (NowMs() < deadline) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned int count = 0;
      XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
      for (unsigned int i = 0; i < count && window_ == 0; ++i) {
        XWindowAttributes a;
        char* name = nullptr;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable && a.width == kMainWidth &&
            XFetchName(display_, children[i], &name) && name != nullptr && std::strcmp(name, "Stackle") == 0) {
          window_ = children[i];
          stripX_ = a.x + kStripX;
          stripY_ = a.y + a.height - kClientHeight + kStripY;
        }
        if (name != nullptr) XFree(name);
      }
      if (children != nullptr) XFree(children);
      if (window_ != 0) {
        SleepMs(300);  // its first paint
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
        return true;
      }
      SleepMs(50);
    }
    return false;
  }

  void Key(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    XFlush(display_);
  }

  Drop MeasureDrop(Recorder& recorder) {
    std::vector<char> before = Strip();
    const double key = NowMs();
    Key(XK_space);
    Drop drop;
    const double deadline = key + 2000;
    while ((drop.pixelsMs < 0 || drop.soundMs < 0) && NowMs() < deadline) {
      if (drop.pixelsMs < 0 && Strip() != before) drop.pixelsMs = NowMs() - key;
      if (drop.soundMs < 0) {
        const double sound = recorder.FirstSoundAfter(key);
        if (sound >= 0) drop.soundMs = sound - key;
      }
      SleepMs(0.2);
    }
    return drop;
  }

 private:
  std::vector<char> Strip() {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), stripX_, stripY_, kStripW, kStripH, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return pixels;
  }

  Display* display_;
  pid_t pid_;
  Window window_ = 0;
  int stripX_ = 0, stripY_ = 0;
};

// Waits until nothing has sounded for `quietMs`, after something has.
bool AwaitQuiet(Recorder& recorder, double quietMs) {
  const double deadline = NowMs() + quietMs + 20000;
  while (NowMs() < deadline && !recorder.Failed()) {
    const double last = recorder.LastSound();
    if (last >= 0 && NowMs() - last >= quietMs) return true;
    SleepMs(20);
  }
  return false;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: wake_bench --monitor SOURCE [--runs N] [--quiet MS] -- PROGRAM [ARGS...]\n"
      "Prints the medians, in ms: sound_asleep sound_awake pixels_asleep pixels_awake (-1 where none came).\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string monitor;
  int runs = 5;
  double quietMs = 8000;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string flag = argv[i];
    if (i + 1 < argc && flag == "--monitor") {
      monitor = argv[++i];
    } else if (i + 1 < argc && flag == "--runs") {
      runs = std::atoi(argv[++i]);
    } else if (i + 1 < argc && flag == "--quiet") {
      quietMs = std::atof(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (i + 1 >= argc || runs < 1 || monitor.empty()) return Usage();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wake_bench: cannot open the display\n");
    return 1;
  }
  KeepGoingOnXErrors();
  Recorder recorder(monitor);
  std::vector<double> soundAsleep, soundAwake, pixelsAsleep, pixelsAwake;
  for (int run = 0; run < runs; ++run) {
    recorder.Clear();
    Program program(display, argv + i + 1);
    if (!program.AwaitWindow()) {
      std::fprintf(stderr, "wake_bench: no main window\n");
      return 1;
    }
    if (!AwaitQuiet(recorder, quietMs)) {
      if (!recorder.Failed()) std::fprintf(stderr, "wake_bench: no theme at start-up, or no quiet after it\n");
      return 1;
    }
    program.Key(XK_F2);
    SleepMs(1000);
    const Drop asleep = program.MeasureDrop(recorder);
    AwaitQuiet(recorder, 1000);
    const Drop awake = program.MeasureDrop(recorder);
    if (recorder.Failed()) return 1;
    std::fprintf(stderr, "run %d: sound %.1f / %.1f ms, pixels %.1f / %.1f ms (asleep / awake)\n", run + 1,
                 asleep.soundMs, awake.soundMs, asleep.pixelsMs, awake.pixelsMs);
    soundAsleep.push_back(asleep.soundMs);
    soundAwake.push_back(awake.soundMs);
    pixelsAsleep.push_back(asleep.pixelsMs);
    pixelsAwake.push_back(awake.pixelsMs);
  }
  std::printf("sound_asleep_ms=%.1f sound_awake_ms=%.1f pixels_asleep_ms=%.1f pixels_awake_ms=%.1f\n",
              Median(soundAsleep), Median(soundAwake), Median(pixelsAsleep), Median(pixelsAwake));
  XCloseDisplay(display);
}
