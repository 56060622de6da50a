// SPDX-License-Identifier: MIT
// The program's one error type: its text is what the player is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace stackle {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// "Cannot open file %s" and the like: the design's message with its one argument filled in.
inline std::string Format(const std::string& pattern, const std::string& argument) {
  const auto at = pattern.find("%s");
  if (at == std::string::npos) return pattern;
  return pattern.substr(0, at) + argument + pattern.substr(at + 2);
}

}  // namespace stackle
