// SPDX-License-Identifier: MIT
// The help window: the help document, opened on its contents page.
#include "dialogs/HelpWindow.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <optional>

#include "system/ProgramFolders.h"
#include "system/RegularFile.h"
#include "widgets/DialogSupport.h"
#include "window/HelpPageLimits.h"

namespace stackle {
namespace {

// A picture is decoded whole: one of these, on a page of at most twice its pixels in all,
// decodes in a few hundredths of a second.
constexpr int kPictureSide = 4096;
constexpr qint64 kPicturePixels = qint64{4} << 20;
constexpr qint64 kPagePicturePixels = 2 * kPicturePixels;

// `path` as the system names it: bytes, which need not be UTF-8.
std::optional<QByteArray> ReadHelpFile(const std::string& path) {
  const RegularFile file = ReadRegularFile(path, kAssetFileLimit);
  if (file.error != 0) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(file.bytes.data()), static_cast<qsizetype>(file.bytes.size()));
}

QString UnavailablePage(const QString& path, const QString& why = QStringLiteral("cannot be opened")) {
  return QStringLiteral("<h2>Help is not available</h2><p>The help file <b>%1</b> %2.</p>")
      .arg(path.toHtmlEscaped(), why.toHtmlEscaped());
}

// What a picture that cannot be read or shown leaves: an empty square. It has to be a picture:
// given nothing, the document would open the file once more by itself, and wait on a pipe.
QImage UnreadablePicture() {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  return picture;
}

// The page as the browser is to be given it: the page itself, or why it is not shown.
QString Checked(const QString& path, const QByteArray& content) {
  const std::string refusal =
      HelpPageRefusal(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
  if (refusal.empty()) return QString::fromUtf8(content);
  return UnavailablePage(path, QStringLiteral("cannot be shown: ") + QString::fromStdString(refusal));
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
  // Relative links resolve against the document's own folder, kept as the bytes the system gave:
  // a folder name that is not UTF-8 would not come back whole from a QString or a URL.
  folder_ = FolderOf(helpFile);
  const QString path = QFile::decodeName(helpFile.c_str());
  pictures_ = 0;
  pixels_ = 0;
  if (const std::optional<QByteArray> content = ReadHelpFile(helpFile)) {
    setHtml(Checked(path, *content));
  } else {
    setHtml(UnavailablePage(path));
  }
  scrollToAnchor(QString());
  moveCursor(QTextCursor::Start);
  show();
  raise();
  activateWindow();
}

void HelpWindow::doSetSource(const QUrl& name, QTextDocument::ResourceType) {
  QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

QVariant HelpWindow::loadResource(int type, const QUrl& name) {
  const std::optional<std::string> file = LocalFile(name);
  std::optional<QVariant> content;
  if (!file) {
    content = QTextBrowser::loadResource(type, name);
  } else if (std::optional<QByteArray> bytes = ReadHelpFile(*file)) {
    content = *std::move(bytes);
  }
  const QString path = file ? QFile::decodeName(file->c_str()) : name.toString();
  switch (type) {
    case QTextDocument::HtmlResource:
      if (!content) return UnavailablePage(path);
      return Page(path, *content);
    case QTextDocument::ImageResource: return content ? Picture(*content) : UnreadablePicture();
    default:
      // Empty, but something: the document reads a file itself only when it is given nothing. A
      // style sheet is never taken, as it could make any text one line that does not wrap.
      return QByteArray();
  }
}

QVariant HelpWindow::Page(const QString& path, const QVariant& content) {
  // A new page: its pictures are counted afresh.
  pictures_ = 0;
  pixels_ = 0;
  if (content.userType() == QMetaType::QString) return Checked(path, content.toString().toUtf8());
  return Checked(path, content.toByteArray());
}

QVariant HelpWindow::Picture(const QVariant& content) {
  // Within the bounds of a picture, and of the page's pictures so far.
  const auto fits = [this](QSize size) {
    const qint64 pixels = qint64{size.width()} * size.height();
    return size.isValid() && size.width() <= kPictureSide && size.height() <= kPictureSide &&
           pixels <= kPicturePixels && pixels_ + pixels <= kPagePicturePixels && pictures_ < kHelpPagePictures;
  };
  QImage picture;
  if (content.userType() == QMetaType::QByteArray) {
    // Only pictures of the common kinds, whose size is read before their pixels.
    QByteArray bytes = content.toByteArray();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    static const QList<QByteArray> kKinds = {"png", "jpeg", "gif", "bmp"};
    if (!kKinds.contains(reader.format()) || !fits(reader.size())) return UnreadablePicture();
    picture = reader.read();
  } else {
    picture = content.value<QImage>();
  }
  if (picture.isNull() || !fits(picture.size())) return UnreadablePicture();
  ++pictures_;
  pixels_ += qint64{picture.width()} * picture.height();
  return picture;
}

std::optional<std::string> HelpWindow::LocalFile(const QUrl& name) const {
  if (!name.scheme().isEmpty() && !name.isLocalFile()) return std::nullopt;
  const QString file = name.isLocalFile() ? name.toLocalFile() : name.path();
  if (file.isEmpty()) return std::nullopt;
  const std::string bytes = QFile::encodeName(file).toStdString();
  return QFileInfo(file).isAbsolute() ? bytes : folder_ + bytes;
}

}  // namespace stackle
