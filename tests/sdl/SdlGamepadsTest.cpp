// SPDX-License-Identifier: MIT
// SDL's controllers as the program's controller source reports them, on virtual controllers.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "controllers/SdlGamepads.h"
#include "tests/support/VirtualPad.h"

namespace stackle::test {
namespace {

// Moves virtual SDL controllers and compares what the controller source hands back from Take with
// what was done to them. The fixture starts a fresh source for each of its tests; a test changes a
// pad and then calls Take, which returns the events gathered since the call before. A Take right
// after plugging in clears what the connection itself brought, so that later counts are exact. The
// last two tests start their own source, one on a folder standing in for the device files, the
// other with a controller already there.
class SdlGamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before SDL starts, as SDL reads it while initializing; otherwise it could install its
    // own SIGINT and SIGTERM handlers in the test process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    pads_ = StartSdlGamepads();
    // A fatal failure here keeps the test body from running, so the tests use the pointer without
    // checking it.
    ASSERT_NE(pads_, nullptr);
    ASSERT_GE(pads_->WakeDescriptor(), 0);
  }

  std::vector<PadEvent> Take() { return pads_->Take(); }

  std::unique_ptr<Gamepads> pads_;
};

struct ButtonCase {
  // An empty `reported` means that neither the press nor the release may give an event.
  SDL_GameControllerButton sdl;
  std::optional<PadButton> reported;
};

TEST_F(SdlGamepadsTest, ReportsTheGamesButtonsPressedAndReleasedAndNoOthers) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Connected());
  Take();
  const ButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_X, PadButton::X},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
      {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, std::nullopt},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, std::nullopt},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.sdl));
    pad.Set(c.sdl, true);
    const auto pressed = Take();
    pad.Set(c.sdl, false);
    const auto released = Take();
    if (!c.reported) {
      EXPECT_TRUE(pressed.empty());
      EXPECT_TRUE(released.empty());
      continue;
    }
    // Fatal, because the lines after it index the first event, which an empty list does not have.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].kind, PadEvent::Kind::Button);
    EXPECT_EQ(pressed[0].pad, pad.Id());
    EXPECT_EQ(pressed[0].button, *c.reported);
    EXPECT_TRUE(pressed[0].down);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].button, *c.reported);
    EXPECT_FALSE(released[0].down);
  }
}

TEST_F(SdlGamepadsTest, ReportsTheLeftStickOnly) {
  VirtualPad pad;
  Take();
  // Both are moved nearly to the end of their range, so the silence cannot come from a movement
  // too small to count.
  pad.Set(SDL_CONTROLLER_AXIS_RIGHTX, -30000);
  pad.Set(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
  EXPECT_TRUE(Take().empty());
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  pad.Set(SDL_CONTROLLER_AXIS_LEFTY, 20000);
  // Two movements before one Take give two events, in the order they were made and with their
  // values unchanged.
  const auto events = Take();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, PadEvent::Kind::Axis);
  EXPECT_EQ(events[0].axis, PadAxis::LeftX);
  EXPECT_EQ(events[0].value, -30000);
  EXPECT_EQ(events[1].axis, PadAxis::LeftY);
  EXPECT_EQ(events[1].value, 20000);
}

TEST_F(SdlGamepadsTest, ControllersComeAndGoWhileItRuns) {
  EXPECT_TRUE(Take().empty()) << "nothing without a controller";
  auto first = std::make_unique<VirtualPad>();
  VirtualPad second;
  Take();
  first->Set(SDL_CONTROLLER_BUTTON_A, true);
  second.Set(SDL_CONTROLLER_BUTTON_B, true);
  auto events = Take();
  // SDL reads its controllers in an order of its own.
  ASSERT_EQ(events.size(), 2u);
  // If the first event is not from `first`, the second is taken to be. Were both from `second`,
  // the id check below would fail.
  const PadEvent& fromFirst = events[0].pad == first->Id() ? events[0] : events[1];
  const PadEvent& fromSecond = events[0].pad == first->Id() ? events[1] : events[0];
  EXPECT_EQ(fromFirst.pad, first->Id());
  EXPECT_EQ(fromFirst.button, PadButton::A);
  EXPECT_EQ(fromSecond.pad, second.Id());
  EXPECT_EQ(fromSecond.button, PadButton::B);

  const SDL_JoystickID gone = first->Id();
  first->Unplug();
  events = Take();
  ASSERT_FALSE(events.empty());
  // The pad goes with A still held, so other events may come before the removal; only the last one
  // is fixed.
  EXPECT_EQ(events.back().kind, PadEvent::Kind::Removed);
  EXPECT_EQ(events.back().pad, gone);
  // The one left still plays.
  second.Set(SDL_CONTROLLER_BUTTON_B, false);
  events = Take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].pad, second.Id());
}

// True if the descriptor is ready within `waitMs`, where 0 asks without waiting; a timeout gives 0
// from poll and an error -1. Nothing is read, so the descriptor stays ready until Take.
bool Readable(int fd, int waitMs) {
  pollfd wake{fd, POLLIN, 0};
  return poll(&wake, 1, waitMs) == 1;
}

// The wait that replaces asking SDL on a timer: the descriptor wakes when a device file comes,
// again a little later (for the device manager's announcement), and is quiet otherwise.
TEST(SdlGamepadsWakeTest, TheDescriptorWakesWhenADeviceAppearsAndIsQuietOtherwise) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::string folder = (std::filesystem::temp_directory_path() / "stackle-input-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's, in the string's own buffer.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const auto pads = StartSdlGamepads(folder.c_str());
  ASSERT_NE(pads, nullptr);
  pads->Take();
  EXPECT_FALSE(Readable(pads->WakeDescriptor(), 100));

  // The temporary stream closes the file at the end of this statement, so the wake must already be
  // there for the check without a wait. The file is empty and no controller, hence no events from
  // Take.
  std::ofstream(folder + "/event7") << "";
  EXPECT_TRUE(Readable(pads->WakeDescriptor(), 0));
  EXPECT_TRUE(pads->Take().empty());
  EXPECT_FALSE(Readable(pads->WakeDescriptor(), 0)) << "what woke it was taken";
  EXPECT_TRUE(Readable(pads->WakeDescriptor(), 2000)) << "asks again once the device is set up";
  pads->Take();
  EXPECT_FALSE(Readable(pads->WakeDescriptor(), 0));
  std::filesystem::remove_all(folder);
}

TEST(SdlGamepadsStartTest, AControllerConnectedBeforeTheStartIsOpenedAtTheFirstTake) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  VirtualPad pad;
  const auto pads = StartSdlGamepads();
  ASSERT_NE(pads, nullptr);
  // The press comes only after this Take has opened the pad.
  pads->Take();
  pad.Set(SDL_CONTROLLER_BUTTON_START, true);
  const auto events = pads->Take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].button, PadButton::Start);
}

}  // namespace
}  // namespace stackle::test
