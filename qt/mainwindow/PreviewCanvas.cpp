// SPDX-License-Identifier: MIT
// The next-piece surface: 21 x 41 pixels showing one of the seven preview pictures.
#include "mainwindow/PreviewCanvas.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "pictures/Pictures.h"

namespace stackle {

PreviewCanvas::PreviewCanvas(QWidget* parent, const QRect& geometry)
    : QWidget(parent), canvas_(geometry.size(), QImage::Format_RGB32) {
  setGeometry(geometry);
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.fill(Qt::black);
  for (int i = 0; i < static_cast<int>(pictures_.size()); ++i) {
    pictures_[i] = QImage(pictures::preview(i + 1)).convertToFormat(QImage::Format_RGB32);
  }
}

void PreviewCanvas::DrawPicture(int index) {
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  // Every redraw of a game shows the next piece again: the same picture is already there.
  if (index == shown_) return;
  shown_ = index;
  // Every pixel of a picture is opaque: it replaces the whole surface, black where it is smaller.
  // Copied row by row, as a painter opened on every redraw would cost more than the whole pit.
  const QImage& picture = pictures_[index];
  const int width = std::min(picture.width(), canvas_.width());
  for (int y = 0; y < canvas_.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
    const int copied = y < picture.height() ? width : 0;
    if (copied > 0) std::memcpy(out, picture.constScanLine(y), static_cast<std::size_t>(copied) * sizeof(QRgb));
    std::fill(out + copied, out + canvas_.width(), qRgb(0, 0, 0));
  }
  update();
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_);
}

}  // namespace stackle
