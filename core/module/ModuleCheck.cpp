// SPDX-License-Identifier: MIT
// A module loaded and first called in a short-lived process of its own, before the program loads it.
#include "module/ModuleCheck.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "module/ModuleCalls.h"
#include "module/ModuleFault.h"
#include "module/SoundModule.h"
#include "system/UniqueFd.h"

extern char** environ;

namespace stackle {
namespace {

// The check says how far it got on this descriptor, one line at a time: "step <name>" before each
// call, then "passed", or "refused <message>" for what it could tell without crashing.
constexpr int kReportFd = 3;
constexpr const char* kStep = "step ";
constexpr const char* kPassed = "passed";
constexpr const char* kRefused = "refused ";

bool Say(const std::string& line) {
  const std::string text = line + '\n';
  return ::write(kReportFd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Ends the check with its verdict: what it did stays out of the exit (the module's destructors,
// SDL's), which is not what was asked.
[[noreturn]] void End(const std::string& verdict) {
  Say(verdict);
  ::_exit(0);
}

void SayStep(const char* step) { Say(std::string(kStep) + step); }

[[noreturn]] void CheckDevices(void* module) {
  CountModuleDevices(module, SayStep);
  End(kPassed);
}

[[noreturn]] void CheckSound(void* module, const std::string& path, const char* soundFont) {
  const StartedSound started = StartSoundModule(module, path, soundFont, true, SayStep);
  if (!started.error.empty()) End(kRefused + started.error);
  if (started.startGamepads != nullptr) {
    SayStep(kStartGamepadsSymbol);
    started.startGamepads();
  }
  End(kPassed);
}

// What the check's lines and its end say of the module: empty when it passed.
std::string Verdict(const std::string& path, const std::string& lines, int status, bool ended, int seconds) {
  ModuleFault fault;
  std::size_t from = 0;
  for (std::size_t end = lines.find('\n'); end != std::string::npos; from = end + 1, end = lines.find('\n', from)) {
    const std::string line = lines.substr(from, end - from);
    if (line == kPassed && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (line.rfind(kRefused, 0) == 0 && ended) return line.substr(std::strlen(kRefused));
    if (line.rfind(kStep, 0) == 0) fault.step = line.substr(std::strlen(kStep));
  }
  if (!ended) {
    fault.kind = ModuleFault::Kind::Hung;
    fault.seconds = seconds;
  } else if (WIFSIGNALED(status)) {
    fault.kind = ModuleFault::Kind::Crashed;
    fault.number = WTERMSIG(status);
  } else {
    fault.kind = ModuleFault::Kind::Ended;
    fault.number = WEXITSTATUS(status);
  }
  return path + ": " + Describe(fault);
}

void ReadAvailable(int fd, std::string& into) {
  char buffer[512];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) into.append(buffer, static_cast<std::size_t>(got));
}

}  // namespace

std::string CheckModuleApart(const std::string& checker, const std::string& role, const std::string& path,
                             const std::string& soundFont, std::chrono::seconds bound) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return path + ": cannot be checked: " + std::strerror(errno);
  const UniqueFd reader(ends[0]);
  UniqueFd writer(ends[1]);
  ::fcntl(reader.get(), F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, writer.get(), kReportFd);
  std::vector<std::string> arguments{checker, kCheckModuleOption, role, path, soundFont};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t check = 0;
  const int spawned = ::posix_spawn(&check, checker.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  writer.reset();
  if (spawned != 0) return path + ": cannot be checked: " + std::strerror(spawned);

  // The check's end is what counts, not the pipe's: a process the module started may hold the pipe.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  std::string lines;
  int status = 0;
  bool ended = false;
  while (!ended) {
    ended = ::waitpid(check, &status, WNOHANG) == check;
    if (ended) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(check, SIGKILL);
      ::waitpid(check, &status, 0);
      break;
    }
    pollfd readable{reader.get(), POLLIN, 0};
    if (::poll(&readable, 1, 2) > 0 && (readable.revents & POLLIN) == 0) ::usleep(1000);
    ReadAvailable(reader.get(), lines);
  }
  ReadAvailable(reader.get(), lines);
  return Verdict(path, lines, status, ended, static_cast<int>(bound.count()));
}

std::optional<int> RunModuleCheck(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], kCheckModuleOption) != 0) return std::nullopt;
  if (argc != 5) return 2;
  // A program that is gone takes its check with it, whatever the module does meanwhile; if it went
  // before this line, the first report finds no reader and ends the check.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  ::fcntl(kReportFd, F_SETFD, FD_CLOEXEC);
  if (!Say("checking")) return 1;
  const std::string role = argv[2];
  const std::string path = argv[3];
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) End(kRefused + std::string(::dlerror()));
  if (role == kDevicesRole) CheckDevices(module);
  if (role == kSoundRole) CheckSound(module, path, argv[4]);
  return 2;
}

}  // namespace stackle
