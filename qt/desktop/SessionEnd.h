// SPDX-License-Identifier: MIT
// Every way the program can be ended, brought to the main window's close: signals, the session
// manager's quit, and a display connection that breaks.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace stackle {

// Catches SIGTERM (logout, shutdown), SIGINT (Ctrl+C), SIGHUP (the terminal closed) and SIGQUIT.
// Their handlers only write the signal's number into a pipe, so they must be in place before any
// thread starts; SessionEnd reads the pipe on the user-interface thread. A second signal ends the
// program at once (core/window/EndSignals.h says when it waits for the save).
void CatchEndSignals();

// Prints "Stackle: cannot open display <name>" and ends the program with status 1 where the
// window system cannot be reached at start-up, instead of Qt's abort with a core dump and a hint
// about reinstalling. Set before the application object is made.
void ReportMissingDisplay();

// Until the main window is there to close, a signal that ends the session ends the start at once
// with that signal's status, whatever box is up: nothing has been played or changed yet. From the
// moment SessionEnd is made, it takes the signals up instead.
class StartSignals final {
 public:
  StartSignals();
  ~StartSignals();
  StartSignals(const StartSignals&) = delete;
  StartSignals& operator=(const StartSignals&) = delete;

 private:
  std::unique_ptr<QSocketNotifier> signals_;
};

class SessionEnd final : public QObject {
 public:
  // `close` closes the main window as its close command does. `save` runs the close's save alone,
  // for when no window can be closed any more; it is not run once this object is gone, so the
  // object must go before the main window does. At the session's end, however it comes, errors go
  // to the error output: nobody may be there to answer a message box.
  SessionEnd(std::function<void()> close, std::function<void()> save);
  ~SessionEnd() override;

  // The status the program ends with: Qt's own, or, when a signal ended the session, that
  // signal's (raised again once the close is done, so the parent sees what ended it).
  static int ExitCode(int qtStatus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SignalArrived();

  std::function<void()> close_;
  std::unique_ptr<QSocketNotifier> signals_;
};

}  // namespace stackle
