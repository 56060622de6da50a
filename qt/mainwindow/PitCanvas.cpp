// SPDX-License-Identifier: MIT
// The pit surface: a 160 x 321 canvas the rules draw cells into, shown as it is drawn.
#include "mainwindow/PitCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace stackle {
namespace {

constexpr int kDrawnHeight = kRows * CellSize;  // the canvas's last row is never drawn

}  // namespace

PitCanvas::PitCanvas(QWidget* parent, const QRect& geometry, const CellBitmaps& bitmaps, const QColor& lastRowColour)
    : QWidget(parent), bitmaps_(bitmaps), canvas_(geometry.size(), QImage::Format_RGB32) {
  setGeometry(geometry);
  setAttribute(Qt::WA_OpaquePaintEvent);
  pixels_ = reinterpret_cast<QRgb*>(canvas_.bits());
  rowPixels_ = canvas_.bytesPerLine() / qsizetype{sizeof(QRgb)};
  width_ = canvas_.width();
  height_ = canvas_.height();
  std::fill_n(pixels_, height_ * rowPixels_, qRgb(0, 0, 0));
  // Under the undrawn row lies the frame of the panel around the pit.
  for (int y = kDrawnHeight; y < height_; ++y) std::fill_n(Row(y), width_, lastRowColour.rgb());
}

QRect PitCanvas::CellRect(int x, int y) const { return QRect(x, y, CellSize, CellSize).intersected(canvas_.rect()); }

void PitCanvas::CopyCell(CellBitmap bitmap, int x, int y) {
  // Every cell of the pit lies wholly inside the canvas and every loaded bitmap is at least a
  // cell: 16 rows of fixed length, with nothing to clip or fill.
  const CellPixels& whole = bitmaps_.WholeCell(bitmap);
  if (whole.first != nullptr && x >= 0 && y >= 0 && x <= width_ - CellSize && y <= height_ - CellSize) {
    const QRgb* from = whole.first;
    QRgb* out = Row(y) + x;
    // In locals: the copies' stores could alias the members, which would be read again each row.
    // Unrolled, as the loop's own count and jump cost a third of a row's four moves.
    const qsizetype outStride = rowPixels_;
    const qsizetype fromStride = whole.rowPixels;
#pragma GCC unroll 16
    for (int row = 0; row < CellSize; ++row, out += outStride, from += fromStride) {
      std::memcpy(out, from, CellSize * sizeof(QRgb));
    }
    ScheduleUpdate();
    return;
  }
  CopyClippedCell(bitmap, x, y);
}

void PitCanvas::CopyClippedCell(CellBitmap bitmap, int x, int y) {
  const QImage& source = bitmaps_.Cell(bitmap);
  const QRect target = CellRect(x, y);
  if (target.isEmpty()) return;
  for (int row = target.top(); row <= target.bottom(); ++row) {
    QRgb* out = Row(row) + target.left();
    const int sourceRow = row - y;
    const int sourceColumn = target.left() - x;
    // A bitmap that never loaded, or one smaller than a cell, leaves black where it has no pixels.
    const int available = sourceRow < source.height() ? std::max(0, source.width() - sourceColumn) : 0;
    const int copied = std::min(available, target.width());
    if (copied > 0) {
      std::memcpy(out, reinterpret_cast<const QRgb*>(source.constScanLine(sourceRow)) + sourceColumn,
                  static_cast<std::size_t>(copied) * sizeof(QRgb));
    }
    std::fill(out + copied, out + target.width(), qRgb(0, 0, 0));
  }
  ScheduleUpdate();
}

void PitCanvas::InvertCell(int x, int y) {
  const QRect target = CellRect(x, y);
  for (int row = target.top(); row <= target.bottom(); ++row) {
    QRgb* pixel = Row(row) + target.left();
    for (int i = 0; i < target.width(); ++i) pixel[i] ^= 0x00FFFFFFu;
  }
  ScheduleUpdate();
}

void PitCanvas::Repaint() {
  for (int y = 0; y < kDrawnHeight; ++y) std::fill_n(Row(y), width_, qRgb(0, 0, 0));
  ScheduleUpdate();
}
void PitCanvas::ScheduleUpdate() {
  // A redraw makes 200 copies: one whole-widget update is cheaper than 200 small ones.
  if (updatePending_) return;
  updatePending_ = true;
  update();
}

void PitCanvas::paintEvent(QPaintEvent* event) {
  updatePending_ = false;
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), canvas_, area);
}

}  // namespace stackle
