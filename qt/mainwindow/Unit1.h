// SPDX-License-Identifier: MIT
// The main window: the pit, the preview, the menus and the status bar, and the platform the
// game's rules run on.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include "game/GameState.h"
#include "game/Seam.h"
#include "game/Timer.h"
#include "mainwindow/CellBitmaps.h"
#include "mainwindow/PitCanvas.h"
#include "mainwindow/PreviewCanvas.h"
#include "mainwindow/QtTimerClock.h"
#include "mainwindow/StatusPanels.h"
#include "module/SoundModule.h"
#include "system/SystemSources.h"
#include "widgets/BevelPanel.h"

namespace stackle {

class TMainWindow final : public QMainWindow,
                          public Menus,
                          public MainWindow,
                          public Dialogs,
                          public MessagePump,
                          public Application {
 public:
  // `audio`: the sound module and device whose loading the program began at its start.
  TMainWindow(GameState& g, Forms& forms, PendingAudio& audio);

  const Seam& seam() const { return *seam_; }
  const CellBitmaps& Bitmaps() const { return bitmaps_; }
  QAction* Action(MenuItem item) const { return actions_.at(item); }
  // The client area, below the menu bar.
  QWidget* Client() const { return centralWidget(); }
  // The close's save, the first time only: every way the program ends comes here, and some
  // come more than one way (a signal's close, then the quit that follows it).
  void RunFormCloseOnce();
  // A key of the key table pressed, on the keyboard or on a game controller: the key handler.
  void KeyPress(std::uint16_t code);

  // Menus
  void SetEnabled(MenuItem item, bool enabled) override;
  void SetChecked(MenuItem item, bool checked) override;
  // MainWindow
  void SetInputEnabled(bool enabled) override;
  void Repaint() override;
  void DrawBackdrop() override;
  // Dialogs
  void ShowSummary() override;
  // MessagePump
  void ProcessMessages() override;
  // Application
  void BindFocusEvents() override;
  std::string ProgramFile() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildComponents();
  void BuildMenus();
  QAction* AddItem(QMenu* menu, MenuItem item, const QString& caption, void (TMainWindow::*handler)());
  void ProgramFocusChanged();
  void FocusWindowChanged(QWindow* window);

  // Handlers, named after their component and event.
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormPaint(QPainter& painter);
  void FormKeyDown(std::uint16_t key);
  void FormClose();
  void FormDeactivate();
  void AppOnActivate();
  void MidiPlayerNotify(NotifyValue value);
  void Timer1Timer();
  void LevelTimerTimer();
  void NewGame1Click();
  void Pause1Click();
  void StopGame1Click();
  void HighScores1Click();
  void Exit1Click();
  void EasyClick();
  void MediumClick();
  void HardClick();
  void PiecePreviewClick();
  void mnuSoundClick();
  void mnuMusicClick();
  void About1Click();
  void HowtoPlay1Click();

  GameState& g_;
  Forms& forms_;

  QtTimerClock timer1Clock_;
  QtTimerClock levelTimerClock_;

 public:
  Timer Timer1{timer1Clock_, 1000};
  Timer LevelTimer{levelTimerClock_, 60000};
  BevelPanel* Panel1 = nullptr;
  PitCanvas* PaintBox1 = nullptr;
  BevelPanel* GameOverPanel = nullptr;
  BevelPanel* PausePanel = nullptr;
  BevelPanel* previewpanel = nullptr;
  PreviewCanvas* preview = nullptr;
  StatusPanels* StatusBar = nullptr;
  QMenu* mnuDifficulty = nullptr;

 private:
  CellBitmaps bitmaps_;
  // The sound effects and MidiPlayer, the music's sequencer.
  std::unique_ptr<AudioBackend> audio_;
  SteadyTickCounter ticks_;
  TimeSeededRandom random_;
  std::optional<Seam> seam_;
  std::map<MenuItem, QAction*> actions_;
  QPainter* painter_ = nullptr;  // while the client area paints

  QTimer focusCheck_;
  bool focusBound_ = false;
  bool programActive_ = true;
  bool shown_ = false;
  bool activated_ = false;
  bool closed_ = false;
  QWindow* previousFocusWindow_ = nullptr;
};

}  // namespace stackle
