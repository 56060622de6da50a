// SPDX-License-Identifier: MIT
// An INI file held in memory: values read and written by section and key, every other byte kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scores/NameTable.h"

namespace stackle {

// Reads and writes as the desktop's profile service does, so that a file written by another
// program (any letter case in names, CR LF endings) is read and kept as that program left it.
// Section and key names given to it are plain names: no "[", "]", "=" or line break, no blanks
// around them.
//
// The file's text is held once, as it was read, with an index of where the first section of each
// name stands and, once a section is asked for, the first key of each name in it. What writes
// change is kept beside the text, which is given back as its own untouched spans with the changes
// between them. So a file of many short lines costs a small multiple of its size, not a string or
// two for every line.
class IniFile {
 public:
  IniFile() = default;
  // A text of up to 4 GiB, which the index's 32-bit positions reach.
  explicit IniFile(std::string content);

  // The value of the first such key of the first such section, or nothing when there is none.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Sets the value in place when the key exists; otherwise adds the key after the last key of
  // its section, or the section with the key at the end of the file.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // The whole text, as it would be on the disk now.
  std::string Content() const;
  // The same text in pieces, in order, without putting it together: `take` gets each one and
  // returns false to stop. False when it stopped.
  bool ForEachPiece(const std::function<bool(std::string_view)>& take) const;

  // Longer values are cut to this many characters when read.
  static constexpr std::size_t kMaxValueLength = 1023;

 private:
  // A key a write added, and its value as it stands in the file.
  struct AddedKey {
    std::string name;
    std::string value;
  };
  // A section of the file whose keys have been indexed.
  struct Section {
    std::uint32_t afterLastKey = 0;  // where keys added to it go: after its last key's line, or its heading's
    std::vector<AddedKey> added;     // in the order they were added
  };
  // A section a write added at the end of the file.
  struct AddedSection {
    std::string name;
    std::vector<AddedKey> keys;
  };

  std::string_view SectionName(std::uint32_t heading) const;
  std::string_view KeyName(std::uint32_t key) const;
  // Where the text of the key's value starts and ends in its line, blanks before it left out.
  std::pair<std::size_t, std::size_t> ValueSpan(std::uint32_t key) const;
  // Where the first section of that name has its heading (at its "["), if any.
  std::optional<std::uint32_t> FindSection(std::string_view section) const;
  // Where the first key of that name in the section with its heading at `heading` starts, if any.
  std::optional<std::uint32_t> FindKey(std::uint32_t heading, std::string_view key) const;
  // Calls `visit(key, line)` for each line of a key from `from` to the next heading.
  template <typename Visit>
  void ForEachKeyLine(std::size_t from, Visit&& visit) const;
  // The section with its heading at `heading`, its keys indexed on the first call.
  Section& Indexed(std::uint32_t heading) const;
  // The heading of the section an indexed key belongs to.
  std::uint32_t SectionOf(std::uint32_t key) const;

  std::string text_;
  std::size_t bodyStart_ = 0;   // after a byte-order mark
  std::string newLine_ = "\n";  // the ending of the file's first line; new lines get it too
  NameTable sections_;          // the heading of the first section of each name
  // A section's keys are indexed when it is first asked for: most sections of a large file never
  // are, and neither are the keys in them.
  mutable NameTable keys_;                            // the first key of each name in each such section
  mutable std::map<std::uint32_t, Section> indexed_;  // by heading
  std::map<std::uint32_t, std::string> values_;       // the new values of the file's own keys
  std::vector<AddedSection> addedSections_;
};

// The number an integer value's text stands for: decimal with an optional sign in the signed
// 32-bit range, or "$" and one to eight hexadecimal digits taken as a 32-bit pattern, after any
// leading spaces (not tabs) and with nothing after it; "0x" in place of the "$" only at the very
// start, before any space. Nothing when it stands for no number.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace stackle
