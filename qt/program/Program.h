// SPDX-License-Identifier: MIT
// The program's windows, created in order at start-up, and how they show one another.
#pragma once

#include <memory>

#include "dialogs/HelpWindow.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "game/GameState.h"
#include "game/Seam.h"
#include "mainwindow/Unit1.h"

namespace stackle {

class Program final : public Forms {
 public:
  // Creates the main window (which shows itself), then the three dialogs, hidden. `audio` is
  // handed to the main window.
  Program(GameState& g, PendingAudio& audio);
  ~Program() override;

  void Show(FormId form) override;
  void Hide(FormId form) override;
  void ShowHelpContents(const std::string& helpFile) override;

  TMainWindow& MainWindow() { return *mainWindow_; }
  QWidget* Form(FormId form) const;

 private:
  std::unique_ptr<TMainWindow> mainWindow_;
  std::unique_ptr<TAboutBox> aboutBox_;
  std::unique_ptr<TSummery> summery_;
  std::unique_ptr<THighScores> highScores_;
  std::unique_ptr<HelpWindow> help_;
};

}  // namespace stackle
