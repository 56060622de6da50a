// SPDX-License-Identifier: MIT
// The shell tests run on Qt's offscreen platform: no display needed.
#include <gtest/gtest.h>

#include <QApplication>

#include "program/ErrorGuard.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A sound device that plays into nothing, so that the Sound and Music options are there
  // whatever the machine has.
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  // A message box would wait for a click: a test fails on any error instead.
  stackle::SetErrorReporter([](const std::string& text) { ADD_FAILURE() << "error shown: " << text; });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
