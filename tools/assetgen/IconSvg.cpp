// SPDX-License-Identifier: MIT
// The icon as a scalable drawing: the blocks of the pixel icons as flat polygons on a 128 grid.
#include <QString>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Blocks.h"
#include "tools/assetgen/Icon.h"

namespace assetgen {
namespace {

constexpr int kCell = 32;

QString hex(const QColor& colour) { return colour.name(QColor::HexRgb); }

// One block at the origin, with the bevels of `block`: a one-unit rim and the light bevel along
// the top and left, a one-unit shadow and the dark bevel along the bottom and right, meeting on
// the diagonal, and the glint near the top-left corner.
QString blockSymbol(const QString& id, const QColor& hue) {
  const BevelColours colours = bevelColours(hue);
  const int s = kCell, b = iconBevel(kCell), g = glintSize(kCell);
  // The band of width w along the top and left edges, or along the bottom and right.
  auto topLeft = [](int w) { return QString("0,0 %1,0 %2,%3 %3,%3 %3,%2 0,%1").arg(kCell).arg(kCell - w).arg(w); };
  auto bottomRight = [](int w) {
    return QString("%1,0 %1,%1 0,%1 %2,%3 %3,%3 %3,%2").arg(kCell).arg(w).arg(kCell - w);
  };
  QString out = QString("    <symbol id=\"%1\" viewBox=\"0 0 %2 %2\">\n").arg(id).arg(s);
  out += QString("      <rect width=\"%1\" height=\"%1\" fill=\"%2\"/>\n").arg(s).arg(hex(hue));
  out += QString("      <polygon points=\"%1\" fill=\"%2\"/>\n").arg(topLeft(b), hex(colours.light));
  out += QString("      <polygon points=\"%1\" fill=\"%2\"/>\n").arg(topLeft(1), hex(colours.rim));
  out += QString("      <polygon points=\"%1\" fill=\"%2\"/>\n").arg(bottomRight(b), hex(colours.dark));
  out += QString("      <polygon points=\"%1\" fill=\"%2\"/>\n").arg(bottomRight(1), hex(colours.shadow));
  out += QString("      <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" fill=\"%3\"/>\n")
             .arg(b + 1)
             .arg(g)
             .arg(hex(colours.rim));
  return out + "    </symbol>\n";
}

template <typename Cells>
QString uses(const QString& id, const Cells& cells) {
  QString out;
  for (const auto& [c, r] : cells)
    out += QString("  <use xlink:href=\"#%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%4\"/>\n")
               .arg(id)
               .arg(c * kCell)
               .arg(r * kCell)
               .arg(kCell);
  return out;
}

}  // namespace

Bytes makeIconSvg() {
  QString svg = QString(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                    "width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                    "  <title>Stackle</title>\n"
                    "  <defs>\n")
                    .arg(4 * kCell);
  svg += blockSymbol("piece", kIconPieceHue) + blockSymbol("stack", kIconStackHue);
  svg += "  </defs>\n" + uses("piece", kIconPiece) + uses("stack", kIconStack) + "</svg>\n";
  Bytes out;
  putText(out, svg.toStdString());
  return out;
}

}  // namespace assetgen
