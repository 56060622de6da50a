// SPDX-License-Identifier: MIT
// A controller's buttons, stick and repeats as the windows see them, without a window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Keyboard.h"
#include "input/GamepadControl.h"

namespace stackle::test {
namespace {

// Records what reaches the windows, in order: "key 37", "shortcut Pause1", "default".
class RecordingWindows final : public PadWindows {
 public:
  PadFocus focus = PadFocus::MainWindow;
  std::vector<std::string> log;
  // Runs inside the next key press, as the key handler's message processing would.
  std::function<void()> duringKey;

  PadFocus Focus() override { return focus; }
  void KeyDown(std::uint16_t key) override {
    log.push_back("key " + std::to_string(key));
    if (auto inside = std::exchange(duringKey, nullptr)) inside();
  }
  void Shortcut(MenuItem item) override {
    log.push_back(item == MenuItem::Pause1     ? "shortcut Pause1"
                  : item == MenuItem::NewGame1 ? "shortcut NewGame1"
                                               : "shortcut other");
  }
  void PressDefaultButton() override { log.push_back("default"); }
};

PadEvent ButtonEvent(PadButton button, bool down, std::int32_t pad = 1) {
  PadEvent event;
  event.kind = PadEvent::Kind::Button;
  event.pad = pad;
  event.button = button;
  event.down = down;
  return event;
}

PadEvent AxisEvent(PadAxis axis, int value, std::int32_t pad = 1) {
  PadEvent event;
  event.kind = PadEvent::Kind::Axis;
  event.pad = pad;
  event.axis = axis;
  event.value = static_cast<std::int16_t>(value);
  return event;
}

PadEvent RemovedEvent(std::int32_t pad) {
  PadEvent event;
  event.kind = PadEvent::Kind::Removed;
  event.pad = pad;
  return event;
}

std::string KeyEntry(std::uint16_t key) { return "key " + std::to_string(key); }

class GamepadControlTest : public ::testing::Test {
 protected:
  void Press(PadButton button, std::uint32_t at = 0) { control.Handle({ButtonEvent(button, true)}, at); }
  void Release(PadButton button, std::uint32_t at = 0) { control.Handle({ButtonEvent(button, false)}, at); }
  void Stick(PadAxis axis, int value, std::uint32_t at = 0) { control.Handle({AxisEvent(axis, value)}, at); }
  // Runs the repeat timer as the event loop would, every millisecond up to `until`.
  void RunUntil(std::uint32_t from, std::uint32_t until) {
    for (std::uint32_t now = from; now <= until; ++now) {
      if (const auto due = control.NextRepeat(); due && *due <= now) control.Repeat(now);
    }
  }

  RecordingWindows windows;
  GamepadControl control{windows};
};

struct ButtonCase {
  PadButton button;
  const char* reaches;
};

TEST_F(GamepadControlTest, EachButtonReachesTheMainWindowOnceAsItsKeyOrShortcut) {
  const ButtonCase cases[] = {
      {PadButton::DpadLeft, "key 37"},
      {PadButton::DpadRight, "key 39"},
      {PadButton::DpadDown, "key 40"},
      {PadButton::DpadUp, "key 38"},
      {PadButton::A, "key 38"},
      {PadButton::B, "key 32"},
      {PadButton::X, "key 13"},
      {PadButton::Y, "key 67"},
      {PadButton::Start, "shortcut Pause1"},
      {PadButton::Back, "shortcut NewGame1"},
  };
  for (const ButtonCase& c : cases) {
    windows.log.clear();
    Press(c.button, 1000);
    Release(c.button, 1010);
    EXPECT_EQ(windows.log, std::vector<std::string>{c.reaches}) << static_cast<int>(c.button);
  }
}

TEST_F(GamepadControlTest, ScoreDialogsTakeOnlyAAndStartAsTheirDefaultButton) {
  windows.focus = PadFocus::ScoreDialog;
  for (PadButton button : {PadButton::DpadLeft, PadButton::DpadUp, PadButton::A, PadButton::B, PadButton::X,
                           PadButton::Y, PadButton::Start, PadButton::Back}) {
    Press(button);
    Release(button);
  }
  EXPECT_EQ(windows.log, (std::vector<std::string>{"default", "default"}));
}

TEST_F(GamepadControlTest, NothingArrivesWhileNoWindowOfTheProgramTakesInput) {
  windows.focus = PadFocus::Nothing;
  for (PadButton button : {PadButton::DpadLeft, PadButton::A, PadButton::B, PadButton::Start, PadButton::Back}) {
    Press(button);
    Release(button);
  }
  Stick(PadAxis::LeftX, -32768);
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(GamepadControlTest, HeldDirectionRepeatsAfterAQuarterSecondThirtyTimesASecond) {
  Press(PadButton::DpadLeft, 1000);
  RunUntil(1000, 1249);
  EXPECT_EQ(windows.log.size(), 1u) << "no repeat before 250 ms";
  RunUntil(1250, 1250);
  EXPECT_EQ(windows.log.size(), 2u);
  // One second of repeats after the first: 30 more.
  RunUntil(1251, 2249);
  EXPECT_EQ(windows.log.size(), 31u);
  Release(PadButton::DpadLeft, 2250);
  RunUntil(2250, 4000);
  EXPECT_EQ(windows.log.size(), 31u);
  EXPECT_FALSE(control.NextRepeat());
  for (const std::string& entry : windows.log) EXPECT_EQ(entry, KeyEntry(KeyLeft));
}

TEST_F(GamepadControlTest, TheDirectionPressedLastRepeatsAndOtherButtonsLeaveItRepeating) {
  Press(PadButton::DpadLeft, 0);
  Press(PadButton::DpadRight, 100);
  // Turning while the piece moves: A neither repeats nor stops the repeat.
  Press(PadButton::A, 200);
  Release(PadButton::A, 210);
  RunUntil(0, 350);
  EXPECT_EQ(windows.log,
            (std::vector<std::string>{KeyEntry(KeyLeft), KeyEntry(KeyRight), KeyEntry(KeyUp), KeyEntry(KeyRight)}));
  // Letting go of the earlier direction changes nothing; letting go of the repeating one ends it.
  Release(PadButton::DpadLeft, 351);
  EXPECT_TRUE(control.NextRepeat());
  Release(PadButton::DpadRight, 352);
  EXPECT_FALSE(control.NextRepeat());
}

TEST_F(GamepadControlTest, ARepeatThatComesLateIsOneRepeatNotACatchUp) {
  Press(PadButton::DpadDown, 0);
  control.Repeat(1000);
  EXPECT_EQ(windows.log.size(), 2u);
  ASSERT_TRUE(control.NextRepeat());
  EXPECT_GT(*control.NextRepeat(), 1000u);
  EXPECT_LE(*control.NextRepeat(), 1034u);
}

TEST_F(GamepadControlTest, RepeatsWhileAScoreDialogIsUpReachNothing) {
  Press(PadButton::DpadDown, 0);
  windows.focus = PadFocus::ScoreDialog;
  RunUntil(0, 600);
  EXPECT_EQ(windows.log, std::vector<std::string>{KeyEntry(KeyDown)});
}

TEST_F(GamepadControlTest, StickPushedPastHalfWayIsADirectionUntilBackWithinAQuarter) {
  Stick(PadAxis::LeftX, -10000, 0);  // not yet
  Stick(PadAxis::LeftX, -20000, 0);  // Left
  Stick(PadAxis::LeftX, -32768, 0);  // still the same press
  Stick(PadAxis::LeftX, -12000, 0);  // between the thresholds: still held
  RunUntil(0, 250);
  Stick(PadAxis::LeftX, -5000, 251);  // let go
  RunUntil(251, 1000);
  Stick(PadAxis::LeftY, -20000, 1001);  // up: turn
  Stick(PadAxis::LeftY, 20000, 1002);   // flicked down at once
  Stick(PadAxis::LeftX, 30000, 1003);   // right
  EXPECT_EQ(windows.log, (std::vector<std::string>{KeyEntry(KeyLeft), KeyEntry(KeyLeft), KeyEntry(KeyUp),
                                                   KeyEntry(KeyDown), KeyEntry(KeyRight)}));
}

TEST_F(GamepadControlTest, StickAndDpadAreHeldApart) {
  Press(PadButton::DpadLeft, 0);
  Stick(PadAxis::LeftX, -30000, 10);
  // The d-pad lets go; the stick, pressed last, goes on repeating.
  Release(PadButton::DpadLeft, 20);
  ASSERT_TRUE(control.NextRepeat());
  EXPECT_EQ(*control.NextRepeat(), 260u);
}

TEST_F(GamepadControlTest, ARemovedControllerStopsRepeatingAndDoesNothingElse) {
  control.Handle({ButtonEvent(PadButton::DpadRight, true, 7), AxisEvent(PadAxis::LeftX, -30000, 7),
                  ButtonEvent(PadButton::DpadLeft, true, 8)},
                 0);
  control.Handle({RemovedEvent(8)}, 10);
  EXPECT_FALSE(control.NextRepeat());
  EXPECT_EQ(windows.log.size(), 3u);
  // The stick of a controller connected again under the same number starts from the middle.
  control.Handle({AxisEvent(PadAxis::LeftX, -30000, 8)}, 20);
  EXPECT_EQ(windows.log.back(), KeyEntry(KeyLeft));
  EXPECT_EQ(windows.log.size(), 4u);
}

TEST_F(GamepadControlTest, AReportArrivingInsideAKeyPressIsCarriedOutThereAsAKeyPressWouldBe) {
  // The report comes while the key handler processes messages in Left's key press: its own key
  // press runs there, to its end, before Left's press goes on; the report taken with Left waits.
  windows.duringKey = [this] {
    Press(PadButton::Y);
    windows.log.push_back("Left's key press goes on");
  };
  control.Handle({ButtonEvent(PadButton::DpadLeft, true), ButtonEvent(PadButton::B, true)}, 0);
  EXPECT_EQ(windows.log, (std::vector<std::string>{KeyEntry(KeyLeft), KeyEntry(KeyC), "Left's key press goes on",
                                                   KeyEntry(KeySpace)}));
  // A repeat that falls due there runs there too, as a keyboard's repeated key would.
  windows.log.clear();
  windows.duringKey = [this] { control.Repeat(300); };
  Press(PadButton::X, 260);
  EXPECT_EQ(windows.log, (std::vector<std::string>{KeyEntry(KeyEnter), KeyEntry(KeyLeft)}));
}

}  // namespace
}  // namespace stackle::test
