// SPDX-License-Identifier: MIT
// The contact sheet: every picture at its own size and enlarged four times, with its name.
#include <QPainter>
#include <algorithm>

#include "tools/assetgen/Assets.h"

namespace assetgen {

QImage makeContactSheet(const std::vector<NamedImage>& pictures, const Lettering& lettering) {
  constexpr int kMaxWidth = 3300, kGap = 24, kLabel = 22, kZoom = 4;
  struct Placed {
    const NamedImage* picture;
    QPoint at;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0, width = 0;
  auto labelOf = [](const NamedImage& p) {
    return QString("%1  (%2 x %3)").arg(p.file).arg(p.image.width()).arg(p.image.height());
  };
  for (const NamedImage& p : pictures) {
    const QSize s = p.image.size();
    // Wide enough for the label too, so that labels of small pictures never overlap.
    const int w = std::max(s.width() * (1 + kZoom) + kGap / 2, int(lettering.width(Face::Sans, 14, labelOf(p))) + 1);
    const int h = kLabel + s.height() * kZoom;
    if (x + w + kGap > kMaxWidth && x > kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({&p, QPoint(x, y)});
    x += w + kGap;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, h);
  }

  QImage sheet(width, y + rowHeight + kGap, QImage::Format_RGB32);
  sheet.fill(QColor(78, 80, 88));
  QPainter painter(&sheet);
  for (const Placed& item : placed) {
    const QImage& image = item.picture->image;
    const QString label = labelOf(*item.picture);
    painter.setPen(QColor(240, 240, 240));
    lettering.draw(painter, Face::Sans, 14, label, item.at + QPoint(0, 15));

    const QPoint one = item.at + QPoint(0, kLabel);
    const QPoint four = one + QPoint(image.width() + kGap / 2, 0);
    painter.setPen(QColor(150, 152, 164));
    painter.drawRect(QRect(one - QPoint(2, 2), image.size() + QSize(3, 3)));
    painter.drawRect(QRect(four - QPoint(2, 2), image.size() * kZoom + QSize(3, 3)));
    painter.drawImage(one, image);
    // Nearest-neighbour enlargement, so every pixel shows as a sharp 4 x 4 square.
    painter.drawImage(four, image.scaled(image.size() * kZoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  painter.end();
  return sheet;
}

}  // namespace assetgen
