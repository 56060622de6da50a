// SPDX-License-Identifier: MIT
// Fuzzes the settings file's integer rule against a reference that reads the text another way.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "scores/IniFile.h"

namespace {

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The rule as the settings file states it: "0x" or "0X" at the very start of a text of more than
// two characters stands for "$"; blanks are skipped; then a signed decimal number within 32 bits,
// or "$" and one to eight hexadecimal digits taken as a 32-bit pattern; nothing may follow.
std::optional<std::int32_t> Reference(std::string text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  std::string_view t = std::string_view(text).substr(start);
  if (t[0] == '$') {
    t.remove_prefix(1);
    if (t.empty() || t.size() > 8) return std::nullopt;
    for (char c : t) {
      if (!IsHex(c)) return std::nullopt;
    }
    return static_cast<std::int32_t>(std::stoul(std::string(t), nullptr, 16));
  }
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  for (char c : t) {
    if (!IsDecimal(c)) return std::nullopt;
  }
  // The range check on the digits themselves, with no arithmetic that could overflow.
  const std::size_t firstDigit = t.find_first_not_of('0');
  const std::string_view digits = firstDigit == std::string_view::npos ? std::string_view("0") : t.substr(firstDigit);
  const std::string_view limit = negative ? "2147483648" : "2147483647";
  if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) return std::nullopt;
  const long long magnitude = std::stoll(std::string(digits));
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> got = stackle::ParseInteger(text), want = Reference(text);
  if (got != want) {
    std::fprintf(stderr, "\"%s\": read as %s, the rule gives %s\n", text.c_str(),
                 got ? std::to_string(*got).c_str() : "no number", want ? std::to_string(*want).c_str() : "no number");
    std::abort();
  }
  return 0;
}
