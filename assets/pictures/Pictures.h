// SPDX-License-Identifier: MIT
// Resource paths of the pictures built into the program (linked in by the stackle_pictures library).
#pragma once

#include <QString>

namespace stackle::pictures {

inline const QString kSplash = QStringLiteral(":/pictures/splash.png");          // 640 x 247
inline const QString kLogo = QStringLiteral(":/pictures/logo.png");              // 161 x 62
inline const QString kPausedLogo = QStringLiteral(":/pictures/pausedlogo.png");  // 158 x 68
inline const QString kIcon32 = QStringLiteral(":/pictures/icon32.png");
inline const QString kIcon64 = QStringLiteral(":/pictures/icon64.png");
inline const QString kIcon128 = QStringLiteral(":/pictures/icon128.png");

// The 21 x 41 preview picture of a shape, 1 to 7; an empty string for any other number.
QString preview(int shape);

}  // namespace stackle::pictures
