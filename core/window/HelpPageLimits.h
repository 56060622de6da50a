// SPDX-License-Identifier: MIT
// The bounds a help page must keep before the help window's rich text is given it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stackle {

// The rich-text layout behind the help window grows steeply with nesting (tables nested 20 deep
// take it 14 s, 3000 deep overflow its stack; each table around a text doubles its cost), with a
// page's size, its tables' cells, its words too long for a line and the fonts it asks for. Within these bounds any page
// is laid out in a fifth of a second; the game's own help keeps well inside them (11 KB, 260
// elements, nothing nested more than 6 deep, its tables side by side).
inline constexpr std::size_t kHelpPageBytes = std::size_t{64} << 10;
inline constexpr std::size_t kHelpPageWordBytes = 2048;
inline constexpr int kHelpPageElements = 2000;
inline constexpr int kHelpPageDepth = 32;
inline constexpr int kHelpPageTableDepth = 2;
inline constexpr long kHelpPageTableCells = 1024;
inline constexpr int kHelpPagePictures = 32;
inline constexpr int kHelpPageFonts = 64;

// Why the help page `html` (UTF-8) is not to be shown, as a clause ("it nests its tables more than
// 2 deep"); empty when it keeps every bound. The elements are counted as the rich text's own
// reader builds its tree: an end tag closes up to the element it names, a paragraph or list item
// closes the one it follows, a cell or row closes up to its row or table, and a cell or row outside
// a table makes one. Where a name cannot be read for certain it counts as the costliest element. A
// word is what stands between two spaces of the text, whatever tags it holds.
std::string HelpPageRefusal(std::string_view html);

}  // namespace stackle
