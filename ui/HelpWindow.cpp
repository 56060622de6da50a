// SPDX-License-Identifier: MIT
// The help window: the help document, opened on its contents page.
#include "ui/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "ui/DialogSupport.h"

namespace stackle {

HelpWindow::HelpWindow() {
  setWindowTitle(QStringLiteral("Stackle Help"));
  setWindowIcon(ProgramIcon());
  setOpenExternalLinks(false);
  setFont(StackleFont(13));
  resize(520, 560);
  CentreOnScreen(this);
}

void HelpWindow::ShowContents(const std::string& helpFile) {
  const QString path = QString::fromStdString(helpFile);
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    // Relative links and anchors resolve against the document's own place.
    setSearchPaths({QFileInfo(path).absolutePath()});
    document()->setBaseUrl(QUrl::fromLocalFile(path));
    setHtml(QString::fromUtf8(file.readAll()));
  } else {
    setHtml(QStringLiteral("<h2>Help is not available</h2><p>The help file <b>%1</b> cannot be opened.</p>")
                .arg(path.toHtmlEscaped()));
  }
  scrollToAnchor(QString());
  moveCursor(QTextCursor::Start);
  show();
  raise();
  activateWindow();
}

}  // namespace stackle
