// SPDX-License-Identifier: MIT
// An INI file held in memory: values read and written by section and key, every other byte kept.
#include "scores/IniFile.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <iterator>

namespace stackle {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool EnclosedInQuotes(std::string_view value) {
  return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// Where the blanks that start text[from, to) end.
std::size_t SkipBlanks(std::string_view text, std::size_t from, std::size_t to) {
  while (from < to && IsBlank(text[from])) ++from;
  return from;
}

// Where the blanks that end text[from, to) start.
std::size_t TrimBlanks(std::string_view text, std::size_t from, std::size_t to) {
  while (to > from && IsBlank(text[to - 1])) --to;
  return to;
}

// The value as it must stand in the file to be read back exactly: a line break would end the line
// and start a section or key of its own, so it becomes a space; blanks at either end and a pair of
// enclosing quotes would be dropped by the reader, so such a value is put inside quotes.
std::string Encode(std::string_view value) {
  std::string text(value);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const bool blankAtEdge = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
  if (blankAtEdge || EnclosedInQuotes(text)) return '"' + text + '"';
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool NamesEqual(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

// FNV-1a over the name's letters in lower case, so that names equal but for case hash alike.
std::uint64_t HashName(std::string_view name, std::uint64_t seed = 0xCBF29CE484222325u) {
  for (char c : name) seed = (seed ^ static_cast<unsigned char>(Lower(c))) * 0x100000001B3u;
  return seed;
}

// A key's hash tells its section too: sections of one key each, all named alike, spread as well
// as keys of different names do.
std::uint64_t KeyHash(std::uint32_t heading, std::string_view name) {
  return HashName(name, 0xCBF29CE484222325u ^ (heading * 0x9E3779B97F4A7C15u));
}

// Where the line that `from` lies in ends, before its line ending.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  return std::min(text.find_first_of("\r\n", from), text.size());
}

// The value as it reads: blanks at its end and a pair of enclosing quotes dropped, then cut.
std::string ValueOf(std::string_view value) {
  value = value.substr(0, TrimBlanks(value, 0, value.size()));
  if (EnclosedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return std::string(value.substr(0, IniFile::kMaxValueLength));
}

struct Line {
  std::size_t start = 0;
  std::size_t end = 0;   // where its text ends, before its line ending
  std::size_t next = 0;  // where the next line starts, after its line ending
};

// The lines of a text from a position on. The next CR and the next LF are each searched for again
// only once passed, so that a file of many megabytes is split at the speed of memchr.
class LineWalker {
 public:
  LineWalker(std::string_view text, std::size_t from)
      : text_(text), pos_(from), nextCr_(Find('\r', from)), nextLf_(Find('\n', from)) {}

  // The next line; false after the last one.
  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    if (nextCr_ < pos_) nextCr_ = Find('\r', pos_);
    if (nextLf_ < pos_) nextLf_ = Find('\n', pos_);
    line.start = pos_;
    line.end = std::min(nextCr_, nextLf_);
    const bool crLf = line.end + 1 < text_.size() && text_[line.end] == '\r' && text_[line.end + 1] == '\n';
    line.next = line.end == text_.size() ? line.end : line.end + (crLf ? 2 : 1);
    pos_ = line.next;
    return true;
  }

 private:
  std::size_t Find(char c, std::size_t from) const { return std::min(text_.find(c, from), text_.size()); }

  std::string_view text_;
  std::size_t pos_, nextCr_, nextLf_;
};

enum class Kind { Other, Section, Key };

// What a line is, and where it names its section (the "[") or its key (the name's first letter).
std::pair<Kind, std::uint32_t> Classify(std::string_view text, const Line& line) {
  const std::string_view t = text.substr(line.start, line.end - line.start);
  const std::size_t first = SkipBlanks(t, 0, t.size());
  const auto at = static_cast<std::uint32_t>(line.start + first);
  if (first == t.size() || t[first] == ';') return {Kind::Other, 0};
  if (t[first] == '[') return {t.find(']', first + 1) == std::string_view::npos ? Kind::Other : Kind::Section, at};
  return {t.find('=', first) == std::string_view::npos ? Kind::Other : Kind::Key, at};
}

// How many entries a table makes room for at once, for `count` names in `bytes` of text: no more
// than one for every 6 bytes, so that lines that repeat a name, which take no slot, cannot make it
// large. Different names by the million take four letters or more, and their lines an "=" or
// brackets and a line ending besides; should there be more, the table grows as they come.
std::size_t RoomFor(std::size_t count, std::size_t bytes) { return std::min(count, bytes / 6); }

// The lines a write adds, each with the file's line ending.
std::string KeyLines(const auto& keys, const std::string& newLine) {
  std::string lines;
  for (const auto& key : keys) lines.append(key.name).append("=").append(key.value).append(newLine);
  return lines;
}

}  // namespace

IniFile::IniFile(std::string content) : text_(std::move(content)) {
  assert(text_.size() < UINT32_MAX);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(text_).starts_with(kByteOrderMark)) bodyStart_ = kByteOrderMark.size();
  LineWalker lines(text_, bodyStart_);
  Line line;
  if (!lines.Next(line)) return;
  if (line.end < line.next) newLine_ = text_.substr(line.end, line.next - line.end);
  // A heading has a "[", so there are no more headings than those.
  const std::string_view body = std::string_view(text_).substr(bodyStart_);
  sections_.Reserve(RoomFor(static_cast<std::size_t>(std::ranges::count(body, '[')), body.size()));
  NameTable::InOrder sections(sections_, [this](std::uint32_t heading, std::uint32_t other) {
    return NamesEqual(SectionName(other), SectionName(heading));
  });
  do {
    const auto [kind, heading] = Classify(text_, line);
    if (kind == Kind::Section) sections.Add(heading, HashName(SectionName(heading)));
  } while (lines.Next(line));
  sections.Finish();
}

std::string_view IniFile::SectionName(std::uint32_t heading) const {
  // The heading's line has a "]" after its "[", so the first one found is in that line.
  const std::string_view t = text_;
  const std::size_t close = t.find(']', heading + 1);
  const std::size_t start = SkipBlanks(t, heading + 1, close);
  return t.substr(start, TrimBlanks(t, start, close) - start);
}

std::string_view IniFile::KeyName(std::uint32_t key) const {
  // The key's line has an "=", so the first one found is in that line.
  const std::string_view t = text_;
  return t.substr(key, TrimBlanks(t, key, t.find('=', key)) - key);
}

std::pair<std::size_t, std::size_t> IniFile::ValueSpan(std::uint32_t key) const {
  const std::string_view t = text_;
  const std::size_t afterEquals = t.find('=', key) + 1;
  const std::size_t end = LineEnd(t, afterEquals);
  return {SkipBlanks(t, afterEquals, end), end};
}

std::optional<std::uint32_t> IniFile::FindSection(std::string_view section) const {
  return sections_.Find(HashName(section),
                        [this, section](std::uint32_t heading) { return NamesEqual(SectionName(heading), section); });
}

std::uint32_t IniFile::SectionOf(std::uint32_t key) const { return std::prev(indexed_.upper_bound(key))->first; }

template <typename Visit>
void IniFile::ForEachKeyLine(std::size_t from, Visit&& visit) const {
  LineWalker lines(text_, from);
  for (Line line; lines.Next(line);) {
    const auto [kind, key] = Classify(text_, line);
    if (kind == Kind::Section) return;
    if (kind == Kind::Key) visit(key, line);
  }
}

IniFile::Section& IniFile::Indexed(std::uint32_t heading) const {
  const auto [it, isNew] = indexed_.try_emplace(heading);
  Section& section = it->second;
  if (!isNew) return section;
  LineWalker headingLine(text_, heading);
  Line line;
  headingLine.Next(line);
  const std::size_t body = line.next;
  // Walked twice: first to count the keys, so that the table makes room for them all at once.
  std::size_t count = 0;
  section.afterLastKey = static_cast<std::uint32_t>(body);
  ForEachKeyLine(body, [&count, &section](std::uint32_t, const Line& keyLine) {
    ++count;
    // Every key counts as the last one, also one that an equal key before it hides.
    section.afterLastKey = static_cast<std::uint32_t>(keyLine.next);
  });
  keys_.Reserve(RoomFor(count, section.afterLastKey - body));
  NameTable::InOrder keys(keys_, [this, heading](std::uint32_t key, std::uint32_t other) {
    return NamesEqual(KeyName(other), KeyName(key)) && SectionOf(other) == heading;
  });
  ForEachKeyLine(
      body, [this, heading, &keys](std::uint32_t key, const Line&) { keys.Add(key, KeyHash(heading, KeyName(key))); });
  keys.Finish();
  return section;
}

std::optional<std::uint32_t> IniFile::FindKey(std::uint32_t heading, std::string_view key) const {
  Indexed(heading);
  return keys_.Find(KeyHash(heading, key), [this, heading, key](std::uint32_t other) {
    return NamesEqual(KeyName(other), key) && SectionOf(other) == heading;
  });
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  const auto findAdded = [key](const std::vector<AddedKey>& keys) -> std::optional<std::string> {
    for (const AddedKey& added : keys) {
      if (NamesEqual(added.name, key)) return ValueOf(added.value);
    }
    return std::nullopt;
  };
  if (const std::optional<std::uint32_t> heading = FindSection(section)) {
    if (const std::optional<std::uint32_t> at = FindKey(*heading, key)) {
      if (const auto written = values_.find(*at); written != values_.end()) return ValueOf(written->second);
      const auto [from, to] = ValueSpan(*at);
      return ValueOf(std::string_view(text_).substr(from, to - from));
    }
    return findAdded(Indexed(*heading).added);
  }
  for (const AddedSection& added : addedSections_) {
    if (NamesEqual(added.name, section)) return findAdded(added.keys);
  }
  return std::nullopt;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  assert(section.find_first_of("[]\r\n") == std::string_view::npos);
  assert(key.find_first_of("=\r\n") == std::string_view::npos);
  std::string encoded = Encode(value);
  const auto setAdded = [key, &encoded](std::vector<AddedKey>& keys) {
    for (AddedKey& added : keys) {
      if (NamesEqual(added.name, key)) {
        added.value = std::move(encoded);
        return;
      }
    }
    keys.push_back({std::string(key), std::move(encoded)});
  };
  if (const std::optional<std::uint32_t> heading = FindSection(section)) {
    if (const std::optional<std::uint32_t> at = FindKey(*heading, key)) {
      values_[*at] = std::move(encoded);
    } else {
      setAdded(Indexed(*heading).added);
    }
    return;
  }
  for (AddedSection& added : addedSections_) {
    if (NamesEqual(added.name, section)) {
      setAdded(added.keys);
      return;
    }
  }
  addedSections_.push_back({std::string(section), {}});
  setAdded(addedSections_.back().keys);
}

bool IniFile::ForEachPiece(const std::function<bool(std::string_view)>& take) const {
  // What the writes changed, as spans of the text each replaced by new text; an added line
  // replaces the empty span where it goes.
  struct Change {
    std::size_t from, to;
    std::string text;
    bool addsLines;
  };
  std::vector<Change> changes;
  for (const auto& [key, value] : values_) {
    const auto [from, to] = ValueSpan(key);
    changes.push_back({from, to, value, false});
  }
  for (const auto& [heading, section] : indexed_) {
    if (section.added.empty()) continue;
    changes.push_back({section.afterLastKey, section.afterLastKey, KeyLines(section.added, newLine_), true});
  }
  for (const AddedSection& added : addedSections_) {
    std::string title = "[";
    title.append(added.name).append("]").append(newLine_);
    changes.push_back({text_.size(), text_.size(), title + KeyLines(added.keys, newLine_), true});
  }
  // At the same place, a key's new value comes before the lines added after it, and the lines
  // added to a section of the file before new sections.
  std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.from < b.from; });

  const std::string_view t = text_;
  // A last line without an ending gets one, or the first line added after it would run on from it.
  bool lastLineOpen = t.size() > bodyStart_ && !IsLineEnd(t.back());
  std::size_t at = 0;
  for (const Change& change : changes) {
    if (!take(t.substr(at, change.from - at))) return false;
    if (change.addsLines && change.from == t.size() && lastLineOpen) {
      if (!take(newLine_)) return false;
      lastLineOpen = false;
    }
    if (!take(change.text)) return false;
    at = change.to;
  }
  return take(t.substr(at));
}

std::string IniFile::Content() const {
  std::size_t size = 0;
  ForEachPiece([&size](std::string_view piece) {
    size += piece.size();
    return true;
  });
  std::string content;
  content.reserve(size);
  ForEachPiece([&content](std::string_view piece) {
    content.append(piece);
    return true;
  });
  return content;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::string t(text);
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.replace(0, 2, "$");
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && t[i] == '$') {
    const std::string_view digits = std::string_view(t).substr(i + 1);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t pattern = 0;
    for (char c : digits) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      pattern = pattern * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(pattern);
  }
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i == t.size()) return std::nullopt;
  // The magnitude may reach 2^31 for a negative number only.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (t[i] - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace stackle
