// SPDX-License-Identifier: MIT
// Resource paths of the pictures built into the program (linked in by the stackle_pictures library).
#pragma once

#include <QString>

#include <array>

namespace stackle::pictures {

inline const QString kSplash = QStringLiteral(":/pictures/splash.png");          // 640 x 247
inline const QString kLogo = QStringLiteral(":/pictures/logo.png");              // 161 x 62
inline const QString kPausedLogo = QStringLiteral(":/pictures/pausedlogo.png");  // 158 x 68

// The sizes the program's icon is drawn in, in pixels, square.
inline constexpr std::array<int, 4> kIconSizes = {32, 48, 64, 128};
// The icon drawn at `size`, one of kIconSizes; an empty string for any other size.
QString icon(int size);

// The 21 x 41 preview picture of a shape, 1 to 7; an empty string for any other number.
QString preview(int shape);

}  // namespace stackle::pictures
