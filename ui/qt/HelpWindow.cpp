// SPDX-License-Identifier: MIT
// The help window: the help document, opened on its contents page.
#include "ui/qt/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <optional>

#include "game/RegularFile.h"
#include "ui/qt/DialogSupport.h"

namespace stackle {
namespace {

// `path` as the system names it: bytes, which need not be UTF-8.
std::optional<QByteArray> ReadHelpFile(const std::string& path) {
  const RegularFile file = ReadRegularFile(path, kAssetFileLimit);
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
  resize(520, 560);
  CentreOnScreen(this);
}

void HelpWindow::ShowContents(const std::string& helpFile) {
  // Relative links resolve against the document's own folder, kept as the bytes the system gave:
  // a folder name that is not UTF-8 would not come back whole from a QString or a URL.
  folder_ = helpFile.substr(0, helpFile.rfind('/') + 1);
  if (const std::optional<QByteArray> content = ReadHelpFile(helpFile)) {
    setHtml(QString::fromUtf8(*content));
  } else {
    setHtml(UnavailablePage(QFile::decodeName(helpFile.c_str())));
  }
  scrollToAnchor(QString());
  moveCursor(QTextCursor::Start);
  show();
  raise();
  activateWindow();
}

QVariant HelpWindow::loadResource(int type, const QUrl& name) {
  const std::optional<std::string> path = LocalFile(name);
  if (!path) return QTextBrowser::loadResource(type, name);
  if (std::optional<QByteArray> content = ReadHelpFile(*path)) return *std::move(content);
  switch (type) {
    case QTextDocument::HtmlResource: return UnavailablePage(QFile::decodeName(path->c_str()));
    case QTextDocument::ImageResource: return UnreadablePicture();
    default:
      // Empty, but something: the document reads a file itself only when it is given nothing.
      return QByteArray();
  }
}

std::optional<std::string> HelpWindow::LocalFile(const QUrl& name) const {
  if (!name.scheme().isEmpty() && !name.isLocalFile()) return std::nullopt;
  const QString file = name.isLocalFile() ? name.toLocalFile() : name.path();
  if (file.isEmpty()) return std::nullopt;
  const std::string bytes = QFile::encodeName(file).toStdString();
  return QFileInfo(file).isAbsolute() ? bytes : folder_ + bytes;
}

}  // namespace stackle
