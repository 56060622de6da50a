// SPDX-License-Identifier: MIT
// The first floor of start-up: a bare Qt window of the main window's size, painted black.
#include <QApplication>

#include "bench/floor/FloorWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorWindow window;
  window.show();
  return QApplication::exec();
}
