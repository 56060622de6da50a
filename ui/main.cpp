// SPDX-License-Identifier: MIT
// The program's entry point: the splash screen while the windows are created, then the game.
#include <QApplication>

#include <cstdlib>
#include <memory>
#include <optional>

#include "audio/SoundLibraryStart.h"
#include "game/GameState.h"
#include "game/SystemSources.h"
#include "scores/Startup.h"
#include "ui/DialogSupport.h"
#include "ui/Program.h"
#include "ui/Unit5.h"

namespace {

// The music file start-up will open: the one beside the program. Should the main window name
// another, it loads that one itself.
std::string StartupMusicFile() { return stackle::FolderOf(stackle::RunningProgramFile()) + "stackle.mid"; }

// With no session bus to talk to, the D-Bus library would fork a helper to start one for whichever
// thread asks first: the sound set-up and Qt's accessibility both ask, side by side, and a fork
// taken while another thread holds a lock can leave the helper, and with it the program, stuck
// before its first window. There is no bus to reach then anyway: the library is told so.
void NoSessionBusLaunch() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  NoSessionBusLaunch();
  // Qt needs its application object before any window.
  QApplication app(argc, argv);
  // The desktop's menu entry, task bar and window switcher know the program by this.
  QApplication::setDesktopFileName(QStringLiteral("stackle"));
  stackle::GameState g;

  std::optional<stackle::Program> program;
  {
    auto SplashScreen = std::make_unique<stackle::TSplashScreen>();
    SplashScreen->show();
    SplashScreen->raise();
    // The event loop is not running yet: paint now, before anything is loaded.
    SplashScreen->PaintAtOnce();
    // The splash has no title bar: the windows that do get the icon, decoded after the splash is up.
    QApplication::setWindowIcon(stackle::ProgramIcon());
    // Loading the sound library, opening the sound device and loading the SoundFont take longer
    // than building the windows: they begin now, beside the rest, and the start-up steps that need
    // them wait for them only if they are not ready by then. Not earlier: loading libraries beside
    // Qt's own start slows both, as they share the loader and the process's page tables, and the
    // splash would come later.
    stackle::SoundLibraryStart audio(stackle::kSoundFont, StartupMusicFile());
    QApplication::setApplicationName(QStringLiteral("Stackle"));
    program.emplace(g, audio);
    SplashScreen->close();
  }
  return QApplication::exec();
}
