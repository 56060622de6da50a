// SPDX-License-Identifier: MIT
// A module loaded and first called in a short-lived process of its own, before the program loads it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace stackle {

// The dynamic loader runs a library's constructors in the process that loads it, and the program
// then calls into it: a module that crashes, aborts or exits there ends the program with no word,
// and one that hangs in its constructor holds the loader's lock for good. So a module file seen for
// the first time is loaded and called first by the program itself, started again with these
// arguments; the program loads it only once that process has passed.
inline constexpr const char* kCheckModuleOption = "--check-module";
// The two roles a module file is checked in: the device module, whose count is called, and the
// sound module, whose start, device open and game controllers' start are.
inline constexpr const char* kDevicesRole = "devices";
inline constexpr const char* kSoundRole = "sound";

// Runs `checker` (the program file) with kCheckModuleOption to load the module at `path` in
// `role`, and waits up to `bound` for it; a check not done by then is ended. Empty when the check
// passed; otherwise what the error output says, "<path>: <reason>".
std::string CheckModuleApart(const std::string& checker, const std::string& role, const std::string& path,
                             const std::string& soundFont, std::chrono::seconds bound);

// The other side: when the program was started with kCheckModuleOption, it carries out the check
// and ends; the status to end with is returned only for arguments that are not a check's.
// Otherwise nullopt. Call it first of all, before anything else of the program's start.
std::optional<int> RunModuleCheck(int argc, char** argv);

}  // namespace stackle
