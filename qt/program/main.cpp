// SPDX-License-Identifier: MIT
// The program's entry point: the splash screen while the windows are created, then the game.
#include <QApplication>
#include <QMessageBox>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "desktop/SessionEnd.h"
#include "desktop/SingleInstance.h"
#include "desktop/WindowActivation.h"
#include "dialogs/Unit5.h"
#include "game/GameState.h"
#include "mainwindow/QtUiThread.h"
#include "module/ModuleCheck.h"
#include "module/SoundModuleLoader.h"
#include "pads/ProgramPads.h"
#include "program/Program.h"
#include "program/StartupWarmup.h"
#include "scores/SettingsPlace.h"
#include "sound/SoundFont.h"
#include "sound/SoundServerProperties.h"
#include "system/ProgramFolders.h"
#include "system/SystemSources.h"
#include "widgets/DialogSupport.h"

namespace {

// With no session bus to talk to, the D-Bus library would fork a helper to start one for whichever
// thread asks first: the sound set-up and Qt's accessibility both ask, side by side, and a fork
// taken while another thread holds a lock can leave the helper, and with it the program, stuck
// before its first window. There is no bus to reach then anyway: the library is told so.
void NoSessionBusLaunch() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

// A second start on the same settings file brings the running program's window forward instead
// of opening a second one that would save over the first one's scores; nullopt when this start
// is the one to run.
std::optional<int> HandOver(stackle::SingleInstance& instance, const stackle::Activation& activation) {
  using namespace std::chrono_literals;
  if (instance.IsFirst()) return std::nullopt;
  if (instance.AskFirstToRaise(activation, 2s)) {
    // This start ends without running its event loop: what the session bus posted to it (the
    // object that turns the connection's delivery on, and its own deletion) runs now, or it would
    // be left behind at the exit.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
  }
  if (instance.IsFirst()) return std::nullopt;
  QMessageBox::critical(nullptr, QStringLiteral("Stackle"),
                        QStringLiteral("Stackle is already running with these settings, but it does not answer."));
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The program started again to check a module it has not loaded before: nothing else runs.
  if (const std::optional<int> status = stackle::RunModuleCheck(argc, argv)) return *status;
  // Before any thread starts: the signals that end a session only wake the user-interface thread.
  stackle::CatchEndSignals();
  NoSessionBusLaunch();
  stackle::SetSoundServerProperties();
  stackle::ReportMissingDisplay();
  // Qt's X11 plugin takes the startup id out of the environment as it connects: read it first.
  const stackle::Activation thisStart = stackle::ActivationOfThisStart();
  // Qt needs its application object before any window.
  QApplication app(argc, argv);
  std::optional<stackle::StartSignals> startSignals(std::in_place);
  // The desktop's menu entry, task bar and window switcher know the program by its app id: the
  // Wayland app id is the desktop file's name, and on X11 the application's name, read when the
  // first window is made, is the class of every window (WM_CLASS), which the entry names too.
  QApplication::setDesktopFileName(QStringLiteral(STACKLE_APP_ID));
  QApplication::setApplicationName(QStringLiteral(STACKLE_APP_ID));
  const std::string programFolder = stackle::FoldersOfProgram(stackle::RunningProgramFile()).files;
  // The settings file's folder holds the lock as well, so it must be there before anything else.
  const std::string settingsFile = stackle::SettingsFileFor(programFolder);
  stackle::MakeSettingsFolder(settingsFile);
  stackle::SingleInstance instance(settingsFile);
  if (const std::optional<int> status = HandOver(instance, thisStart)) return *status;
  stackle::GameState g;
  // From here on, beside the splash.
  std::optional<stackle::FontsAndImagesWarmup> warmup(std::in_place);

  std::optional<stackle::Program> program;
  std::optional<stackle::SoundModuleLoader> audio;
  {
    auto SplashScreen = std::make_unique<stackle::TSplashScreen>();
    SplashScreen->show();
    SplashScreen->raise();
    // The event loop is not running yet: paint now, before anything is loaded.
    SplashScreen->PaintAtOnce();
    // SDL alone is loaded now, beside the building of the windows, for the device checks, which
    // wait for it only if it is not there by then; the player comes after the main window's first
    // paint, and what is asked of it meanwhile is kept for it. Not earlier: loading libraries
    // beside Qt's own start slows both, as they share the loader and the process's page tables,
    // and the splash would come later.
    stackle::TakeFirstAnimationStep();
    audio.emplace(stackle::FindSoundFont(), stackle::PostToUiThread, stackle::RunningProgramFile());
    // The splash has no title bar: the windows that do get the icon, decoded after the splash is up.
    QApplication::setWindowIcon(stackle::ProgramIcon());
    program.emplace(g, *audio);
    SplashScreen->close();
  }
  warmup.reset();
  // A second way to press the game's keys; none without the sound module, which carries SDL.
  // Starting SDL's controller support takes this thread some milliseconds (its mapping database, a
  // scan of the devices; bench/README.md has the figure): it comes with the player, from the event
  // loop, as the main window has been painted by now.
  std::optional<stackle::ProgramPads> gamepads;
  audio->LoadPlayer([&] {
    if (auto pads = audio->StartGamepads()) gamepads.emplace(std::move(pads), *program);
  });
  instance.Serve(
      [&program](const stackle::Activation& activation) { stackle::BringForward(program->MainWindow(), activation); });
  startSignals.reset();
  std::optional<stackle::SessionEnd> sessionEnd(
      std::in_place, [&program] { program->MainWindow().close(); },
      [&program] { program->MainWindow().RunFormCloseOnce(); });
  const int status = QApplication::exec();
  // The close has saved by now. A compositor that is going away breaks the connection while the
  // windows are taken down, and that must not save through a main window half destroyed.
  sessionEnd.reset();
  gamepads.reset();
  program.reset();
  return stackle::SessionEnd::ExitCode(status);
}
