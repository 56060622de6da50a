// SPDX-License-Identifier: MIT
// The fonts and image formats read off the user-interface thread, and the first animation step.
#include "program/StartupWarmup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QVariantAnimation>

namespace stackle {

// Fontconfig's configuration and caches, Qt's font database and the first match of the program's
// font are shared by every thread, and so are the image plugins' list that the first picture's
// load reads: made here, the main window's first text measure and its pictures find them. Both
// are guarded by their own locks, so a user-interface thread that gets there first only waits.
FontsAndImagesWarmup::FontsAndImagesWarmup()
    : thread_([] {
        QFontDatabase::families();
        QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Game"));
        QImageReader::supportedImageFormats();
      }) {}

FontsAndImagesWarmup::~FontsAndImagesWarmup() { thread_.join(); }

void TakeFirstAnimationStep() {
  QVariantAnimation step;
  step.setDuration(1);
  step.start();
  step.stop();
}

}  // namespace stackle
