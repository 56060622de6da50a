// SPDX-License-Identifier: MIT
// An INI file held in memory: values read and written by section and key, every other byte kept.
#include "scores/IniFile.h"

#include <algorithm>
#include <cassert>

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

}  // namespace

IniFile::IniFile(std::string_view content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) {
    byteOrderMark_ = true;
    content.remove_prefix(kByteOrderMark.size());
  }
  bool styleFound = false;
  // The next CR and the next LF, each searched for again only once passed, so that a file of
  // many megabytes is split at the speed of memchr.
  const auto next = [content](char c, std::size_t from) {
    const std::size_t at = content.find(c, from);
    return at == std::string_view::npos ? content.size() : at;
  };
  std::size_t nextCr = next('\r', 0), nextLf = next('\n', 0);
  std::size_t pos = 0;
  while (pos < content.size()) {
    if (nextCr < pos) nextCr = next('\r', pos);
    if (nextLf < pos) nextLf = next('\n', pos);
    const std::size_t end = std::min(nextCr, nextLf);
    if (end == content.size()) {
      lines_.push_back(MakeLine(std::string(content.substr(pos)), {}));
      break;
    }
    const std::size_t endingLength = content.substr(end, 2) == "\r\n" ? 2 : 1;
    std::string ending(content.substr(end, endingLength));
    if (!styleFound) {
      newLine_ = ending;
      styleFound = true;
    }
    lines_.push_back(MakeLine(std::string(content.substr(pos, end - pos)), std::move(ending)));
    pos = end + endingLength;
  }
}

IniFile::Line IniFile::MakeLine(std::string text, std::string ending) {
  Line line{std::move(text), std::move(ending)};
  const std::string_view t = line.text;
  const std::size_t first = SkipBlanks(t, 0, t.size());
  if (first == t.size() || t[first] == ';') return line;
  if (t[first] == '[') {
    const std::size_t close = t.find(']', first + 1);
    if (close == std::string_view::npos) return line;
    line.kind = Kind::Section;
    line.nameStart = SkipBlanks(t, first + 1, close);
    line.nameLength = TrimBlanks(t, line.nameStart, close) - line.nameStart;
    return line;
  }
  const std::size_t equals = t.find('=', first);
  if (equals == std::string_view::npos) return line;
  line.kind = Kind::Key;
  line.nameStart = first;
  line.nameLength = TrimBlanks(t, first, equals) - first;
  line.valueStart = SkipBlanks(t, equals + 1, t.size());
  return line;
}

bool IniFile::NameIs(const Line& line, std::string_view name) {
  if (line.nameLength != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Lower(line.text[line.nameStart + i]) != Lower(name[i])) return false;
  }
  return true;
}

std::size_t IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && NameIs(lines_[i], section)) return i;
  }
  return lines_.size();
}

std::size_t IniFile::SectionEnd(std::size_t heading) const {
  std::size_t i = heading + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

std::size_t IniFile::FindKey(std::size_t heading, std::string_view key) const {
  const std::size_t end = SectionEnd(heading);
  for (std::size_t i = heading + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Key && NameIs(lines_[i], key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  const std::size_t heading = FindSection(section);
  if (heading == lines_.size()) return std::nullopt;
  const std::size_t at = FindKey(heading, key);
  if (at == std::string::npos) return std::nullopt;
  const Line& line = lines_[at];
  std::string_view value(line.text);
  value = value.substr(line.valueStart, TrimBlanks(value, line.valueStart, value.size()) - line.valueStart);
  if (EnclosedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return std::string(value.substr(0, kMaxValueLength));
}

void IniFile::InsertLine(std::size_t at, std::string text) {
  // A last line without an ending gets one, or the new line would run on from it.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newLine_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(text), newLine_));
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  assert(section.find_first_of("[]\r\n") == std::string_view::npos);
  assert(key.find_first_of("=\r\n") == std::string_view::npos);
  const std::string encoded = Encode(value);
  const std::size_t heading = FindSection(section);
  if (heading == lines_.size()) {
    // Built by appending: GCC 12 at -O3 takes "[" + std::string(...) for an overlapping copy.
    std::string title = "[";
    title.append(section).append("]");
    InsertLine(lines_.size(), std::move(title));
    InsertLine(lines_.size(), std::string(key) + "=" + encoded);
    return;
  }
  if (const std::size_t at = FindKey(heading, key); at != std::string::npos) {
    Line& line = lines_[at];
    line.text = line.text.substr(0, line.valueStart) + encoded;
    return;
  }
  std::size_t lastKey = heading;
  const std::size_t end = SectionEnd(heading);
  for (std::size_t i = heading + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Key) lastKey = i;
  }
  InsertLine(lastKey + 1, std::string(key) + "=" + encoded);
}

std::string IniFile::Content() const {
  std::string content = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
  std::size_t size = content.size();
  for (const Line& line : lines_) size += line.text.size() + line.ending.size();
  content.reserve(size);
  for (const Line& line : lines_) content.append(line.text).append(line.ending);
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
