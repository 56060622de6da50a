// SPDX-License-Identifier: MIT
// An INI file held in memory: values read and written by section and key, every other byte kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackle {

// Reads and writes as the desktop's profile service does, so that a file written by another
// program (any letter case in names, CR LF endings) is read and kept as that program left it.
// Section and key names given to it are plain names: no "[", "]", "=" or line break, no blanks
// around them.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view content);

  // The value of the first such key of the first such section, or nothing when there is none.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Sets the value in place when the key exists; otherwise adds the key after the last key of
  // its section, or the section with the key at the end of the file.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // The whole text, as it would be on the disk now.
  std::string Content() const;

  // Longer values are cut to this many characters when read.
  static constexpr std::size_t kMaxValueLength = 1023;

 private:
  enum class Kind : std::uint8_t { Other, Section, Key };
  struct Line {
    std::string text;    // without its line ending
    std::string ending;  // "\r\n", "\n", "\r", or empty for a last line that has none
    Kind kind = Kind::Other;
    std::size_t nameStart = 0;  // the section's or key's name, blanks around it left out
    std::size_t nameLength = 0;
    std::size_t valueStart = 0;  // a key's value, after the "=" and the blanks that follow it
  };

  static Line MakeLine(std::string text, std::string ending);
  static bool NameIs(const Line& line, std::string_view name);
  // The first section of that name: its heading's index, or the number of lines when none.
  std::size_t FindSection(std::string_view section) const;
  // The index after the last line of the section whose heading is at `heading`.
  std::size_t SectionEnd(std::size_t heading) const;
  std::size_t FindKey(std::size_t heading, std::string_view key) const;
  void InsertLine(std::size_t at, std::string text);

  bool byteOrderMark_ = false;
  std::string newLine_ = "\n";  // the ending of the file's first line; new lines get it too
  std::vector<Line> lines_;
};

// The number an integer value's text stands for: decimal with an optional sign in the signed
// 32-bit range, or "$" (or "0x") and one to eight hexadecimal digits taken as a 32-bit pattern,
// after any leading spaces and with nothing after it. Nothing when it stands for no number.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace stackle
