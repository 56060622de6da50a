// SPDX-License-Identifier: MIT
// The help window: the help document, opened on its contents page.
#pragma once

#include <optional>
#include <string>

#include <QTextBrowser>

namespace stackle {

class HelpWindow final : public QTextBrowser {
 public:
  HelpWindow();
  // A missing or unreadable document shows a message in the window instead.
  void ShowContents(const std::string& helpFile);

  // The pages and pictures the document links to: a local file is read as every file of the
  // program is, so that none makes the window wait or fills the memory. A page that cannot be
  // read shows the same message as the document.
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  // The local file a link names, a relative one in the document's folder; nothing for anything
  // else.
  std::optional<std::string> LocalFile(const QUrl& name) const;

  std::string folder_;  // the document's, with its final "/"
};

}  // namespace stackle
