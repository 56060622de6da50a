// SPDX-License-Identifier: MIT
// Writer of Windows BMP files with a 256-colour palette.
#pragma once

#include <QImage>

#include "tools/assetgen/Bytes.h"

namespace assetgen {

// An uncompressed 8-bit BMP (BITMAPINFOHEADER, 256 palette entries, rows bottom-up) of an
// Indexed8 picture; unused palette entries are black.
Bytes encodeBmp8(const QImage& indexed);

}  // namespace assetgen
