// SPDX-License-Identifier: MIT
// The help document: one self-contained HTML file whose contents links all lead somewhere.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/assets/Readers.h"

namespace assettest {
namespace {

std::string helpText() {
  const Bytes bytes = readFile(assetPath("Stackle.hlp"));
  return std::string(bytes.begin(), bytes.end());
}

// Collects what the first capture group of `pattern` matched, so the pattern needs one; a repeated
// match is kept once.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(AssetHelp, EveryLinkLeadsToAnAnchorOfTheDocument) {
  const std::string help = helpText();
  // The backslash keeps the raw string from ending at the group's closing parenthesis; the regex
  // reads it as a plain quote.
  const std::set<std::string> anchors = matches(help, std::regex(R"(<a name="([^"]+)\")"));
  // Unlike a name, an href may match empty, so that an empty link is caught below.
  const std::set<std::string> links = matches(help, std::regex(R"(<a href="([^"]*)\")"));
  // Without links the loop would check nothing and pass.
  ASSERT_FALSE(links.empty());
  for (const std::string& link : links) {
    // Only position 0 is searched: "#keys" gives 0 and is looked up as "keys". Stopping here also
    // keeps substr(1) from throwing on an empty link.
    ASSERT_EQ(link.rfind('#', 0), 0u) << "link outside the document: " << link;
    EXPECT_TRUE(anchors.count(link.substr(1))) << "no anchor for " << link;
  }
  // The contents reach each topic the player looks for.
  for (const char* topic : {"keys", "controller", "scoring", "exchange", "levels", "difficulty", "options", "settings"})
    EXPECT_TRUE(links.count(std::string("#") + topic)) << topic;
}

TEST(AssetHelp, NeedsNothingBeyondTheFileItself) {
  const std::string help = helpText();
  // A plain, case-sensitive search of the whole text, so even prose containing "http:" fails.
  for (const char* forbidden : {"<script", "src=", "http:", "https:", "<link", "<img", "<iframe"})
    EXPECT_EQ(help.find(forbidden), std::string::npos) << forbidden;
  EXPECT_NE(help.find("Stackle.ini"), std::string::npos) << "names the settings file";
}

}  // namespace
}  // namespace assettest
