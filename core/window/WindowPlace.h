// SPDX-License-Identifier: MIT
// Where a window goes on the screen: its size and place inside the screen's available area.
#pragma once

namespace stackle {

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Area&) const = default;
};

// What the window manager's frame adds on each side of the window's own area.
struct Frame {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

enum class Fit {
  // The window keeps its size: its components lie at fixed places in it.
  Fixed,
  // The window may be smaller in either direction (the help: its text flows and scrolls).
  Shrinks,
  // The window may be smaller, in proportion (the splash: its picture is stretched to it).
  ShrinksInProportion,
};

// The window's own area (without the frame), centred in `available` with its frame. Wherever the
// window fits it keeps `width` x `height`; a window that can shrink takes the available size
// where it does not fit, and one that cannot has its frame's top and left edges at the area's,
// so that its title bar and menus stay on the screen.
Area PlaceWindow(int width, int height, const Frame& frame, const Area& available, Fit fit);

}  // namespace stackle
