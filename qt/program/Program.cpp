// SPDX-License-Identifier: MIT
// The program's windows, created in order at start-up, and how they show one another.
#include "program/Program.h"

#include "widgets/DialogSupport.h"
#include "widgets/ExposedPaint.h"

namespace stackle {

Program::Program(GameState& g, PendingAudio& audio) {
  mainWindow_ = std::make_unique<TMainWindow>(g, *this, audio);
  // The main window is visible from its creation on. It comes over the splash painted, not as an
  // empty frame until the event loop runs.
  mainWindow_->show();
  PaintWhenExposed(*mainWindow_);
  aboutBox_ = std::make_unique<TAboutBox>(mainWindow_->seam(), *this);
  summery_ = std::make_unique<TSummery>(g, mainWindow_->seam(), *this);
  highScores_ = std::make_unique<THighScores>(g, mainWindow_->seam(), *this, mainWindow_->Bitmaps().Backdrop());
  for (FormId form : {FormId::AboutBox, FormId::Summery, FormId::HighScores}) KeepAbove(Form(form), mainWindow_.get());
}

Program::~Program() = default;

QWidget* Program::Form(FormId form) const {
  switch (form) {
    case FormId::AboutBox: return aboutBox_.get();
    case FormId::Summery: return summery_.get();
    case FormId::HighScores: return highScores_.get();
  }
  return nullptr;
}

void Program::Show(FormId form) {
  QWidget* window = Form(form);
  if (window == nullptr) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void Program::Hide(FormId form) {
  QWidget* window = Form(form);
  if (window == nullptr) return;
  window->hide();
  // With nothing focused after the hide the program would count as inactive, and a running game
  // would pause; the main window takes the focus back at once.
  if (mainWindow_->isEnabled()) mainWindow_->activateWindow();
}

void Program::ShowHelpContents(const std::string& helpFile) {
  if (!help_) help_ = std::make_unique<HelpWindow>();
  help_->ShowContents(helpFile);
}

}  // namespace stackle
