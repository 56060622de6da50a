// SPDX-License-Identifier: MIT
// The bounds of a help page: pages the rich text lays out quickly pass, and each shape that makes
// it freeze or crash is refused, however the page hides it from a plain count of its tags.
#include "window/HelpPageLimits.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

// Feeds HelpPageRefusal small pages built from repeated fragments and compares its answer with the
// expected reason, or with an empty string for a page that passes. Repeat joins copies of a
// fragment, NestedTables uses it to put tables inside each other, and the table of cases combines
// both. Many bounds are tested from both sides, with a page exactly at the limit and one just past
// it.
std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Tables nested `depth` deep, each with one row and one cell.
std::string NestedTables(int depth) {
  // All opening tags come before all closing ones, which is what puts each table inside the cell
  // of the one before. A level adds three elements, table, row and cell, so a depth of 2 nests 6
  // elements and stays well under the bound of 32.
  return Repeat("<table border=1><tr><td>x", depth) + Repeat("</td></tr></table>", depth);
}

// Some pages break several bounds at once, so the order of the checks shows in the reason. Tables
// nested 1000 deep also make 3000 elements, over the 2000 allowed, yet the table nesting is the
// reason expected. The page of one byte too many is also a single huge word, and its size is what
// must be reported.
TEST(HelpPageLimits, PagesWithinTheBoundsPassAndEachShapeBeyondThemIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::string page;
    const char* refusal;  // "" when the page passes
  };
  // The numbers sit at the edges. Each styled span has to count as two fonts: 32 spans make 64 and
  // pass, 33 make 66 and do not. A table of 32 by 32 has 1024 cells, one of 33 by 32 has 1056.
  // Unwrappable text of 410 times the 5 bytes of "word " is 2050 bytes, over 2048, while 400 times
  // is 2000. The reference &#57; is the digit 9, so that span reads 9999. The 20-digit span does
  // not fit in 64 bits and must still count as too large, not wrap to a small number or fall back
  // to one column.
  const Case cases[] = {
      {"the game's own help", ReadBytes(STACKLE_ASSETS_DIR "/Stackle.hlp"), ""},
      {"an empty page", "", ""},
      {"tables nested 2 deep", NestedTables(2), ""},
      {"tables nested 3 deep", NestedTables(3), "it nests its tables more than 2 deep"},
      {"tables nested 1000 deep", NestedTables(1000), "it nests its tables more than 2 deep"},
      {"many tables side by side", Repeat(NestedTables(2), 100), ""},
      {"cells and rows without a table, which make one each", Repeat("<td>", 3) + Repeat("<table><tr><td>", 2),
       "it nests its tables more than 2 deep"},
      {"cells left open in a table", "<table>" + Repeat("<tr><td>x<td>y", 200) + "</table>", ""},
      {"tables that end tags do not close", Repeat("<table><tr><td></tbody></tr>", 3),
       "it nests its tables more than 2 deep"},
      {"an end tag in a comment", "<table><tr><td><!-- </table> -->" + NestedTables(2),
       "it nests its tables more than 2 deep"},
      {"tags inside a comment", "<!--" + NestedTables(40) + "-->", ""},
      {"tags inside a quoted attribute", "<a title=\"" + NestedTables(40) + "\">x</a>", ""},
      {"a table behind a character reference", Repeat("<&#116;able><tr><td>", 3),
       "it nests its tables more than 2 deep"},
      {"a quoted tag name", Repeat("<\"table\"><tr><td>", 3), "it nests its tables more than 2 deep"},
      {"tags split by spaces and capitals", Repeat("< TABLE\n><Tr\t><tD\xc2\xa0>", 3),
       "it nests its tables more than 2 deep"},
      {"elements nested 32 deep", Repeat("<div>", 32), ""},
      {"elements nested 33 deep", Repeat("<div>", 33), "it nests its elements more than 32 deep"},
      {"elements closed", Repeat("<div>x</div>", 1000), ""},
      {"paragraphs and items left open", Repeat("<p>x", 500) + "<ul>" + Repeat("<li>y", 500), ""},
      {"elements self-closed", Repeat("<div/>", 1000), ""},
      {"empty elements", Repeat("<br><hr><meta>", 500), ""},
      {"unknown elements left open", Repeat("<col>", 40), "it nests its elements more than 32 deep"},
      {"2000 elements", Repeat("<b>x</b>", 2000), ""},
      {"2001 elements", Repeat("<b>x</b>", 2001), "it holds more than 2000 elements"},
      {"32 pictures", Repeat("<img src=a.png>", 32), ""},
      {"33 pictures", Repeat("<img src=a.png>", 33), "it holds more than 32 pictures"},
      {"a table of 32 by 32 cells", "<table>" + Repeat("<tr>" + Repeat("<td>x</td>", 32) + "</tr>", 32) + "</table>",
       ""},
      {"a table of 33 by 32 cells", "<table>" + Repeat("<tr>" + Repeat("<td>x</td>", 32) + "</tr>", 33) + "</table>",
       "it holds a table of more than 1024 cells"},
      {"a cell spanning 100000 columns", "<table><tr><td colspan=100000>x</td></tr></table>",
       "it holds a table of more than 1024 cells"},
      {"a span too large to be read", "<table><tr><td colspan=\"99999999999999999999\">x</td></tr></table>",
       "it holds a table of more than 1024 cells"},
      {"a span behind a character reference", "<table><tr><td colspan=&#57;999>x</td></tr></table>",
       "it holds a table of more than 1024 cells"},
      {"64 fonts", Repeat("<span style=\"font-size: 9px\">x</span>", 32), ""},
      {"65 fonts, in any letter case", Repeat("<span STYLE=\"Font-Weight: 600\">x</span>", 33),
       "it names more than 64 fonts"},
      {"64 KB of text", Repeat(std::string(2047, 'x') + "\n", 32), ""},
      {"a word of 2048 bytes", std::string(2048, 'x'), ""},
      {"a word of 2049 bytes, tags inside it", std::string(2000, 'x') + "<b>" + std::string(49, 'x') + "</b>",
       "it holds a word longer than 2048 bytes"},
      {"long words split by spaces outside ASCII", Repeat(std::string(2000, 'x') + "\xe3\x80\x80", 10), ""},
      {"text that may not wrap, in lines", Repeat("<nobr>" + Repeat("word ", 400) + "</nobr><br>", 10), ""},
      {"text that may not wrap", "<nobr>" + Repeat("word ", 410) + "</nobr>", "it holds a word longer than 2048 bytes"},
      {"text that may not wrap, by its style",
       "<span style=\"white-space: NoWrap\">" + Repeat("word ", 410) + "</span>",
       "it holds a word longer than 2048 bytes"},
      {"text that may not wrap where a style may make a line break inline",
       "<style>br { display: none }</style><nobr>" + Repeat("words<br>", 410) + "</nobr>",
       "it holds a word longer than 2048 bytes"},
      {"long words joined by no-break spaces", Repeat(std::string(2000, 'x') + "\xc2\xa0", 10),
       "it holds a word longer than 2048 bytes"},
      {"one byte more", std::string(kHelpPageBytes + 1, 'x'), "it is larger than 64 KB"},
  };
  // Each page is held to its particular reason, so a page refused on other grounds fails too.
  // EXPECT lets the loop go on after a mismatch, and one run names every page that went wrong.
  for (const Case& c : cases) EXPECT_EQ(HelpPageRefusal(c.page), c.refusal) << c.what;
}

}  // namespace
}  // namespace stackle::test
