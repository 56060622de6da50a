// SPDX-License-Identifier: MIT
// Reduction of a true-colour picture to a palette picture of at most a given number of colours.
#pragma once

#include <QImage>

namespace assetgen {

// Median cut over the picture's colours, then each pixel takes its nearest palette entry, with no
// dithering so that lettering and bevels stay clean. A picture that already has few enough colours
// keeps them exactly. The result is Format_Indexed8 and depends only on the pixels.
QImage quantize(const QImage& picture, int maxColours);

}  // namespace assetgen
