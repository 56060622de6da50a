// SPDX-License-Identifier: MIT
// What every window of the program shares: its font, its place on the screen, its owner.
#include "ui/qt/DialogSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace stackle {

// Builds the font and icon that windows share and places windows, either centred on the primary
// screen or tied to an owner, keeping no state between calls.
QFont StackleFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {32, 48, 64, 128}) icon.addFile(QStringLiteral(":/pictures/icon%1.png").arg(size), QSize(size, size));
  return icon;
}

void FixAndCentre(QWidget* window, int width, int height) {
  // The size comes first, because centring reads the window's width and height.
  window->setFixedSize(width, height);
  CentreOnScreen(window);
}

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window->move(screen->availableGeometry().center() - QPoint(window->width() / 2, window->height() / 2));
  }
}

void KeepAbove(QWidget* dialog, QWidget* owner) {
  // Asking for winId() forces the native window into being; until then windowHandle() can be null,
  // and the dialog's is dereferenced below.
  dialog->winId();
  owner->winId();
  dialog->windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace stackle
