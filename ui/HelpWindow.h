// SPDX-License-Identifier: MIT
// The help window: the help document, opened on its contents page.
#pragma once

#include <string>

#include <QTextBrowser>

namespace stackle {

class HelpWindow final : public QTextBrowser {
 public:
  HelpWindow();
  // A missing or unreadable document shows a message in the window instead.
  void ShowContents(const std::string& helpFile);
};

}  // namespace stackle
