// SPDX-License-Identifier: MIT
// A game played with a controller alone, an SDL virtual one, through the sound library's SDL, and
// where a made-up controller's presses go.
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "pads/ProgramPads.h"
#include "tests/qt/ShellFixture.h"
#include "tests/support/FakeGamepads.h"
#include "tests/support/VirtualPad.h"

namespace stackle::test {
namespace {

// The controllers of the sound module, played by an SDL virtual controller.
class GamepadShellTest : public ShellTest {
 protected:
  GamepadShellTest() : pad_(std::make_unique<VirtualPad>()), pads_(audio().StartGamepads(), program()) {}

  // A virtual controller has no device file to wake the program: the test reads it as the wake
  // would, and delivers the messages the reports became.
  void Set(SDL_GameControllerButton button, bool down) {
    pad_->Set(button, down);
    ReadControllers();
  }
  void ReadControllers() {
    pads_.ReadControllers();
    QCoreApplication::sendPostedEvents();
  }
  void Press(SDL_GameControllerButton button) {
    Set(button, true);
    Set(button, false);
  }
  void Replug() {
    pad_->Unplug();
    ReadControllers();
    pad_ = std::make_unique<VirtualPad>();
    ReadControllers();
  }

 private:
  std::unique_ptr<VirtualPad> pad_;
  ProgramPads pads_;
};

// Where a press goes is the shell's alone: a made-up controller shows it without SDL.
class FakePadShellTest : public ShellTest {
 protected:
  FakePadShellTest() : pads_(std::unique_ptr<Gamepads>(fake_), program()) {}

  void Press(PadButton button) {
    fake_->Button(button, true);
    fake_->Button(button, false);
    pads_.ReadControllers();
    QCoreApplication::sendPostedEvents();
  }

 private:
  FakeGamepads* fake_ = new FakeGamepads;
  ProgramPads pads_;
};

TEST_F(GamepadShellTest, AGameFromNewGameToTheHighScoresWithTheControllerAlone) {
  // A result of 0 earns the last place.
  g.EasyScores[9] = {"Nobody", -1};
  g.PlayerName = "Pad Player";
  Press(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_TRUE(main().Action(MenuItem::Pause1)->isEnabled()) << "Back is New Game";
  const int left = LeftmostFallingColumn();
  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(LeftmostFallingColumn(), left - 1) << "one press, one column";
  for (int drop = 0; drop < 100 && g.GameOver == 0; ++drop) Press(SDL_CONTROLLER_BUTTON_B);
  ASSERT_EQ(g.GameOver, 1);
  ASSERT_TRUE(Summary()->isVisible());
  ASSERT_TRUE(WaitActive(Summary()));

  // The dialog takes only its default button; Back's New Game would be disabled anyway.
  for (auto button : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_BACK,
                      SDL_CONTROLLER_BUTTON_DPAD_LEFT}) {
    Press(button);
  }
  EXPECT_TRUE(Summary()->isVisible());
  EXPECT_FALSE(main().isEnabled());

  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(Summary()->isVisible());
  ASSERT_TRUE(Scores()->isVisible());
  EXPECT_EQ(g.EasyScores[9].Name, "Pad Player");
  ASSERT_TRUE(WaitActive(Scores()));
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Scores()->isVisible());
  EXPECT_TRUE(main().isEnabled());
  // And the next game.
  ASSERT_TRUE(WaitActive(&main()));
  Press(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(g.GameOver, 0);
}

TEST_F(FakePadShellTest, StartPausesAndResumesAsEscDoes) {
  Press(PadButton::Start);
  EXPECT_EQ(g.Paused, 0) << "Pause is disabled without a game";
  Press(PadButton::Back);
  Press(PadButton::Start);
  EXPECT_EQ(g.Paused, 1);
  EXPECT_TRUE(main().PausePanel->isVisible());
  Press(PadButton::Start);
  EXPECT_EQ(g.Paused, 0);
  // Back during a game: New Game is disabled, and nothing reaches the key handler.
  MakeStepOverdue();
  const auto before = g.FallingCells;
  Press(PadButton::Back);
  EXPECT_EQ(g.FallingCells, before);
}

TEST_F(FakePadShellTest, NothingArrivesWhileAnotherWindowIsActive) {
  Press(PadButton::Back);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(WaitActive(&other));
  MakeStepOverdue();
  const auto before = g.FallingCells;
  for (auto button : {PadButton::DpadLeft, PadButton::Y, PadButton::Start}) {
    Press(button);
  }
  EXPECT_EQ(g.FallingCells, before);
  EXPECT_EQ(g.Paused, 0);
}

TEST_F(FakePadShellTest, NothingArrivesWhileAMenuIsOpen) {
  Press(PadButton::Back);
  QMenu* game = main().menuBar()->actions().at(0)->menu();
  game->popup(main().mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitFor([game] { return QApplication::activePopupWidget() == game; }, 2000));
  MakeStepOverdue();
  const auto before = g.FallingCells;
  Press(PadButton::DpadLeft);
  Press(PadButton::Start);
  EXPECT_EQ(g.FallingCells, before);
  EXPECT_EQ(g.Paused, 0);
  game->close();
}

TEST_F(GamepadShellTest, AHeldDirectionRepeatsUntilThePieceMeetsTheWall) {
  Press(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_GT(LeftmostFallingColumn(), 2);
  Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  // The first repeat after 250 ms, then 30 a second: the wall is at most nine columns away.
  EXPECT_TRUE(QTest::qWaitFor([this] { return LeftmostFallingColumn() == 1; }, 2000));
  Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
}

TEST_F(GamepadShellTest, AControllerUnpluggedAndPluggedInDuringAGameGoesOnPlaying) {
  Press(SDL_CONTROLLER_BUTTON_BACK);
  Replug();
  EXPECT_EQ(g.Paused, 0) << "a removal does nothing else";
  EXPECT_EQ(g.GameOver, 0);
  const int left = LeftmostFallingColumn();
  Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(LeftmostFallingColumn(), left + 1);
}

}  // namespace
}  // namespace stackle::test
