// SPDX-License-Identifier: MIT
// Text outlines and small print from the DejaVu font files.
#include "tools/assetgen/Lettering.h"

#include <QFile>
#include <QGlyphRun>
#include <stdexcept>

namespace assetgen {

// Turns text into glyphs of fonts opened by path, either as fillable outlines or as painted small
// print. Each public method opens the font afresh at the wanted size, maps the text to glyph
// indexes and walks a pen along the kerned advances. The constructor opens each face once at a
// trial size, so later calls can rely on the files having loaded.
Lettering::Lettering(const QString& fontDir) : dir_(fontDir) {
  for (Face f : {Face::Sans, Face::SansBold, Face::SerifBoldItalic}) {
    if (!QFile::exists(path(f)) || !font(f, 12).isValid())
      throw std::runtime_error("cannot load font " + path(f).toStdString());
  }
}

QString Lettering::path(Face face) const {
  switch (face) {
    case Face::Sans: return dir_ + "/DejaVuSans.ttf";
    case Face::SansBold: return dir_ + "/DejaVuSans-Bold.ttf";
    case Face::SerifBoldItalic: return dir_ + "/DejaVuSerif-BoldItalic.ttf";
  }
  return {};
}

QRawFont Lettering::font(Face face, double pixelSize) const {
  return QRawFont(path(face), pixelSize, QFont::PreferFullHinting);
}

QPainterPath Lettering::outline(Face face, double pixelSize, const QString& text, QPointF origin,
                                double tracking) const {
  const QRawFont raw = font(face, pixelSize);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
  QPainterPath result;
  QPointF pen = origin;
  for (int i = 0; i < glyphs.size(); ++i) {
    result.addPath(raw.pathForGlyph(glyphs[i]).translated(pen));
    // Tracking is added after each glyph, so with advances 10 and 12 and tracking 6 the second
    // glyph starts at 16.
    pen += advances[i] + QPointF(tracking, 0);
  }
  return result;
}

// Sums the same kerned advances that draw uses, so a caller can centre small print with it.
// Tracking is not counted.
double Lettering::width(Face face, double pixelSize, const QString& text) const {
  const QRawFont raw = font(face, pixelSize);
  double w = 0;
  for (const QPointF& a : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text), QRawFont::KernedAdvances))
    w += a.x();
  return w;
}

void Lettering::draw(QPainter& painter, Face face, double pixelSize, const QString& text, QPointF origin) const {
  const QRawFont raw = font(face, pixelSize);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
  QList<QPointF> positions;
  QPointF pen(0, 0);
  // Positions start at zero and the painter adds origin to them: advances 7, 8 and 5 give 0, 7 and
  // 15.
  for (const QPointF& a : advances) {
    positions.push_back(pen);
    pen += a;
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter.drawGlyphRun(origin, run);
}

}  // namespace assetgen
