// SPDX-License-Identifier: MIT
// Tests of the INI reader and writer: how a value is found and read, and what a write changes.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "scores/IniFile.h"

namespace stackle::test {
namespace {

// Reads "Settings" "Name", as the program reads the player's name.
std::optional<std::string> NameIn(const std::string& content) { return IniFile(content).Read("Settings", "Name"); }

// Two outcomes must stay apart here: std::nullopt means that the key was not found, an empty
// string that it is there without a value. The settings loader depends on this, as a missing name
// gets a default and an empty one stays empty.
TEST(IniRead, FollowsTheProfileServiceRules) {
  struct Case {
    const char* rule;
    std::string content;
    std::optional<std::string> name;
  };
  const std::string longValue(2000, 'x');
  // A value is made in a fixed order: split at the first equals sign, strip blanks and tabs from
  // both ends, remove one matching pair of quotes, then cut to 1023 characters. Cutting first
  // would lose the closing quote of the long quoted value, so the opening one would stay and the
  // result would be a quote and 1022 times x. The search settles on the first section of a name
  // even when the key is only in a later one.
  const Case cases[] = {
      {"names in any letter case", "[settings]\nNAME=Ann\n", "Ann"},
      {"blanks and tabs around names and values", "  [ \tSettings ]  \n \t Name \t=\t Ann Lee \t\n", "Ann Lee"},
      {"split at the first equals sign", "[Settings]\nName=a=b\n", "a=b"},
      {"double quotes removed", "[Settings]\nName=\"  Ann  \"\n", "  Ann  "},
      {"single quotes removed", "[Settings]\nName='Ann'\n", "Ann"},
      {"only one pair removed", "[Settings]\nName=\"\"Ann\"\"\n", "\"Ann\""},
      {"quotes that do not match stay", "[Settings]\nName=\"Ann'\n", "\"Ann'"},
      {"a lone quote stays", "[Settings]\nName=\"\n", "\""},
      {"a comment line is no key", "[Settings]\n ;Name=Bob\nName=Ann\n", "Ann"},
      {"only a comment", "[Settings]\n\t; Name=Bob\n", std::nullopt},
      {"a semicolon inside a value is kept", "[Settings]\nName=;Ann\n", ";Ann"},
      {"the first of two equal keys", "[Settings]\nName=Ann\nname=Bob\n", "Ann"},
      {"the first of two equal sections", "[Other]\nName=Cy\n[Settings]\nName=Ann\n[SETTINGS]\nName=Bob\n", "Ann"},
      {"a later equal section adds no keys", "[Settings]\nMusic=1\n[Settings]\nName=Bob\n", std::nullopt},
      {"keys before any section belong to none", "Name=Bob\n[Settings]\n", std::nullopt},
      {"a key of another section", "[Settings]\n[Other]\nName=Bob\n", std::nullopt},
      {"a line without equals sign is no key", "[Settings]\nName\n", std::nullopt},
      {"CR LF endings", "[Settings]\r\nName=Ann\r\nMusic=0\r\n", "Ann"},
      {"CR endings", "[Settings]\rName=Ann\rMusic=0\r", "Ann"},
      {"mixed endings, last line without one", "[Other]\r\n[Settings]\nName=Ann", "Ann"},
      {"a byte-order mark before the first section", "\xEF\xBB\xBF[Settings]\nName=Ann\n", "Ann"},
      {"a present empty value", "[Settings]\nName=\n", ""},
      {"a value of blanks only", "[Settings]\nName= \t \n", ""},
      {"long values cut to 1023", "[Settings]\nName=" + longValue + "\n", std::string(1023, 'x')},
      {"quotes removed before the cut", "[Settings]\nName=\"" + longValue + "\"\n", std::string(1023, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(NameIn(c.content), c.name) << c.rule;
}

TEST(IniRead, FindsTheFirstOfEachNameAmongThousands) {
  // Keys are found through an index of the file, which grows as it is built: every key and
  // section must be found after that, each name's first one, and each key in its own section.
  std::string content = "[Big]\n";
  // Each value is the number in its own key, so a lookup that lands on the wrong entry shows at
  // once which one it took.
  for (int i = 0; i < 5000; ++i) content += "x" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  // The same 5000 names come again in the other letter case and with blanks around them. To the
  // reader they are duplicates, so none of these values may ever be returned.
  for (int i = 0; i < 5000; ++i) content += " X" + std::to_string(i) + " = later\n";
  for (int i = 0; i < 3000; ++i) content += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\nK=later\n";
  // Two headings appear a second time at the very end, long after the index has grown. Their keys
  // must not replace those of the first [S7] and [Big].
  content += "[s7]\nk=later\n[big]\nx1=later\n";
  const IniFile file(content);
  // ASSERT ends the test at the first wrong key, where EXPECT could print thousands of messages
  // for one fault.
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(file.Read("Big", "x" + std::to_string(i)), std::to_string(i)) << i;
  // Section and key are both asked for in the letter case the first entry does not have: "s7" and
  // "K" must find "[S7]" and "k=7", not the "K=later" below it.
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(file.Read("s" + std::to_string(i), "K"), std::to_string(i)) << i;
  EXPECT_EQ(file.Read("Big", "x5000"), std::nullopt);
  // The key k exists in thousands of sections but not in this one, so the section has to be part
  // of the lookup. The lines around this one ask for the number just past the last key and the
  // last section.
  EXPECT_EQ(file.Read("Big", "k"), std::nullopt);
  EXPECT_EQ(file.Read("S3000", "k"), std::nullopt);
}

// Each case makes a single write of "Ann" and compares the whole content, so a change to any other
// byte fails as well.
TEST(IniWrite, ChangesOnlyWhatItMust) {
  struct Case {
    const char* rule;
    std::string before;
    const char* section;
    const char* key;
    std::string after;
  };
  // A changed value replaces only the text from its first character to the end of the line's
  // blanks: "  NAME = Bob " becomes "  NAME = Ann". A new key goes behind the last key of its
  // section, ahead of blank lines and comments that follow, or right below the heading if there is
  // no key. New lines take the ending the file already uses, and a plain line feed when the file
  // is empty.
  const Case cases[] = {
      {"a value replaced within its line, spelling and ending kept",
       "; top\r\n[settings]\r\n  NAME = Bob \r\nMusic=0\r\n", "Settings", "Name",
       "; top\r\n[settings]\r\n  NAME = Ann\r\nMusic=0\r\n"},
      {"the first of two equal keys is the one written", "[Settings]\nName=Bob\nName=Cy\n", "Settings", "Name",
       "[Settings]\nName=Ann\nName=Cy\n"},
      {"the first of two equal sections is the one written", "[Settings]\nMusic=1\n[Settings]\nName=Bob\n", "Settings",
       "Name", "[Settings]\nMusic=1\nName=Ann\n[Settings]\nName=Bob\n"},
      {"a new key after the last key of its section", "[Settings]\nMusic=1\n\n; end\n[Other]\nx=1\n", "Settings",
       "Name", "[Settings]\nMusic=1\nName=Ann\n\n; end\n[Other]\nx=1\n"},
      {"a new key right after the heading of a section without keys", "[Settings]\n; none yet\n\n", "Settings", "Name",
       "[Settings]\nName=Ann\n; none yet\n\n"},
      {"a new section at the end, in the file's endings", "[Other]\r\nx=1\r\n\r\n", "Settings", "Name",
       "[Other]\r\nx=1\r\n\r\n[Settings]\r\nName=Ann\r\n"},
      {"CR endings kept", "[Other]\rx=1\r", "Settings", "Name", "[Other]\rx=1\r[Settings]\rName=Ann\r"},
      {"a last line without ending gets one", "[Settings]\r\nMusic=1", "Settings", "Name",
       "[Settings]\r\nMusic=1\r\nName=Ann\r\n"},
      {"a byte-order mark kept", "\xEF\xBB\xBF[Settings]\n", "Settings", "Name", "\xEF\xBB\xBF[Settings]\nName=Ann\n"},
      {"a file made from nothing", "", "Settings", "Name", "[Settings]\nName=Ann\n"},
  };
  for (const Case& c : cases) {
    IniFile file(c.before);
    file.Write(c.section, c.key, "Ann");
    EXPECT_EQ(file.Content(), c.after) << c.rule;
  }
}

TEST(IniWrite, WritesInSeveralPlacesLandEachInItsOwn) {
  struct Write {
    const char* section;
    const char* key;
    const char* value;
  };
  struct Case {
    const char* rule;
    std::string before;
    std::vector<Write> writes;
    std::string after;
  };
  // In the second case the empty value, the place for a new key and the end of the file are all
  // the same position. The pieces must still come out in the order value, line ending, new key,
  // new section. In the first case the last two writes to B and C hit keys that were themselves
  // added by earlier writes, and the spelling of the first write stays: z=11, c=10.
  const Case cases[] = {
      {"values changed and keys added in the file's sections and in new ones, and written again",
       "[A]\r\nx=1\r\n[B]\r\ny=2",
       {{"B", "y", "3"},
        {"B", "z", "4"},
        {"C", "c", "5"},
        {"A", "a", "6"},
        {"b", "w", "7"},
        {"C", "d", "8"},
        {"A", "X", "9"},
        {"c", "C", "10"},
        {"B", "Z", "11"}},
       "[A]\r\nx=9\r\na=6\r\n[B]\r\ny=3\r\nz=11\r\nw=7\r\n[C]\r\nc=10\r\nd=8\r\n"},
      {"an empty last value without ending, changed, then a key after it",
       "[B]\ny=",
       {{"B", "y", "3"}, {"B", "z", "4"}, {"C", "c", "5"}},
       "[B]\ny=3\nz=4\n[C]\nc=5\n"},
  };
  for (const Case& c : cases) {
    IniFile file(c.before);
    for (const Write& w : c.writes) {
      file.Write(w.section, w.key, w.value);
      // Reading from the same object after each write shows that a pending change is visible at
      // once, before the content is put together.
      EXPECT_EQ(file.Read(w.section, w.key), w.value) << c.rule << ": " << w.section << " " << w.key;
    }
    EXPECT_EQ(file.Content(), c.after) << c.rule;
  }
}

// A value gets quotes only if it would otherwise come back changed: when it starts or ends with a
// blank, or already stands in a matching pair that the reader would remove. An unmatched quote
// needs none. Each CR and each LF becomes one space, so a CR LF turns into two; this is the only
// loss between value and readBack.
TEST(IniWrite, EveryValueReadsBackAsWrittenAndNoneAddsALine) {
  struct Case {
    std::string value;
    std::string line;  // as it stands in the file
    std::string readBack;
  };
  const Case cases[] = {
      {"Ann", "Name=Ann", "Ann"},
      {"", "Name=", ""},
      {"  Ann  ", "Name=\"  Ann  \"", "  Ann  "},
      {"\tAnn", "Name=\"\tAnn\"", "\tAnn"},
      {"\"Ann\"", "Name=\"\"Ann\"\"", "\"Ann\""},
      {"'Ann'", "Name=\"'Ann'\"", "'Ann'"},
      {"\"Ann", "Name=\"Ann", "\"Ann"},
      {";Ann", "Name=;Ann", ";Ann"},
      {"a=b", "Name=a=b", "a=b"},
      {"Ann\nLee", "Name=Ann Lee", "Ann Lee"},
      {"x\r\n[Settings]\rDifficulty=Hard\n", "Name=\"x  [Settings] Difficulty=Hard \"",
       "x  [Settings] Difficulty=Hard "},
  };
  for (const Case& c : cases) {
    IniFile file("[Settings]\n");
    file.Write("Settings", "Name", c.value);
    EXPECT_EQ(file.Content(), "[Settings]\n" + c.line + "\n") << c.value;
    // The content is parsed again from its text, so the result cannot come from what the first
    // object still holds in memory.
    const IniFile reread(file.Content());
    EXPECT_EQ(reread.Read("Settings", "Name"), c.readBack) << c.value;
    // One of the values contains a line "Difficulty=Hard". If its line breaks reached the file,
    // that text would become a key of its own.
    EXPECT_EQ(reread.Read("Settings", "Difficulty"), std::nullopt) << c.value;
  }
}

TEST(ParseInteger, TakesDecimalAndHexadecimalAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // The limit for hexadecimal is the count of digits, not the value: "$000000001" has nine and is
  // refused although it is only 1. Up to eight digits are taken as bits, so 0x80000000 is INT_MIN,
  // while the same number in decimal, 2147483648, is out of range.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"+7", 7},
      {"-5", -5},
      {"-0", 0},
      {"007", 7},
      {"   42", 42},  // leading spaces are skipped
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$1f", 31},
      {"$FFFFFFFF", -1},  // eight digits are a 32-bit pattern
      {"0x80000000", INT_MIN},
      {"$00000001", 1},
      {"2147483648", std::nullopt},  // out of range
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x123456789", std::nullopt},  // nine hexadecimal digits
      {"$000000001", std::nullopt},
      {"12abc", std::nullopt},
      {"42 ", std::nullopt},  // the whole text must be a number
      {"1.5", std::nullopt},
      {"\t42", std::nullopt},  // only spaces are skipped
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"- 5", std::nullopt},
      {"0x", std::nullopt},  // too short to be turned into "$": a stray "x"
      {"$", std::nullopt},
      {"0x1G", std::nullopt},
      {"-$1F", std::nullopt},   // a sign goes with decimal digits only
      {" 0x1F", std::nullopt},  // "0x" counts only at the very start
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace stackle::test
