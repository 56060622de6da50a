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
  // A missing or unreadable document, or one beyond the bounds of a help page, shows a message
  // in the window instead.
  void ShowContents(const std::string& helpFile);

  // The pages and pictures the document links to: a local file is read as every file of the
  // program is, so that none makes the window wait or fills the memory, and whatever a link
  // leads to is held to the bounds of a help page or of a picture. A page that cannot be read or
  // is beyond them shows the same message as the document; such a picture, an empty square.
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  // Every page is read as the document is, as HTML: a page taken for Markdown would pass its
  // HTML to the rich text unbounded.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

 private:
  // The local file a link names, a relative one in the document's folder; nothing for anything
  // else.
  std::optional<std::string> LocalFile(const QUrl& name) const;
  QVariant Page(const QString& path, const QVariant& content);
  QVariant Picture(const QVariant& content);

  // The pictures of the page shown, and their pixels, for the bounds of a page's pictures.
  int pictures_ = 0;
  qint64 pixels_ = 0;
  std::string folder_;  // the document's, with its final "/"
};

}  // namespace stackle
