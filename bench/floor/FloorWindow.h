// SPDX-License-Identifier: MIT
// The floor programs' window: the main window's outer size, filled black, and nothing else.
#pragma once

#include <QPainter>
#include <QWidget>

class FloorWindow final : public QWidget {
 public:
  // The main window: a 280 x 366 client area under a one-line menu bar.
  FloorWindow() { setFixedSize(280, 366 + kMenuBarHeight); }

  static constexpr int kMenuBarHeight = 22;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};
