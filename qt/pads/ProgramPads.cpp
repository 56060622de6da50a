// SPDX-License-Identifier: MIT
// The game controllers playing the program's windows.
#include "pads/ProgramPads.h"

#include <QApplication>
#include <QPushButton>

namespace stackle {

PadFocus ProgramWindows::Focus() {
  const QWidget* active = QApplication::activeWindow();
  // An open menu takes the keys itself, as it does the keyboard's.
  if (active == nullptr || QApplication::activePopupWidget() != nullptr) return PadFocus::Nothing;
  // Being active is not enough: a disabled main window can still be the active one, and a press
  // then goes nowhere.
  if (active == &program_.MainWindow()) {
    return program_.MainWindow().isEnabled() ? PadFocus::MainWindow : PadFocus::Nothing;
  }
  // The active window is not null by now, so a form not yet created, for which Form gives null,
  // cannot match. The about box falls through to Nothing.
  if (active == program_.Form(FormId::Summery) || active == program_.Form(FormId::HighScores)) {
    return PadFocus::ScoreDialog;
  }
  return PadFocus::Nothing;
}

void ProgramWindows::KeyDown(std::uint16_t key) { program_.MainWindow().KeyPress(key); }

void ProgramWindows::Shortcut(MenuItem item) {
  // The lookup throws for an item that has no menu action.
  QAction* action = program_.MainWindow().Action(item);
  if (action->isEnabled()) action->trigger();
}

void ProgramWindows::PressDefaultButton() {
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr) return;
  for (QPushButton* button : active->findChildren<QPushButton*>()) {
    if (button->isDefault() && button->isEnabled() && button->isVisible()) {
      // The click's handler may hide the dialog, so the search ends with the first match.
      button->click();
      return;
    }
  }
}

}  // namespace stackle
