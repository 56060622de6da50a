// SPDX-License-Identifier: MIT
// The help window: the help document, opened on its contents page.
#include "ui/qt/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <optional>

#include "game/RegularFile.h"
#include "ui/qt/DialogSupport.h"

namespace stackle {
namespace {

std::optional<QByteArray> ReadHelpFile(const QString& path) {
  const RegularFile file = ReadRegularFile(QFile::encodeName(path).toStdString(), kAssetFileLimit);
  if (file.error != 0) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(file.bytes.data()), static_cast<qsizetype>(file.bytes.size()));
}

QString UnavailablePage(const QString& path) {
  return QStringLiteral("<h2>Help is not available</h2><p>The help file <b>%1</b> cannot be opened.</p>")
      .arg(path.toHtmlEscaped());
}

// What a picture that cannot be read leaves: an empty square. It has to be a picture: given
// nothing, the document would open the file once more by itself, and wait on a pipe.
QImage UnreadablePicture() {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  return picture;
}

}  // namespace

HelpWindow::HelpWindow() {
  setWindowTitle(QStringLiteral("Stackle Help"));
  setWindowIcon(ProgramIcon());
  setOpenExternalLinks(false);
  setFont(StackleFont(13));
  PlaceOnScreen(this, {520, 560}, Fit::Shrinks);
}

void HelpWindow::ShowContents(const std::string& helpFile) {
  const QString path = QString::fromStdString(helpFile);
  if (const std::optional<QByteArray> content = ReadHelpFile(path)) {
    // Relative links and anchors resolve against the document's own place.
    setSearchPaths({QFileInfo(path).absolutePath()});
    document()->setBaseUrl(QUrl::fromLocalFile(path));
    setHtml(QString::fromUtf8(*content));
  } else {
    setHtml(UnavailablePage(path));
  }
  scrollToAnchor(QString());
  moveCursor(QTextCursor::Start);
  show();
  raise();
  activateWindow();
}

QVariant HelpWindow::loadResource(int type, const QUrl& name) {
  const QString path = LocalFile(name);
  if (path.isEmpty()) return QTextBrowser::loadResource(type, name);
  if (std::optional<QByteArray> content = ReadHelpFile(path)) return *std::move(content);
  switch (type) {
    case QTextDocument::HtmlResource: return UnavailablePage(path);
    case QTextDocument::ImageResource: return UnreadablePicture();
    default:
      // Empty, but something: the document reads a file itself only when it is given nothing.
      return QByteArray();
  }
}

QString HelpWindow::LocalFile(const QUrl& name) const {
  if (!name.scheme().isEmpty() && !name.isLocalFile()) return {};
  const QString file = name.isLocalFile() ? name.toLocalFile() : name.path();
  if (file.isEmpty() || QFileInfo(file).isAbsolute()) return file;
  for (const QString& folder : searchPaths()) {
    const QString path = QDir(folder).filePath(file);
    if (QFileInfo::exists(path)) return path;
  }
  return file;
}

}  // namespace stackle
