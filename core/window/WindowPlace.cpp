// SPDX-License-Identifier: MIT
// Where a window goes on the screen: its size and place inside the screen's available area.
#include "window/WindowPlace.h"

#include <algorithm>

namespace stackle {
namespace {

// One direction: where the window's frame starts, given the frame's full length along it.
int FrameStart(int start, int room, int length) { return length >= room ? start : start + (room - length) / 2; }

}  // namespace

Area PlaceWindow(int width, int height, const Frame& frame, const Area& available, Fit fit) {
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  const int roomWidth = std::max(1, available.width - frameWidth);
  const int roomHeight = std::max(1, available.height - frameHeight);
  if (fit == Fit::Shrinks) {
    width = std::min(width, roomWidth);
    height = std::min(height, roomHeight);
  } else if (fit == Fit::ShrinksInProportion && (width > roomWidth || height > roomHeight)) {
    // The smaller of the two scales, rounded down, so that both directions fit.
    if (static_cast<long long>(roomWidth) * height <= static_cast<long long>(roomHeight) * width) {
      height = std::max(1, static_cast<int>(static_cast<long long>(height) * roomWidth / width));
      width = roomWidth;
    } else {
      width = std::max(1, static_cast<int>(static_cast<long long>(width) * roomHeight / height));
      height = roomHeight;
    }
  }
  return {FrameStart(available.x, available.width, width + frameWidth) + frame.left,
          FrameStart(available.y, available.height, height + frameHeight) + frame.top, width, height};
}

}  // namespace stackle
