// SPDX-License-Identifier: MIT
// The fonts the pictures are lettered with, loaded from their files by path.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace assetgen {

enum class Face { Sans, SansBold, SerifBoldItalic };

class Lettering {
 public:
  // Reads the DejaVu font files from fontDir; throws std::runtime_error naming a missing file.
  // The faces are opened by file, never looked up through the system's font configuration, so the
  // pictures come out the same on every machine with the same font package.
  explicit Lettering(const QString& fontDir);

  // The outline of text set on a baseline starting at origin, kerned, with extra spacing between
  // letters (in pixels), for large lettering that is filled and stroked.
  QPainterPath outline(Face face, double pixelSize, const QString& text, QPointF origin, double tracking = 0) const;

  // Small print drawn as hinted glyphs so that it stays sharp at label sizes.
  void draw(QPainter& painter, Face face, double pixelSize, const QString& text, QPointF origin) const;
  double width(Face face, double pixelSize, const QString& text) const;

 private:
  QRawFont font(Face face, double pixelSize) const;
  QString path(Face face) const;
  QString dir_;
};

}  // namespace assetgen
