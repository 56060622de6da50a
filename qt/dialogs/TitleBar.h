// SPDX-License-Identifier: MIT
// What a dialog's title bar shows: its caption, and a close button or nothing else.
#pragma once

class QWidget;

namespace stackle {

enum class TitleButtons { None, Close };

// Gives the top-level widget a title bar with its caption and the given buttons, and no system
// menu, minimise or maximise. It creates the native window.
//
// Qt asks this of a window manager only in part. For a title with no buttons it sends Motif hints
// that name functions (move, resize) but no decorations, so the window manager draws its default
// title bar, every button included; with a close button it asks for the system menu and resize
// handles too. On X the hints are written here instead: a border and a title, moving, and closing
// where there is a close button. Window managers that read them (icewm) draw just that; openbox
// reads only whether a window has a title bar at all, and draws its own buttons on every one.
void SetTitleBar(QWidget& window, TitleButtons buttons);

}  // namespace stackle
