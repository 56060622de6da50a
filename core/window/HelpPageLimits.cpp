// SPDX-License-Identifier: MIT
// The bounds a help page must keep before the help window's rich text is given it.
#include "window/HelpPageLimits.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace stackle {
namespace {

// The elements whose place in the tree the reader decides by rules of their own; every other
// name is an element that holds what follows it until its end tag.
enum class Kind {
  Other,
  Uncertain,
  Table,
  Row,
  Cell,
  HeaderCell,
  TableSection,
  Caption,
  List,
  Term,
  Definition,
  Paragraph,
  Item,
  Body,
  Head,
  Picture,
  Empty
};

Kind KindOf(std::string_view name) {
  struct Named {
    std::string_view name;
    Kind kind;
  };
  static constexpr Named kNames[] = {
      {"table", Kind::Table},
      {"tr", Kind::Row},
      {"td", Kind::Cell},
      {"th", Kind::HeaderCell},
      {"thead", Kind::TableSection},
      {"tbody", Kind::TableSection},
      {"tfoot", Kind::TableSection},
      {"caption", Kind::Caption},
      {"dl", Kind::List},
      {"dt", Kind::Term},
      {"dd", Kind::Definition},
      {"p", Kind::Paragraph},
      {"li", Kind::Item},
      {"body", Kind::Body},
      {"head", Kind::Head},
      {"img", Kind::Picture},
      {"hr", Kind::Empty},
      {"br", Kind::Empty},
      {"meta", Kind::Empty},
  };
  for (const Named& named : kNames) {
    if (named.name == name) return named.kind;
  }
  return Kind::Other;
}

// Where the reader lets an element stand: some only inside certain parents, the others anywhere.
bool AllowedIn(Kind kind, Kind parent) {
  switch (kind) {
    case Kind::Definition: return parent == Kind::Term || parent == Kind::List;
    case Kind::Term: return parent == Kind::List;
    case Kind::Row: return parent == Kind::Table || parent == Kind::TableSection;
    case Kind::Cell:
    case Kind::HeaderCell: return parent == Kind::Row;
    case Kind::TableSection:
    case Kind::Caption: return parent == Kind::Table;
    case Kind::Body: return parent != Kind::Head;
    default: return true;
  }
}

struct OpenElement {
  Kind kind;
  std::string name;  // as the end tag names it; empty for one whose name is uncertain
  // For a table: its rows so far, the widest row's columns and the current row's.
  long rows = 0;
  long columns = 0;
  long rowColumns = 0;
};

// The reader walks the page as UTF-16; the page is UTF-8 here, and only the spaces outside ASCII
// need decoding. The length of the space at `at`, or 0.
std::size_t SpaceAt(std::string_view s, std::size_t at, bool paragraphSeparator = true) {
  const auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const unsigned b = byte(at);
  if (b == ' ' || (b >= '\t' && b <= '\r')) return 1;
  const auto continuation = [](unsigned c) { return (c & 0xC0u) == 0x80u; };
  if (b == 0xC2 && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0)) return 2;
  if ((b == 0xE1 || b == 0xE2 || b == 0xE3) && continuation(byte(at + 1)) && continuation(byte(at + 2))) {
    const unsigned code = ((b & 0x0Fu) << 12) | ((byte(at + 1) & 0x3Fu) << 6) | (byte(at + 2) & 0x3Fu);
    const bool space = code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x202F ||
                       code == 0x205F || code == 0x3000 || (code == 0x2029 && paragraphSeparator);
    if (space) return 3;
  }
  return 0;
}

// How often the page holds `what` (in lower case), in any letter case.
int Mentions(std::string_view page, std::string_view what) {
  const auto same = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; };
  int count = 0;
  for (auto at = page.begin(); (at = std::search(at, page.end(), what.begin(), what.end(), same)) != page.end(); ++at) {
    ++count;
  }
  return count;
}

// The no-break space, the figure space and the narrow no-break space.
bool NoBreak(std::string_view space) {
  return space == "\xc2\xa0" || space == "\xe2\x80\x87" || space == "\xe2\x80\xaf";
}

class PageScanner {
 public:
  explicit PageScanner(std::string_view page)
      : s_(page),
        // Text that may not wrap is one word, spaces and all, up to the next line break; where
        // a style may make a line break of something else, up to the end.
        noWrap_(Mentions(page, "nowrap") + Mentions(page, "nobr") > 0),
        lineBreaks_(Mentions(page, "display") == 0) {
    open_.push_back({Kind::Other, std::string()});
  }

  std::string Scan() {
    while (refusal_.empty() && at_ < s_.size()) {
      if (s_[at_] == '<') {
        ++at_;
        Tag();
      } else {
        // A space that keeps its words together leaves one word of them.
        const std::size_t space = SpaceAt(s_, at_);
        const bool breaks = space != 0 && !noWrap_ && !NoBreak(s_.substr(at_, space));
        const std::size_t length = std::max<std::size_t>(space, 1);
        at_ += length;
        word_ = breaks ? 0 : word_ + length;
        if (word_ > kHelpPageWordBytes)
          Refuse("it holds a word longer than " + std::to_string(kHelpPageWordBytes) + " bytes");
      }
    }
    return refusal_;
  }

 private:
  void EatSpace() {
    while (std::size_t length = SpaceAt(s_, at_, false)) at_ += length;
  }

  bool Next(char c, std::size_t ahead = 0) const { return at_ + ahead < s_.size() && s_[at_ + ahead] == c; }

  // One word of a tag, as the reader takes it: quoted, or up to a space, "<", "=", ">" or "/>".
  std::string_view Word() {
    const std::size_t start = at_;
    if (Next('"') || Next('\'')) {
      const char quote = s_[at_++];
      while (at_ < s_.size()) {
        const char c = s_[at_++];
        // A single quote after a backslash is part of the word.
        if (c == quote && (quote == '"' || s_[at_ - 2] != '\\')) break;
      }
    } else {
      while (at_ < s_.size()) {
        const char c = s_[at_];
        if (c == '>' || (c == '/' && Next('>', 1)) || c == '<' || c == '=' || SpaceAt(s_, at_) != 0) break;
        ++at_;
      }
    }
    return s_.substr(start, at_ - start);
  }

  // A name in lower case, or nothing when the reader may make another of it: a quoted name, or
  // one with a character reference.
  static bool Certain(std::string_view word) {
    return !word.empty() && word.front() != '"' && word.front() != '\'' && word.find('&') == std::string_view::npos;
  }
  static std::string Lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
  }

  // After "<".
  void Tag() {
    EatSpace();
    if (Next('!')) {
      ++at_;
      if (Next('-') && Next('-', 1)) {
        const std::size_t end = s_.find("-->", at_ + 2);
        at_ = end == std::string_view::npos ? s_.size() : end + 3;
      } else {
        SkipPast('>');
      }
      return;
    }
    if (Next('/')) {
      ++at_;
      const std::string_view word = Word();
      SkipPast('>');
      if (Certain(word)) Close(Lower(word));
      return;
    }
    const std::string_view word = Word();
    const bool certain = Certain(word);
    const std::string name = certain ? Lower(word) : std::string();
    long columns = 1;
    if (at_ < s_.size() && SpaceAt(s_, at_) != 0) columns = Attributes();
    bool closed = false;
    while (at_ < s_.size() && s_[at_] != '>') {
      if (s_[at_++] == '/') closed = true;
    }
    ++at_;
    if (word.empty()) return;  // "<>" or "< =": no element
    if (lineBreaks_ && (name == "br" || name == "p")) word_ = 0;
    Open(certain ? KindOf(name) : Kind::Uncertain, name, columns, closed);
  }

  void SkipPast(char c) {
    while (at_ < s_.size() && s_[at_++] != c) {
    }
  }

  // The attributes, as far as the reader takes them; what a cell's "colspan" makes of its columns.
  long Attributes() {
    long columns = 1;
    while (at_ < s_.size()) {
      EatSpace();
      if (Next('>') || Next('/')) break;
      const std::string_view key = Word();
      // An empty quoted key ends the attributes as no key does.
      if (key.empty() || key == "\"\"" || key == "''") break;
      EatSpace();
      if (!Next('=')) continue;
      ++at_;
      EatSpace();
      const std::string_view value = Word();
      if (!Certain(key)) {
        columns = kHelpPageTableCells + 1;
      } else if (Lower(key) == "colspan") {
        columns = std::max(columns, Columns(value));
      }
    }
    return columns;
  }

  // A whole number the reader reads as a span; a value it may read otherwise counts as too wide.
  static long Columns(std::string_view value) {
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
      value.remove_prefix(1);
      if (!value.empty() && (value.back() == '"' || value.back() == '\'')) value.remove_suffix(1);
    }
    if (value.find('&') != std::string_view::npos) return kHelpPageTableCells + 1;
    while (!value.empty() && SpaceAt(value, 0) != 0) value.remove_prefix(SpaceAt(value, 0));
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    long number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc::result_out_of_range) return kHelpPageTableCells + 1;
    if (error != std::errc() || end == value.data()) return 1;
    return std::max(1L, number);
  }

  // The innermost open element at or below `from` for which `match` holds; 0 (the page) if none.
  template <typename Match>
  std::size_t Innermost(std::size_t from, Match match) const {
    for (std::size_t i = from; i > 0; --i) {
      if (match(open_[i])) return i;
    }
    return 0;
  }

  void Open(Kind kind, const std::string& name, long columns, bool closed) {
    if (kind == Kind::Picture || kind == Kind::Uncertain) ++pictures_;
    std::size_t parent = open_.size() - 1;
    // A cell outside any row makes a table and a row for itself, a row outside a table a table. A
    // name that may stand for either counts as both.
    const bool cellAlone =
        kind == Kind::Uncertain ||
        (kind == Kind::Cell && Innermost(parent, [](const OpenElement& e) { return e.kind == Kind::Row; }) == 0);
    const bool rowAlone =
        kind == Kind::Row && Innermost(parent, [](const OpenElement& e) { return e.kind == Kind::Table; }) == 0;
    if (cellAlone || rowAlone) parent = Push(parent, Kind::Table, std::string());
    if (cellAlone) parent = Push(parent, Kind::Row, std::string());
    // A paragraph or item right after one of its own kind follows it rather than going inside.
    if ((kind == Kind::Paragraph || kind == Kind::Item) && parent > 0 && open_[parent].kind == kind) --parent;
    while (parent > 0 && !AllowedIn(kind, open_[parent].kind)) --parent;
    if (kind == Kind::Picture || kind == Kind::Empty || closed) {
      // Nothing goes inside, but what it closed stays closed.
      Count(parent, kind, columns);
      open_.resize(parent + 1);
      return;
    }
    Push(parent, kind, name, columns);
  }

  // Puts an element inside `parent`, closing whatever was open within that; returns its place.
  std::size_t Push(std::size_t parent, Kind kind, std::string name, long columns = 1) {
    Count(parent, kind, columns);
    open_.resize(parent + 1);
    open_.push_back({kind, std::move(name)});
    if (static_cast<int>(open_.size()) - 1 > kHelpPageDepth) {
      Refuse("it nests its elements more than " + std::to_string(kHelpPageDepth) + " deep");
    }
    const auto tables =
        std::count_if(open_.begin(), open_.end(), [](const OpenElement& e) { return e.kind == Kind::Table; });
    if (tables > kHelpPageTableDepth)
      Refuse("it nests its tables more than " + std::to_string(kHelpPageTableDepth) + " deep");
    return open_.size() - 1;
  }

  // Counts an element about to go inside `parent`, and the rows and cells of its table.
  void Count(std::size_t parent, Kind kind, long columns) {
    if (++elements_ > kHelpPageElements)
      Refuse("it holds more than " + std::to_string(kHelpPageElements) + " elements");
    if (pictures_ > kHelpPagePictures) Refuse("it holds more than " + std::to_string(kHelpPagePictures) + " pictures");
    if (kind != Kind::Row && kind != Kind::Cell && kind != Kind::HeaderCell && kind != Kind::Uncertain) return;
    const std::size_t table = Innermost(parent, [](const OpenElement& e) { return e.kind == Kind::Table; });
    if (table == 0) return;
    OpenElement& t = open_[table];
    if (kind == Kind::Row) {
      ++t.rows;
      t.rowColumns = 0;
      return;
    }
    t.rowColumns = std::min(t.rowColumns + columns, kHelpPageTableCells + 1);
    t.columns = std::max(t.columns, t.rowColumns);
    if (std::max(t.rows, 1L) * t.columns > kHelpPageTableCells) {
      Refuse("it holds a table of more than " + std::to_string(kHelpPageTableCells) + " cells");
    }
  }

  void Close(const std::string& name) {
    for (std::size_t i = open_.size() - 1; i > 0; --i) {
      if (open_[i].name == name) {
        open_.resize(i);
        return;
      }
    }
  }

  void Refuse(std::string why) {
    if (refusal_.empty()) refusal_ = std::move(why);
  }

  std::string_view s_;
  const bool noWrap_;
  const bool lineBreaks_;
  std::size_t at_ = 0;
  std::size_t word_ = 0;           // the bytes of the word read so far
  std::vector<OpenElement> open_;  // the page itself first
  int elements_ = 0;
  int pictures_ = 0;
  std::string refusal_;
};

}  // namespace

std::string HelpPageRefusal(std::string_view html) {
  if (html.size() > kHelpPageBytes) return "it is larger than " + std::to_string(kHelpPageBytes / 1024) + " KB";
  // Each font a page asks for is looked up and drawn afresh (a thousand sizes take a second): the
  // words that can ask for one are counted, wherever they stand.
  int fonts = 0;
  for (std::string_view word : {"font", "face", "size", "weight"}) fonts += Mentions(html, word);
  if (fonts > kHelpPageFonts) return "it names more than " + std::to_string(kHelpPageFonts) + " fonts";
  return PageScanner(html).Scan();
}

}  // namespace stackle
