// SPDX-License-Identifier: MIT
// The pit surface: a 160 x 321 canvas the rules draw cells into, shown as it is drawn.
#pragma once

#include <QImage>
#include <QWidget>

#include "game/Seam.h"
#include "ui/CellBitmaps.h"

namespace stackle {

class PitCanvas final : public QWidget, public PitSurface {
 public:
  PitCanvas(QWidget* parent, const QRect& geometry, const CellBitmaps& bitmaps,
            const QColor& lastRowColour);

  void CopyCell(CellBitmap bitmap, int x, int y) override;
  void InvertCell(int x, int y) override;
  void Repaint() override;

  const QImage& Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Clipped to the canvas, so that both copies share the bounds checks.
  QRect CellRect(int x, int y) const;
  void ScheduleUpdate();

  const CellBitmaps& bitmaps_;
  QImage canvas_;
  bool updatePending_ = false;
};

}  // namespace stackle
