// SPDX-License-Identifier: MIT
// The program's entry point: the splash screen while the windows are created, then the game.
#include <QApplication>

#include <memory>
#include <optional>

#include "game/GameState.h"
#include "ui/DialogSupport.h"
#include "ui/Program.h"
#include "ui/Unit5.h"

int main(int argc, char* argv[]) {
  // Qt needs its application object before any window; it stands first here.
  QApplication app(argc, argv);
  // The desktop's menu entry, task bar and window switcher know the program by these.
  QApplication::setDesktopFileName(QStringLiteral("stackle"));
  QApplication::setWindowIcon(stackle::ProgramIcon());
  stackle::GameState g;

  std::optional<stackle::Program> program;
  {
    auto SplashScreen = std::make_unique<stackle::TSplashScreen>();
    SplashScreen->show();
    SplashScreen->raise();
    // The event loop is not running yet: paint now, before anything is loaded.
    SplashScreen->repaint();
    QApplication::processEvents();
    QApplication::setApplicationName(QStringLiteral("Stackle"));
    program.emplace(g);
    SplashScreen->close();
  }
  return QApplication::exec();
}
