// SPDX-License-Identifier: MIT
// One program per settings file: a later start hands over to the program already running.
#include "ui/qt/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <QSocketNotifier>

#include "scores/SettingsFile.h"

namespace stackle {
namespace {

constexpr char kRaised = 'R';

// The socket's address: its name in the abstract namespace, which needs no folder to be written
// and vanishes with the program.
socklen_t AddressOf(const std::string& name, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Anyone on the machine may take a name in the abstract namespace: only an answer from a program
// of the same user counts.
bool PeerIsSameUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

SingleInstance::SingleInstance(const std::string& settingsFile) {
  const std::string lockPath = FollowLinks(settingsFile) + ".lock";
  lock_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (lock_ < 0) lock_ = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (lock_ < 0 || ::fstat(lock_, &info) != 0) return;
  // The lock file itself names the socket: every way of reaching the settings file, through
  // links or another path, leads to the same one.
  address_ = "stackle-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino);
  if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    first_ = errno != EWOULDBLOCK;  // a file system without locks cannot keep two programs apart
    return;
  }
  // Listening from now on: a later start that comes before the window is up waits in the queue.
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address;
  const socklen_t length = AddressOf(address_, address);
  if (listener_ >= 0 && (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
                         ::listen(listener_, 8) != 0)) {
    ::close(listener_);
    listener_ = -1;
  }
}

SingleInstance::~SingleInstance() {
  if (listener_ >= 0) ::close(listener_);
  if (lock_ >= 0) ::close(lock_);
}

void SingleInstance::Serve(std::function<void()> raise) {
  if (listener_ < 0) return;
  raise_ = std::move(raise);
  notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Answer(); });
  // Starts that came during start-up are waiting already.
  Answer();
}

void SingleInstance::Answer() {
  for (;;) {
    const int caller = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (caller < 0) return;
    if (PeerIsSameUser(caller)) {
      raise_();
      [[maybe_unused]] const ssize_t sent = ::send(caller, &kRaised, 1, MSG_NOSIGNAL);
    }
    ::close(caller);
  }
}

bool SingleInstance::AskFirstToRaise(std::chrono::milliseconds patience) const {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  sockaddr_un address;
  const socklen_t length = AddressOf(address_, address);
  while (std::chrono::steady_clock::now() < deadline) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), length) != 0) {
      // The first program holds the lock but is not listening yet.
      ::close(socket);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd reply{socket, POLLIN, 0};
    char answer = 0;
    const bool raised = ::poll(&reply, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) == 1 &&
                        ::recv(socket, &answer, 1, 0) == 1 && answer == kRaised && PeerIsSameUser(socket);
    ::close(socket);
    return raised;
  }
  return false;
}

}  // namespace stackle
