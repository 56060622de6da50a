// SPDX-License-Identifier: MIT
// A panel: a coloured area framed by an outer and an inner bevel, that can show a picture.
#pragma once

#include <QImage>
#include <QWidget>

#include "game/Seam.h"
#include "widgets/Bevel.h"

namespace stackle {

class BevelPanel final : public QWidget, public Panel {
 public:
  struct Look {
    QColor colour = kFaceColour;
    BevelStyle outer = BevelStyle::Raised;
    BevelStyle inner = BevelStyle::None;
    int bevelWidth = 1;
  };

  BevelPanel(QWidget* parent, const QRect& geometry, const Look& look);

  // A picture stretched over the given rectangle of the panel, drawn over the bevels: pixel by
  // pixel, or smoothed for a photo-like picture scaled by an odd factor.
  void SetPicture(const QImage& picture, const QRect& where, bool smooth = false);

  void SetVisible(bool visible) override { setVisible(visible); }
  bool Visible() const override { return isVisible(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
  QImage picture_;
  QRect pictureRect_;
  bool smooth_ = false;
};

}  // namespace stackle
