// SPDX-License-Identifier: MIT
// Painting a window that has just been shown, before the event loop runs, so that it is seen.
#include "widgets/ExposedPaint.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace stackle {

void PaintWhenExposed(QWidget& window, std::chrono::milliseconds bound) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.isVisible()) return;
  const QDeadlineTimer deadline(bound);
  // Waiting for events would not end at the bound if none came: the timer is one.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(bound);
  // The expose comes once the window manager has put the window on the screen (or at once
  // without one); on Wayland once the compositor has configured it. Delivering it paints what
  // it uncovers.
  while (!handle->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
  }
  window.repaint();
  // On X the round trip returns once the server has drawn what the paint sent; on Wayland the
  // frame has gone to the compositor with its commit.
  QGuiApplication::sync();
}

}  // namespace stackle
