// SPDX-License-Identifier: MIT
// The windows' sizes and places on screens of every size the scales give.
#include <gtest/gtest.h>

#include "window/WindowPlace.h"

namespace stackle {

// Checks PlaceWindow against a table of windows, frames and available areas; one loop compares
// each row's result with the area expected and names the row on a mismatch. The printer stands in
// Area's namespace because GoogleTest finds it there by the argument's type.
void PrintTo(const Area& a, std::ostream* out) { *out << a.width << "x" << a.height << " at " << a.x << "," << a.y; }

namespace test {
namespace {

// `width` and `height` leave out the frame, and so does `expected`: 280 wide in 1024 with frame
// sides of 1 leaves 742, half of which is 371, and the left side makes x 372.
struct Case {
  const char* what;
  int width, height;
  Frame frame;
  Area available;
  Fit fit;
  Area expected;
};

// Left, top, right and bottom. The help shrunk into 341 x 256 shows them: 341 - 2 = 339 wide and
// 256 - 23 = 233 high.
constexpr Frame kTitled{1, 22, 1, 1};
constexpr Frame kNone{};

// The screens are 1024 x 768 and 1920 x 1080 at scales 1 to 3, in the windows' own pixels.
const Case kCases[] = {
    {"the main window fits: centred with its frame",
     280,
     387,
     kTitled,
     {0, 0, 1024, 768},
     Fit::Fixed,
     {372, 201, 280, 387}},
    {"the help fits at scale 1", 520, 560, kTitled, {0, 0, 1920, 1080}, Fit::Shrinks, {700, 270, 520, 560}},
    {"the help at scale 2 on 1920 x 1080 takes the available height",
     520,
     560,
     kTitled,
     {0, 0, 960, 540},
     Fit::Shrinks,
     {220, 22, 520, 517}},
    {"the help at scale 3 on 1024 x 768 takes the width as well",
     520,
     560,
     kTitled,
     {0, 0, 341, 256},
     Fit::Shrinks,
     {1, 22, 339, 233}},
    {"a taller fixed window keeps its size, its title bar at the top",
     280,
     387,
     kTitled,
     {0, 0, 341, 256},
     Fit::Fixed,
     {30, 22, 280, 387}},
    {"a fixed window wider and taller than the area starts at its corner",
     338,
     273,
     kTitled,
     {0, 0, 320, 240},
     Fit::Fixed,
     {1, 22, 338, 273}},
    {"the splash shrinks in proportion to the width",
     622,
     245,
     kNone,
     {0, 0, 512, 384},
     Fit::ShrinksInProportion,
     {0, 91, 512, 201}},
    {"the splash shrinks in proportion to the height",
     622,
     245,
     kNone,
     {0, 0, 900, 100},
     Fit::ShrinksInProportion,
     {323, 0, 253, 100}},
    {"the splash that fits keeps its size",
     622,
     245,
     kNone,
     {0, 0, 640, 360},
     Fit::ShrinksInProportion,
     {9, 57, 622, 245}},
    {"a panel's room left out of the area is kept clear",
     520,
     560,
     kTitled,
     {64, 30, 960, 500},
     Fit::Shrinks,
     {284, 52, 520, 477}},
};

// Fractions are dropped: the splash at 512 wide comes to 512 * 245 / 622 = 201.7, so 201 high.
TEST(WindowPlace, EachWindowInsideTheAvailableAreaAtItsSizeWhereItFits) {
  for (const Case& c : kCases) {
    EXPECT_EQ(PlaceWindow(c.width, c.height, c.frame, c.available, c.fit), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace test
}  // namespace stackle
