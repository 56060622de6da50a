// SPDX-License-Identifier: MIT
// The pictures built into the windows: splash, title art, paused picture, previews and the icon.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "assets/pictures/Pictures.h"
#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Blocks.h"
#include "tools/assetgen/Icon.h"
#include "tools/assetgen/Quantize.h"

namespace assetgen {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row) from the top left

// The night-blue ground shared by the splash, the title art and the paused picture.
void paintGround(QPainter& p, QSize size) {
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(8, 13, 38));
  sky.setColorAt(1, QColor(26, 42, 96));
  p.fillRect(QRect(QPoint(0, 0), size), sky);
  QRadialGradient glow(size.width() / 2.0, size.height() * 0.42, size.width() * 0.48);
  glow.setColorAt(0, QColor(70, 104, 190, 120));
  glow.setColorAt(1, QColor(70, 104, 190, 0));
  p.fillRect(QRect(QPoint(0, 0), size), glow);
}

void drawPiece(QPainter& p, const Cells& cells, QPoint origin, int cell, const QColor& hue, double opacity) {
  const QImage b = block(hue, cell, std::max(1, cell / 8));
  p.save();
  p.setOpacity(opacity);
  for (const auto& [c, r] : cells) p.drawImage(origin + QPoint(c * cell, r * cell), b);
  p.restore();
}

struct TitleStyle {
  QColor top, middle, bottom;  // the fill, from the top of the letters down
  QColor outline;
  double outlineWidth;
  QPointF shadowOffset;
};

const TitleStyle kWarm{QColor(255, 238, 150), QColor(250, 160, 40), QColor(196, 58, 24), QColor(36, 14, 8), 0, {}};
const TitleStyle kCool{QColor(255, 255, 255), QColor(140, 214, 250), QColor(40, 104, 210), QColor(6, 16, 48), 0, {}};

// Large lettering, slanted forward, fitted into box: drop shadow, dark outline, three-colour fill
// and a gloss over the upper half of the letters.
void drawTitle(QPainter& p, const Lettering& lettering, const QString& text, const QRectF& box, TitleStyle style,
               double tracking) {
  QPainterPath path = lettering.outline(Face::SansBold, 200, text, QPointF(0, 0), tracking);
  path = QTransform().shear(-0.18, 0).map(path);
  const QRectF bounds = path.boundingRect();
  const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
  QTransform fit;
  fit.translate(box.center().x(), box.center().y());
  fit.scale(scale, scale);
  fit.translate(-bounds.center().x(), -bounds.center().y());
  path = fit.map(path);
  const QRectF letters = path.boundingRect();

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(path.translated(style.shadowOffset), QColor(0, 0, 0, 150));
  p.strokePath(path, QPen(style.outline, style.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient fill(0, letters.top(), 0, letters.bottom());
  fill.setColorAt(0, style.top);
  fill.setColorAt(0.55, style.middle);
  fill.setColorAt(1, style.bottom);
  p.fillPath(path, fill);
  p.setClipPath(path);
  QPainterPath gloss;
  gloss.addEllipse(QRectF(letters.left() - letters.width() * 0.1, letters.top() - letters.height() * 0.9,
                          letters.width() * 1.2, letters.height() * 1.38));
  p.fillPath(gloss, QColor(255, 255, 255, 56));
  p.restore();
}

// Two blocks wide and four high on a 10-pixel pitch: the black lines fall on x = 0, 10, 20 and
// y = 0, 10, 20, 30, 40, and each 9 x 9 block is grey with a white top and left edge.
QImage preview(const Cells& cells) {
  QImage out(21, 41, QImage::Format_Indexed8);
  out.setColorTable({qRgb(0, 0, 0), qRgb(191, 191, 191), qRgb(255, 255, 255)});
  out.fill(0);
  for (const auto& [c, r] : cells) {
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x) out.setPixel(c * 10 + x, r * 10 + y, x == 1 || y == 1 ? 2 : 1);
  }
  return out;
}

// Shapes 1 to 7 in preview order: as they spawn (column 5 on the left), except shape 5, which
// stands upright with its single block on the left so that it fits two columns.
const std::array<Cells, 7> kPreviewShapes = {{
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}},
    {{1, 0}, {1, 1}, {1, 2}, {0, 2}},
    {{1, 0}, {1, 1}, {1, 2}, {0, 1}},
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}},
    {{1, 0}, {1, 1}, {0, 1}, {0, 2}},
}};

QImage splash(const Lettering& lettering) {
  QImage art(640, 247, QImage::Format_ARGB32);
  QPainter p(&art);
  paintGround(p, art.size());

  // Pieces tumbling down both sides, the farther ones dimmer.
  drawPiece(p, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, {22, 18}, 18, kPieceHues[2], 0.85);
  drawPiece(p, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {14, 132}, 12, kPieceHues[0], 0.5);
  drawPiece(p, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}, {586, 14}, 18, kPieceHues[1], 0.85);
  drawPiece(p, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {598, 140}, 12, kPieceHues[3], 0.5);

  TitleStyle style = kWarm;
  style.outlineWidth = 7;
  style.shadowOffset = {6, 6};
  drawTitle(p, lettering, "Stackle", QRectF(72, 22, 496, 146), style, 6);

  // A settled row along the floor with one gap left open, waiting for its piece.
  const QImage settled = block(kSettledHue, 16, 2);
  for (int c = 0; c < 40; ++c)
    if (c != 26) p.drawImage(c * 16, 190, settled);

  p.setPen(QColor(196, 210, 240));
  const QString print = QStringLiteral("Version %1  -  Freeware").arg(QStringLiteral(STACKLE_VERSION));
  const double size = 15;
  lettering.draw(p, Face::Sans, size, print, QPointF((640 - lettering.width(Face::Sans, size, print)) / 2, 232));
  p.end();
  return quantize(art, 256);
}

QImage logo(const Lettering& lettering) {
  QImage art(161, 62, QImage::Format_ARGB32);
  QPainter p(&art);
  paintGround(p, art.size());
  TitleStyle style = kWarm;
  style.outlineWidth = 3;
  style.shadowOffset = {2.5, 2.5};
  drawTitle(p, lettering, "Stackle", QRectF(8, 4, 145, 42), style, 4);
  const QImage settled = block(kSettledHue, 8, 1);
  for (int c = 0; c < 21; ++c)
    if (c != 13) p.drawImage(c * 8 - 4, 52, settled);
  p.end();
  return quantize(art, 256);
}

QImage pausedLogo(const Lettering& lettering) {
  QImage art(158, 68, QImage::Format_ARGB32);
  QPainter p(&art);
  paintGround(p, art.size());
  TitleStyle style = kCool;
  style.outlineWidth = 3.5;
  style.shadowOffset = {3, 3};
  drawTitle(p, lettering, "Paused", QRectF(8, 8, 142, 52), style, 3);
  p.end();
  return quantize(art, 256);
}

// The icon, drawn afresh at each size with flat faces, so each size stays within 16 colours and
// has crisp edges.
QImage icon(int size) {
  const int cell = size / 4;
  const int bevel = iconBevel(cell);
  QImage art(size, size, QImage::Format_ARGB32);
  art.fill(Qt::transparent);
  QPainter p(&art);
  const QImage piece = block(kIconPieceHue, cell, bevel, true);
  for (const auto& [c, r] : kIconPiece) p.drawImage(c * cell, r * cell, piece);
  const QImage stack = block(kIconStackHue, cell, bevel, true);
  for (const auto& [c, r] : kIconStack) p.drawImage(c * cell, r * cell, stack);
  p.end();
  return quantize(art, 16);
}

}  // namespace

std::vector<NamedImage> makePictures(const Lettering& lettering) {
  std::vector<NamedImage> pictures;
  pictures.push_back({"pictures/splash.png", splash(lettering)});
  pictures.push_back({"pictures/logo.png", logo(lettering)});
  pictures.push_back({"pictures/pausedlogo.png", pausedLogo(lettering)});
  for (int i = 0; i < 7; ++i)
    pictures.push_back({QString("pictures/preview%1.png").arg(i + 1), preview(kPreviewShapes[i])});
  for (const int size : stackle::pictures::kIconSizes) {
    pictures.push_back({QString("pictures/icon%1.png").arg(size), icon(size)});
  }
  return pictures;
}

}  // namespace assetgen
