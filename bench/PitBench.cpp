// SPDX-License-Identifier: MIT
// What drawing the pit costs on the real main window (Qt's offscreen platform, or the X server
// DISPLAY names with QT_QPA_PLATFORM=xcb): the full redraw against a plain copy of the canvas's
// pixels, and a whole key frame up to the pit widget repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>
#include <vector>

#include "game/GameControl.h"
#include "game/Keyboard.h"
#include "game/PitDrawing.h"
#include "mainwindow/KeyCodes.h"
#include "module/SoundModuleLoader.h"
#include "program/Program.h"
#include "sound/SoundFont.h"

namespace stackle {
namespace {

// The floor: the canvas's 160 x 321 pixels copied once, with nothing decided per cell.
void CanvasCopy(benchmark::State& state) {
  GameState g;
  SoundModuleLoader audio(FindSoundFont());
  Program program(g, audio);
  const QImage& canvas = program.MainWindow().PaintBox1->Canvas();
  std::vector<uchar> copy(static_cast<std::size_t>(canvas.sizeInBytes()));
  for (auto _ : state) {
    std::memcpy(copy.data(), canvas.constBits(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CanvasCopy);

// A game in progress, a piece falling, the preview on.
struct Game {
  Game() : audio(FindSoundFont()), program(g, audio) { NewGame1Click(g, program.MainWindow().seam()); }
  GameState g;
  SoundModuleLoader audio;
  Program program;
};

void RedrawPitOnCanvas(benchmark::State& state) {
  Game game;
  for (auto _ : state) RedrawPit(game.g, game.program.MainWindow().seam());
}
BENCHMARK(RedrawPitOnCanvas);

// Right with a gravity step due: the key handler forces the step, then clears full rows and
// redraws, and the pit widget shows the result. A piece that lands is followed by the next.
void KeyFrame(benchmark::State& state) {
  Game game;
  TMainWindow& window = game.program.MainWindow();
  for (auto _ : state) {
    if (game.g.GameOver != 0) {
      state.PauseTiming();
      NewGame1Click(game.g, window.seam());
      state.ResumeTiming();
    }
    game.g.LastStepTick = window.seam().Clock.Ticks() - 100000;
    FormKeyDown(game.g, window.seam(), KeyCodeOf(Qt::Key_Right));
    window.PaintBox1->repaint();
  }
}
BENCHMARK(KeyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace stackle

int main(int argc, char** argv) {
  qputenv("SDL_AUDIODRIVER", "dummy");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
