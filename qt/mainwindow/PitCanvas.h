// SPDX-License-Identifier: MIT
// The pit surface: a 160 x 321 canvas the rules draw cells into, shown as it is drawn.
#pragma once

#include <QImage>
#include <QWidget>

#include "game/Seam.h"
#include "mainwindow/CellBitmaps.h"

namespace stackle {

class PitCanvas final : public QWidget, public PitSurface {
 public:
  PitCanvas(QWidget* parent, const QRect& geometry, const CellBitmaps& bitmaps, const QColor& lastRowColour);

  void CopyCell(CellBitmap bitmap, int x, int y) override;
  void InvertCell(int x, int y) override;
  void Repaint() override;

  // The live pixels: copy() them to keep what they show now.
  const QImage& Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Clipped to the canvas, so that both copies share the bounds checks.
  QRect CellRect(int x, int y) const;
  QRgb* Row(int y) const { return pixels_ + y * rowPixels_; }
  // A cell across the canvas's edge, or from a bitmap that is missing or smaller than a cell.
  void CopyClippedCell(CellBitmap bitmap, int x, int y);
  void ScheduleUpdate();

  const CellBitmaps& bitmaps_;
  QImage canvas_;
  // The canvas's pixels, reached once: a redraw's 200 copies make no calls into the image. The
  // image is never written through its own accessors after construction, so it never detaches
  // from these.
  QRgb* pixels_ = nullptr;
  qsizetype rowPixels_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool updatePending_ = false;
};

}  // namespace stackle
