// SPDX-License-Identifier: MIT
// Every way the program can be ended, brought to the main window's close: signals, the session
// manager's quit, and a display connection that breaks.
#include "desktop/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <utility>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "program/ErrorGuard.h"
#include "window/EndSignals.h"

namespace stackle {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The pipe from the signal handlers to the user-interface thread.
int signalPipe[2] = {-1, -1};
EndSignals endSignals;

// Ends the program as the signal's own action would, so that the parent sees what ended it;
// SIGQUIT's would dump a core. Safe in a signal handler.
[[noreturn]] void EndBy(int signal) {
  if (signal != SIGQUIT) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // In its own handler the signal is blocked until the handler returns.
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
  }
  ::_exit(128 + signal);
}

void WakeUserInterface(int signal) {
  const int saved = errno;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t nowMs = std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
  switch (endSignals.Arrived(signal, nowMs)) {
    case EndSignals::Action::EndNow: EndBy(signal);
    case EndSignals::Action::Wait: break;
    case EndSignals::Action::Wake: {
      const auto number = static_cast<unsigned char>(signal);
      // A full pipe already holds a signal to act on.
      [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &number, 1);
      break;
    }
  }
  errno = saved;
}

// At a session's end nobody may be there to answer a message box: a failed save is said on the
// error output, and the program goes on to its end.
void ReportOnErrorOutput() {
  SetErrorReporter([](const std::string& text) { std::fprintf(stderr, "Stackle: %s\n", text.c_str()); });
}

// Qt's own reports come through here: how it learns that the window system cannot be reached at
// start-up, or that the connection broke since, is what it prints just before it ends the program.
QtMessageHandler qtHandler = nullptr;
// The close's save while a SessionEnd lives; run once, when the display connection breaks. Qt's
// threads may say so while the user-interface thread takes the windows down: the lock keeps the
// save and its disarming apart.
std::mutex displayLostLock;
std::function<void()> saveWhenDisplayLost;

bool SaysDisplayMissing(const QString& text) {
  return text.startsWith(QLatin1String("could not connect to display")) ||
         text.startsWith(QLatin1String("Failed to create wl_display"));
}

// The display the program was to open, as the player set it.
std::string DisplayName(const QString& failure) {
  const bool wayland = failure.startsWith(QLatin1String("Failed to create wl_display"));
  const char* name = std::getenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  if (name != nullptr && *name != '\0') return name;
  return wayland ? "wayland-0" : "(DISPLAY is not set)";
}

// What stands in the way of a window system, from what Qt says while it looks for one; empty for
// anything else. A platform that QT_QPA_PLATFORM names but Qt does not have, or cannot start, is
// as good as a display that is not there.
std::string PlatformFailure(const QString& text) {
  if (SaysDisplayMissing(text)) return "cannot open display " + DisplayName(text);
  for (const char* start : {"Could not find the Qt platform plugin \"", "Could not load the Qt platform plugin \""}) {
    if (!text.startsWith(QLatin1String(start))) continue;
    const QString name = text.section(QLatin1Char('"'), 1, 1);
    return "cannot open display: no window system \"" + name.toStdString() + "\"";
  }
  return {};
}

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Until a window system is open, Qt's own words on the way to giving up (a hint about
  // reinstalling the program, then an abort with a core dump) become one line and status 1.
  if (QGuiApplication::platformName().isEmpty()) {
    static std::string failure;
    if (std::string reason = PlatformFailure(text); !reason.empty()) {
      if (failure.empty()) failure = std::move(reason);
      return;
    }
    if (!failure.empty()) {
      if (type == QtFatalMsg) {
        std::fprintf(stderr, "Stackle: %s\n", failure.c_str());
        std::_Exit(1);
      }
      return;
    }
  }
  if (text.contains(QLatin1String("connection broke"))) {
    {
      // Qt ends the program as soon as this is said, and on Wayland more than one of its threads
      // may say it: the first saves, and any other waits here until the save is done.
      const std::lock_guard lock(displayLostLock);
      if (saveWhenDisplayLost) std::exchange(saveWhenDisplayLost, nullptr)();
    }
    qtHandler(type, context, text);
    // What Qt ends it with then depends on its release: 1 for X11, and for Wayland 1 on Qt 6.4
    // but -1 (status 255) on 6.8. A broken connection ends the program with 1 on every release.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  qtHandler(type, context, text);
}

}  // namespace

void CatchEndSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their defaults
  struct sigaction action {};
  action.sa_handler = WakeUserInterface;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals) {
    struct sigaction previous {};
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

void ReportMissingDisplay() { qtHandler = qInstallMessageHandler(FilterQtMessages); }

StartSignals::StartSignals() {
  if (signalPipe[0] < 0) return;
  signals_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(signals_.get(), &QSocketNotifier::activated, [] {
    unsigned char number = 0;
    while (::read(signalPipe[0], &number, 1) == 1) {
    }
    const int first = endSignals.First();
    EndBy(first != 0 ? first : number);
  });
}

StartSignals::~StartSignals() = default;

SessionEnd::SessionEnd(std::function<void()> close, std::function<void()> save) : close_(std::move(close)) {
  {
    const std::lock_guard lock(displayLostLock);
    saveWhenDisplayLost = [save = std::move(save)] {
      ReportOnErrorOutput();
      save();
    };
  }
  if (signalPipe[0] >= 0) {
    signals_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(signals_.get(), &QSocketNotifier::activated, this, [this] { SignalArrived(); });
  }
  // The session manager asks each program to save before the session ends; this one has nothing
  // to ask the player, so it closes as Exit does. A quit that comes any other way closes too, and
  // no message box can be shown any more once the event loop is leaving.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
    ReportOnErrorOutput();
    close_();
  });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    ReportOnErrorOutput();
    close_();
  });
  // The session manager's order to end, and the system's, come as a quit of the application,
  // which closes the main window itself.
  qApp->installEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::Quit) ReportOnErrorOutput();
  return false;
}

SessionEnd::~SessionEnd() {
  const std::lock_guard lock(displayLostLock);
  saveWhenDisplayLost = nullptr;
}

void SessionEnd::SignalArrived() {
  unsigned char number = 0;
  while (::read(signalPipe[0], &number, 1) == 1) {
  }
  endSignals.Closing();
  ReportOnErrorOutput();
  close_();
  if (const int next = endSignals.Closed()) EndBy(next);
  // The close may have come while a message box of the player's own Exit was up, inside the
  // close already: every event loop is left, that one too.
  QCoreApplication::exit(0);
}

int SessionEnd::ExitCode(int qtStatus) {
  const int signal = endSignals.First();
  if (signal == 0) return qtStatus;
  // SIGQUIT's own action would dump a core over a program that has just closed cleanly.
  if (signal == SIGQUIT) return 128 + signal;
  EndBy(signal);
}

}  // namespace stackle
