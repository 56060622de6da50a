// SPDX-License-Identifier: MIT
// One program per settings file: a later start hands over to the program already running.
#include "desktop/SingleInstance.h"

#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <thread>

#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include "desktop/DesktopApplication.h"
#include "system/ProgramFolders.h"

namespace stackle {
namespace {

constexpr char kRaised = 'R';
// What a later start sends: its tokens, one "key=value" line each; then it closes its side. Ours
// sends a few hundred bytes at once: a caller that sends more, or takes longer, or has more
// connections open at a time, is not one of ours, and is dropped unanswered.
constexpr std::size_t kRequestLimit = 4096;
constexpr int kRequestWaitMs = 500;
constexpr std::size_t kCallersPerPeer = 2;
constexpr std::size_t kCallersAtOnce = 32;

// The socket's address: its name in the abstract namespace, which needs no folder to be written
// and vanishes with the program.
socklen_t AddressOf(const std::string& name, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Anyone on the machine may take a name in the abstract namespace: only a program of the same
// user counts, at either end.
bool PeerIsSameUser(int socket, pid_t* pid = nullptr) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) return false;
  if (pid != nullptr) *pid = peer.pid;
  return true;
}

std::string RandomName() {
  unsigned char bytes[16];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = "stackle-";
  for (const unsigned char b : bytes) {
    name += kHex[b >> 4];
    name += kHex[b & 15];
  }
  return name;
}

// The value of `key` in "key=value" lines; empty when missing.
std::string Field(const std::string& lines, const std::string& key) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  }
  return {};
}

std::string RequestOf(const Activation& activation) {
  return "activation-token=" + activation.activationToken + "\ndesktop-startup-id=" + activation.startupId + "\n";
}

std::chrono::milliseconds Left(std::chrono::steady_clock::time_point deadline) {
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
}

Activation ActivationOf(const std::string& request) {
  return {Field(request, "activation-token"), Field(request, "desktop-startup-id")};
}

}  // namespace

SingleInstance::SingleInstance(const std::string& settingsFile) : lock_(settingsFile) {
  // Listening from now on: a later start that comes before the window is up waits in the queue.
  if (lock_.outcome() == SettingsLock::Outcome::Held) Listen();
}

SingleInstance::~SingleInstance() {
  notifier_.reset();
  desktop_.reset();
}

void SingleInstance::Listen() {
  socketName_ = RandomName();
  // A lock folder or pipe holds no text: the lock itself names the socket then.
  if (socketName_.empty() || !lock_.Publish("socket=" + socketName_ + "\n"))
    socketName_ = "stackle-" + lock_.Identity();
  listener_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_un address;
  const socklen_t length = AddressOf(socketName_, address);
  if (listener_.get() >= 0 && (::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
                               ::listen(listener_.get(), 8) != 0)) {
    listener_.reset();
  }
}

void SingleInstance::Serve(std::function<void(const Activation&)> raise) {
  raise_ = std::move(raise);
  desktop_ = std::make_unique<DesktopApplication>([this](const Activation& activation) { Raise(activation); });
  if (lock_.outcome() == SettingsLock::Outcome::Held) {
    Publish("socket=" + socketName_ + "\n" + (desktop_->Address().empty() ? "" : "bus=" + desktop_->Address() + "\n"));
    // A change in the lock's folder may be the lock removed or replaced, which a later start would
    // take and run beside this program: the claim is put back as soon as the folder says so.
    const std::string folder = FolderOf(lock_.Path());
    lockWatch_ = std::make_unique<QFileSystemWatcher>();
    lockWatch_->addPath(QString::fromStdString(folder.empty() ? "." : folder));
    lockWatch_->addPath(QString::fromStdString(lock_.Path()));
    QObject::connect(lockWatch_.get(), &QFileSystemWatcher::directoryChanged, [this] { KeepLock(); });
    QObject::connect(lockWatch_.get(), &QFileSystemWatcher::fileChanged, [this] { KeepLock(); });
    KeepLock();
  }
  if (listener_.get() < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Answer(); });
  // Starts that came during start-up are waiting already.
  Answer();
}

void SingleInstance::Publish(const std::string& text) {
  published_ = text;
  lock_.Publish(text);
}

void SingleInstance::KeepLock() {
  if (!lock_.StillHeld()) {
    lock_.Reclaim();
    lock_.Publish(published_);
  } else if (lock_.Published() != published_) {
    // Written over or emptied: later starts would find no way to this program.
    lock_.Publish(published_);
  }
  // A file that was replaced or removed is no longer watched under its name.
  const QString lockPath = QString::fromStdString(lock_.Path());
  if (!lockWatch_->files().contains(lockPath)) lockWatch_->addPath(lockPath);
}

void SingleInstance::Raise(const Activation& activation) {
  if (raise_) raise_(activation);
}

void SingleInstance::Answer() {
  for (;;) {
    UniqueFd socket(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (socket.get() < 0) return;
    pid_t pid = 0;
    if (!PeerIsSameUser(socket.get(), &pid) || callers_.size() >= kCallersAtOnce ||
        std::ranges::count(callers_, pid, &Caller::pid) >= static_cast<std::ptrdiff_t>(kCallersPerPeer)) {
      continue;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestWaitMs);
    auto caller = callers_.insert(callers_.end(), Caller{std::move(socket), pid, {}, deadline, nullptr});
    caller->notifier = std::make_unique<QSocketNotifier>(caller->socket.get(), QSocketNotifier::Read);
    QObject::connect(caller->notifier.get(), &QSocketNotifier::activated, [this, caller] { Read(caller); });
    if (!lateCallers_) {
      lateCallers_ = std::make_unique<QTimer>();
      lateCallers_->setInterval(kRequestWaitMs / 5);
      QObject::connect(lateCallers_.get(), &QTimer::timeout, [this] { DropLateCallers(); });
    }
    lateCallers_->start();
    // What it sent before it was accepted is there to read already.
    Read(caller);
  }
}

void SingleInstance::Read(std::list<Caller>::iterator caller) {
  char buffer[512];
  ssize_t length = 0;
  for (;;) {
    length = ::recv(caller->socket.get(), buffer, sizeof buffer, 0);
    if (length > 0) {
      caller->request.append(buffer, static_cast<std::size_t>(length));
      if (caller->request.size() <= kRequestLimit) continue;
    } else if (length < 0 && errno == EINTR) {
      continue;
    } else if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    }
    break;
  }
  // The whole request (the caller closed its side), or one that is too long or broken off.
  std::list<Caller> done;
  done.splice(done.end(), callers_, caller);
  Caller& finished = done.front();
  finished.notifier.reset();
  if (length == 0) {
    Raise(ActivationOf(finished.request));
    [[maybe_unused]] const ssize_t sent = ::send(finished.socket.get(), &kRaised, 1, MSG_NOSIGNAL);
  }
}

void SingleInstance::DropLateCallers() {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(callers_, [now](const Caller& caller) { return caller.deadline <= now; });
  if (callers_.empty()) lateCallers_->stop();
}

bool SingleInstance::AskFirstToRaise(const Activation& activation, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (Left(deadline).count() > 0) {
    const std::string published = lock_.Published();
    if (const std::string bus = Field(published, "bus"); !bus.empty()) {
      const BusAnswer answer = ActivateOverBus(bus, activation, Left(deadline));
      if (answer == BusAnswer::Raised) return true;
      if (answer == BusAnswer::NoAnswer) break;
    }
    // A lock from before the program wrote where it listens: the name the lock gives.
    std::string name = Field(published, "socket");
    if (name.empty()) name = "stackle-" + lock_.Identity();
    const UniqueFd owner(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int socket = owner.get();
    if (socket < 0) break;
    sockaddr_un address;
    const socklen_t length = AddressOf(name, address);
    // Not listening yet, or someone else's socket under that name: the first program may still
    // come to listen or to write where it does.
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || !PeerIsSameUser(socket)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const std::string request = RequestOf(activation);
    [[maybe_unused]] const ssize_t sent = ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    ::shutdown(socket, SHUT_WR);
    pollfd reply{socket, POLLIN, 0};
    char answer = 0;
    const bool raised = ::poll(&reply, 1, static_cast<int>(Left(deadline).count())) == 1 &&
                        ::recv(socket, &answer, 1, 0) == 1 && answer == kRaised;
    if (raised) return true;
    break;
  }
  // Nobody of this user answers for a lock file that others could open too: one of them may
  // hold it.
  if (lock_.TakeOverShared()) Listen();
  return false;
}

}  // namespace stackle
