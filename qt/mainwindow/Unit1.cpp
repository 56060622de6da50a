// SPDX-License-Identifier: MIT
// The main window: the pit, the preview, the menus and the status bar, and the platform the
// game's rules run on.
#include "mainwindow/Unit1.h"

#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QWindow>

#include "game/GameControl.h"
#include "game/Gravity.h"
#include "game/Keyboard.h"
#include "game/Levels.h"
#include "game/PitDrawing.h"
#include "mainwindow/KeyCodes.h"
#include "mainwindow/QtUiThread.h"
#include "pictures/Pictures.h"
#include "program/ErrorGuard.h"
#include "scores/Difficulty.h"
#include "sound/AudioStartup.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "widgets/DialogSupport.h"
#include "window/HelpAbout.h"
#include "window/Pause.h"
#include "window/Startup.h"

namespace stackle {
namespace {

constexpr int kClientWidth = 280;
constexpr int kClientHeight = 366;

// The client area: its own paint is the window's paint handler. Its children are opaque, so a
// child that changes never repaints it.
class ClientArea final : public QWidget {
 public:
  ClientArea(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    paint_(painter);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

}  // namespace

TMainWindow::TMainWindow(GameState& g, Forms& forms, PendingAudio& audio) : g_(g), forms_(forms) {
  timer1Clock_.Attach(Timer1);
  levelTimerClock_.Attach(LevelTimer);
  Timer1.OnTimer([this] { Timer1Timer(); });
  LevelTimer.OnTimer([this] { LevelTimerTimer(); });

  setWindowTitle(QStringLiteral("Stackle"));
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(StackleFont());
  // Key preview: the window takes every key press itself; none of its parts takes the focus.
  setFocusPolicy(Qt::StrongFocus);

  BuildComponents();
  BuildMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The window system's window is made now, while the sound module loads beside, rather than when
  // the window is shown, after the start-up steps.
  winId();
  // Laid out now rather than when shown: laying out measures the menus' text, and the first text
  // measured reads the system's whole font configuration (bench/README.md has the time it takes).
  // Here that overlaps the loading of the sound module, which the sound back end waits for.
  ensurePolished();
  layout()->activate();

  audio_ = audio.Backend(
      QtUiThread(), [this](NotifyValue value) { MidiPlayerNotify(value); },
      // Found on a thread of the player's own: reported as a handler's error.
      [](const std::string& text) { ReportError(text); });
  seam_.emplace(Seam{Timer1, LevelTimer, *PaintBox1, *preview, *GameOverPanel, *PausePanel, *previewpanel, *StatusBar,
                     *this, *this, *this, audio_->Sound(), *this, ticks_, random_});
  focusCheck_.setSingleShot(true);
  connect(&focusCheck_, &QTimer::timeout, this, [this] { ProgramFocusChanged(); });
  Guarded([this] { FormCreate(); });
}

void TMainWindow::BuildComponents() {
  auto* client = new ClientArea(this, [this](QPainter& painter) { FormPaint(painter); });
  setCentralWidget(client);

  StatusBar = new StatusPanels(client, QRect(0, 347, 280, 19));
  Panel1 = new BevelPanel(client, QRect(56, 9, 177, 337), {Qt::black, BevelStyle::Lowered, BevelStyle::None, 7});
  PaintBox1 = new PitCanvas(Panel1, QRect(9, 10, 160, 321), bitmaps_, kHighlightColour);
  GameOverPanel =
      new BevelPanel(Panel1, QRect(6, 136, 165, 66), {kFaceColour, BevelStyle::Raised, BevelStyle::Lowered, 1});
  GameOverPanel->SetPicture(QImage(pictures::kLogo), QRect(1, 2, 161, 62));
  PausePanel = new BevelPanel(Panel1, QRect(7, 51, 163, 73), {kFaceColour, BevelStyle::Raised, BevelStyle::Lowered, 1});
  PausePanel->SetPicture(QImage(pictures::kPausedLogo), QRect(2, 2, 158, 69));
  PausePanel->hide();
  // The preview's frame is a raised bevel filling the black panel.
  previewpanel =
      new BevelPanel(client, QRect(240, 112, 33, 57), {Qt::black, BevelStyle::Raised, BevelStyle::Lowered, 1});
  preview = new PreviewCanvas(previewpanel, QRect(6, 8, 21, 41));
  previewpanel->hide();
}

QAction* TMainWindow::AddItem(QMenu* menu, MenuItem item, const QString& caption, void (TMainWindow::*handler)()) {
  QAction* action = menu->addAction(caption);
  actions_[item] = action;
  connect(action, &QAction::triggered, this, [this, action, handler] {
    // The handlers set check marks themselves: undo the mark Qt has just toggled.
    if (action->isCheckable()) {
      const QSignalBlocker block(action);
      action->setChecked(!action->isChecked());
    }
    if (handler != nullptr) Guarded([this, handler] { (this->*handler)(); });
  });
  return action;
}

void TMainWindow::BuildMenus() {
  QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
  AddItem(game, MenuItem::NewGame1, QStringLiteral("&New Game"), &TMainWindow::NewGame1Click)->setShortcut(Qt::Key_F2);
  AddItem(game, MenuItem::Pause1, QStringLiteral("&Pause"), &TMainWindow::Pause1Click)->setShortcut(Qt::Key_Escape);
  AddItem(game, MenuItem::StopGame1, QStringLiteral("&Stop Game"), &TMainWindow::StopGame1Click);
  game->addSeparator();
  AddItem(game, MenuItem::HighScores1, QStringLiteral("&High Scores"), &TMainWindow::HighScores1Click);
  game->addSeparator();
  AddItem(game, MenuItem::Exit1, QStringLiteral("E&xit"), &TMainWindow::Exit1Click);

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  mnuDifficulty = options->addMenu(QStringLiteral("Difficulty"));
  actions_[MenuItem::mnuDifficulty] = mnuDifficulty->menuAction();
  AddItem(mnuDifficulty, MenuItem::Easy, QStringLiteral("Easy"), &TMainWindow::EasyClick);
  AddItem(mnuDifficulty, MenuItem::Medium, QStringLiteral("Medium"), &TMainWindow::MediumClick);
  AddItem(mnuDifficulty, MenuItem::Hard, QStringLiteral("Hard"), &TMainWindow::HardClick);
  AddItem(options, MenuItem::PiecePreview, QStringLiteral("Piece Preview"), &TMainWindow::PiecePreviewClick);
  AddItem(options, MenuItem::mnuSound, QStringLiteral("Sound"), &TMainWindow::mnuSoundClick);
  AddItem(options, MenuItem::mnuMusic, QStringLiteral("Music"), &TMainWindow::mnuMusicClick);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  AddItem(help, MenuItem::About1, QStringLiteral("&About"), &TMainWindow::About1Click);
  AddItem(help, MenuItem::HowtoPlay1, QStringLiteral("&How to Play"), &TMainWindow::HowtoPlay1Click);

  for (MenuItem item : {MenuItem::Easy, MenuItem::Medium, MenuItem::Hard, MenuItem::PiecePreview, MenuItem::mnuSound,
                        MenuItem::mnuMusic}) {
    actions_[item]->setCheckable(true);
  }
  actions_[MenuItem::Pause1]->setEnabled(false);
  actions_[MenuItem::StopGame1]->setEnabled(false);
}

void TMainWindow::SetEnabled(MenuItem item, bool enabled) { actions_.at(item)->setEnabled(enabled); }

void TMainWindow::SetChecked(MenuItem item, bool checked) {
  const QSignalBlocker block(actions_.at(item));
  actions_.at(item)->setChecked(checked);
}

void TMainWindow::SetInputEnabled(bool enabled) {
  setEnabled(enabled);
  if (enabled) {
    activateWindow();
    setFocus();
  }
}

// The client area with everything on it; the menu bar needs no repaint.
void TMainWindow::Repaint() { centralWidget()->repaint(); }

void TMainWindow::DrawBackdrop() {
  if (painter_ != nullptr && !bitmaps_.Backdrop().isNull()) painter_->drawImage(0, 0, bitmaps_.Backdrop());
}

void TMainWindow::ShowSummary() { forms_.Show(FormId::Summery); }

void TMainWindow::ProcessMessages() { QCoreApplication::processEvents(); }

void TMainWindow::BindFocusEvents() {
  if (focusBound_) return;
  focusBound_ = true;
  // A short wait lets a focus change between two of the program's own windows settle, so that
  // only losing the focus to another program counts.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { focusCheck_.start(100); });
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) { FocusWindowChanged(window); });
}

std::string TMainWindow::ProgramFile() { return RunningProgramFile(); }

void TMainWindow::ProgramFocusChanged() {
  const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
  if (active == programActive_) return;
  programActive_ = active;
  if (active) {
    Guarded([this] { AppOnActivate(); });
  } else {
    Guarded([this] { FormDeactivate(); });
  }
}

void TMainWindow::FocusWindowChanged(QWindow* window) {
  // The main window becomes the active one of the program: on its first show, or coming back
  // from one of the program's own dialogs (coming back from another program is AppOnActivate).
  if (window != nullptr && window == windowHandle() && (previousFocusWindow_ != nullptr || !activated_)) {
    activated_ = true;
    Guarded([this] { FormActivate(); });
  }
  previousFocusWindow_ = window;
}

bool TMainWindow::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Alt among them: taken as a key, opening a menu after a lost game would draw that game's
    // last piece beside the menu, and during a game could let the piece fall a row.
    if (!BelongsToMenu(key)) KeyPress(KeyCodeOf(key));
    return true;
  }
  return QMainWindow::event(event);
}

void TMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  PlaceOnScreen(this, size());
  setFocus();
  Guarded([this] { FormShow(); });
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  RunFormCloseOnce();
  event->accept();
  QCoreApplication::quit();
}

void TMainWindow::RunFormCloseOnce() {
  if (std::exchange(closed_, true)) return;
  Guarded([this] { FormClose(); });
}

void TMainWindow::KeyPress(std::uint16_t code) {
  Guarded([this, code] { FormKeyDown(code); });
}

void TMainWindow::FormCreate() {
  // A player that comes after start-up may find fewer devices than its checks were told of.
  audio_->OnLowerCounts([this](int waveDevices, int midiDevices) {
    Guarded([&] { CorrectDeviceChecks(g_, seam(), audio_->Audio(), waveDevices, midiDevices); });
  });
  stackle::FormCreate(g_, seam(), *this, bitmaps_, audio_->Audio());
}
void TMainWindow::FormShow() { stackle::FormShow(g_, seam()); }
void TMainWindow::FormActivate() { stackle::FormActivate(g_, seam()); }

void TMainWindow::FormPaint(QPainter& painter) {
  painter_ = &painter;
  Guarded([this] { stackle::FormPaint(seam()); });
  painter_ = nullptr;
}

void TMainWindow::FormKeyDown(std::uint16_t key) { stackle::FormKeyDown(g_, seam(), key); }
void TMainWindow::FormClose() { stackle::FormClose(g_); }
void TMainWindow::FormDeactivate() { stackle::FormDeactivate(g_, seam()); }
void TMainWindow::AppOnActivate() { stackle::AppOnActivate(g_, seam()); }
void TMainWindow::MidiPlayerNotify(NotifyValue value) {
  Guarded([this, value] { stackle::MidiPlayerNotify(audio_->Audio(), value); });
}
void TMainWindow::Timer1Timer() {
  Guarded([this] { stackle::Timer1Timer(g_, seam()); });
}
void TMainWindow::LevelTimerTimer() {
  Guarded([this] { LevelUp(g_, seam()); });
}
void TMainWindow::NewGame1Click() { stackle::NewGame1Click(g_, seam()); }
void TMainWindow::Pause1Click() { stackle::Pause1Click(g_, seam()); }
void TMainWindow::StopGame1Click() { stackle::StopGame1Click(g_, seam()); }
void TMainWindow::HighScores1Click() { forms_.Show(FormId::HighScores); }
void TMainWindow::Exit1Click() { close(); }
void TMainWindow::EasyClick() { stackle::EasyClick(g_, seam()); }
void TMainWindow::MediumClick() { stackle::MediumClick(g_, seam()); }
void TMainWindow::HardClick() { stackle::HardClick(g_, seam()); }
void TMainWindow::PiecePreviewClick() { stackle::PiecePreviewClick(g_, seam()); }
void TMainWindow::mnuSoundClick() { stackle::mnuSoundClick(g_, seam(), audio_->Audio()); }
void TMainWindow::mnuMusicClick() { stackle::mnuMusicClick(g_, seam(), audio_->Audio()); }
void TMainWindow::About1Click() { stackle::About1Click(seam(), forms_); }
void TMainWindow::HowtoPlay1Click() { stackle::HowtoPlay1Click(g_, forms_); }

}  // namespace stackle
