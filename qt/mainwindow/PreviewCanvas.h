// SPDX-License-Identifier: MIT
// The next-piece surface: 21 x 41 pixels showing one of the seven preview pictures.
#pragma once

#include <array>

#include <QImage>
#include <QWidget>

#include "game/Seam.h"

namespace stackle {

class PreviewCanvas final : public QWidget, public PreviewSurface {
 public:
  PreviewCanvas(QWidget* parent, const QRect& geometry);

  void DrawPicture(int index) override;
  const QImage& Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QImage, 7> pictures_;  // previewlist: one picture per shape, in shape order
  QImage canvas_;
  int shown_ = -1;  // the picture on the canvas; none at first
};

}  // namespace stackle
