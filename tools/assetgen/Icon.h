// SPDX-License-Identifier: MIT
// The icon's picture, drawn in pixels at each size and as a scalable drawing: a T piece hovering
// over a stack with the one slot it fits, on a grid of four by four cells.
#pragma once

#include <QColor>
#include <array>
#include <utility>

#include "tools/assetgen/Blocks.h"

namespace assetgen {

inline constexpr std::array<std::pair<int, int>, 4> kIconPiece = {{{1, 0}, {2, 0}, {3, 0}, {2, 1}}};
inline constexpr std::array<std::pair<int, int>, 7> kIconStack = {
    {{0, 2}, {1, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}};
inline const QColor& kIconPieceHue = kPieceHues[3];
inline const QColor& kIconStackHue = kPieceHues[2];

// The bevel's width in pixels for a cell of `cell` pixels.
inline int iconBevel(int cell) { return cell / 6 > 1 ? cell / 6 : 1; }

}  // namespace assetgen
