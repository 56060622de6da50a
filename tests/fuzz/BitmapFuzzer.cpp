// SPDX-License-Identifier: MIT
// Fuzzes the bitmap files: damaged bytes give "Bitmap image is not valid" or a picture that the
// pit then draws its cells from, never a crash.
#include <QApplication>
#include <QRect>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mainwindow/CellBitmaps.h"
#include "mainwindow/PitCanvas.h"
#include "system/Error.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

// Alive until the process ends: Qt's widgets must not be torn down by the exit handlers.
QApplication* app;
stackle::CellBitmaps* bitmaps;
stackle::PitCanvas* pit;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  app = new QApplication(argc, *argv);
  bitmaps = new stackle::CellBitmaps;
  pit = new stackle::PitCanvas(nullptr, QRect(0, 0, 160, 321), *bitmaps, Qt::gray);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = stackle::fuzz::FuzzFolder() + "pit.bmp";
  stackle::fuzz::WriteFile(path, data, size);
  try {
    bitmaps->LoadCell(stackle::CellBitmap::Pit, path);
    bitmaps->LoadBackdrop(path);
  } catch (const stackle::Error& error) {
    if (std::strcmp(error.what(), "Bitmap image is not valid") != 0) {
      std::fprintf(stderr, "unexpected error: %s\n", error.what());
      std::abort();
    }
    return 0;
  }
  // A picture that loaded is drawn as a cell, inside the pit and cut at its edges.
  pit->CopyCell(stackle::CellBitmap::Pit, 0, 0);
  pit->CopyCell(stackle::CellBitmap::Pit, 150, 310);
  return 0;
}
