// SPDX-License-Identifier: MIT
// The program's windows with a game controller connected and never touched: what they cost idle.
// SDL's virtual controller stands in for one; a real one untouched sends nothing to wake on either.
#include <dirent.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "game/GameState.h"
#include "module/SoundModuleLoader.h"
#include "pads/ProgramPads.h"
#include "program/Program.h"
#include "sound/SoundFont.h"
#include "system/SystemSources.h"
#include "tests/support/VirtualPad.h"

namespace {

struct Usage {
  double cpuMs = 0;
  double runs = 0;  // times a thread of the program was put on a core
};

// The scheduler's own count, for every thread of the process.
Usage ProcessUsage() {
  Usage usage;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(std::string("/proc/self/task/") + entry->d_name + "/schedstat");
      double ns = 0, waited = 0, runs = 0;
      if (stat >> ns >> waited >> runs) {
        usage.cpuMs += ns / 1e6;
        usage.runs += runs;
      }
    }
    closedir(dir);
  }
  return usage;
}

// The event loop alone, as the program runs it: QTest::qWait would wake every 10 ms itself.
void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const bool controller = argc > 1 && std::string(argv[1]) == "--controller";
  QApplication app(argc, argv);
  stackle::GameState g;
  stackle::SoundModuleLoader audio(stackle::FindSoundFont());
  stackle::Program program(g, audio);
  // Music off, as in the program's own idle figure: the music's share is measured apart.
  if (g.MusicOn == 1) program.MainWindow().Action(stackle::MenuItem::mnuMusic)->trigger();
  std::unique_ptr<stackle::test::VirtualPad> pad;
  if (controller) pad = std::make_unique<stackle::test::VirtualPad>();
  auto pads = audio.StartGamepads();
  if (!pads) {
    std::fprintf(stderr, "no controllers: the sound library did not load\n");
    return 1;
  }
  stackle::ProgramPads watch(std::move(pads), program);
  // The theme sounds at show and the sound device sleeps 5 s after the last sound.
  RunEventLoop(9000);
  const Usage before = ProcessUsage();
  constexpr int kMeasureMs = 10000;
  RunEventLoop(kMeasureMs);
  const Usage after = ProcessUsage();
  std::printf("controller=%d cpu_percent=%.4f runs_per_s=%.2f\n", controller ? 1 : 0,
              (after.cpuMs - before.cpuMs) / kMeasureMs * 100, (after.runs - before.runs) / (kMeasureMs / 1000.0));
  return 0;
}
