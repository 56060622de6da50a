// SPDX-License-Identifier: MIT
// What every window of the program shares: its font, its place on the screen, its owner.
#pragma once

#include <QFont>
#include <QIcon>
#include <QWidget>

#include "window/WindowPlace.h"

namespace stackle {

// The desktop's sans-serif font at the given pixel height (11 for ordinary text).
QFont StackleFont(int pixelSize = 11, bool bold = false);

// The program's icon, drawn at each of the pictures' kIconSizes: the desktop picks the size it shows.
QIcon ProgramIcon();

// Gives the window its size and centres it, frame and all, inside its screen's available area:
// the size where it fits, and where it does not as `fit` allows (core/window/WindowPlace.h). A window
// that does not shrink gets its size as a fixed one.
void PlaceOnScreen(QWidget* window, QSize size, Fit fit = Fit::Fixed);

// Keeps a parentless dialog above the main window. Dialogs have no widget parent so that
// disabling the main window for input does not disable them too.
void KeepAbove(QWidget* dialog, QWidget* owner);

}  // namespace stackle
