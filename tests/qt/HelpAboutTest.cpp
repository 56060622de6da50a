// SPDX-License-Identifier: MIT
// The About box, the help window and the splash screen on the offscreen platform.
#include <sys/stat.h>

#include <QBuffer>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <filesystem>
#include <functional>

#include "dialogs/HelpWindow.h"
#include "dialogs/Unit5.h"
#include "tests/qt/ShellFixture.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

TEST_F(ShellTest, AboutBoxOpensOverTheDisabledMainWindowAndEveryWayOutEnablesItAgain) {
  auto* about = static_cast<TAboutBox*>(program().Form(FormId::AboutBox));
  EXPECT_EQ(about->windowTitle(), QString("About"));
  EXPECT_EQ(about->size(), QSize(298, 213));
  EXPECT_EQ(about->ProductName->text(), QString("Stackle"));
  EXPECT_EQ(about->ProductName->pos(), QPoint(98, 8));
  EXPECT_EQ(about->Version->text(), QString("Version " STACKLE_VERSION));
  EXPECT_EQ(about->Label1->text(), QString("Freeware"));
  EXPECT_EQ(about->Comments->text(), QString("For Windows 95/NT"));
  EXPECT_EQ(about->OKButton->geometry(), QRect(110, 179, 75, 25));
  for (QLabel* icon : {about->ProgramIcon, about->Image1, about->Image2, about->Image3}) {
    EXPECT_FALSE(icon->pixmap().isNull());
  }

  const auto dismissals = {
      +[](TAboutBox* box) { box->OKButton->click(); },
      +[](TAboutBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
      +[](TAboutBox* box) { box->close(); },
  };
  for (auto dismiss : dismissals) {
    main().Action(MenuItem::About1)->trigger();
    ASSERT_TRUE(about->isVisible());
    EXPECT_FALSE(main().isEnabled());
    dismiss(about);
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(main().isEnabled());
  }
}

TEST_F(ShellTest, HowToPlayOpensTheHelpDocumentAndAMissingOneSaysSo) {
  main().Action(MenuItem::HowtoPlay1)->trigger();
  QTextBrowser* help = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* browser = qobject_cast<QTextBrowser*>(window); browser != nullptr && browser->isVisible()) help = browser;
  }
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->toPlainText().contains("Contents"));
  EXPECT_TRUE(main().isEnabled());

  program().ShowHelpContents(g.ProgramFolder + "no-such-file.hlp");
  EXPECT_TRUE(help->toPlainText().contains("cannot be opened"));
  help->close();
}

// The help document links a page and shows a picture, each a file beside it.
class HelpFiles : public ::testing::Test {
 protected:
  HelpFiles() {
    WriteHelp();
    WriteBytes(folder / "page.html", "<p>The linked page</p>");
    QImage(3, 2, QImage::Format_RGB32).save(QString::fromStdString(folder / "picture.png"));
  }

  std::string Help() const { return folder / "Stackle.hlp"; }
  // The picture by its full name: the browser would open that one itself, given no picture for it.
  void WriteHelp() {
    WriteBytes(Help(),
               "<p>Contents: <a href=\"page.html\">more</a></p><p><img src=\"" + folder / "picture.png" + "\"></p>");
  }

  TempFolder folder;
};

TEST_F(HelpFiles, TheDocumentItsLinkedPagesAndItsPicturesAreRead) {
  HelpWindow help;
  help.ShowContents(Help());
  EXPECT_TRUE(help.toPlainText().contains("Contents"));
  EXPECT_EQ(qvariant_cast<QImage>(help.loadResource(QTextDocument::ImageResource, QUrl("picture.png"))).size(),
            QSize(3, 2));
  help.setSource(QUrl("page.html"));
  EXPECT_TRUE(help.toPlainText().contains("The linked page"));
  help.close();
}

// A pipe with no writer or a device in a file's place: the window neither waits nor reads without
// end, and says which page is not available.
TEST_F(HelpFiles, APipeOrADeviceInAFilesPlaceIsAPageThatIsNotAvailable) {
  const std::function<void(const std::string&)> damages[] = {
      [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
      [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
  };
  for (const auto& damage : damages) {
    const std::string page = folder / "page.html";
    std::filesystem::remove(page);
    damage(page);
    HelpWindow help;
    help.ShowContents(Help());
    help.setSource(QUrl("page.html"));
    EXPECT_TRUE(help.toPlainText().contains("Help is not available")) << page;
    EXPECT_TRUE(help.toPlainText().contains(QString::fromStdString(page))) << page;

    const std::string picture = folder / "picture.png";
    std::filesystem::remove(picture);
    damage(picture);
    help.ShowContents(Help());
    help.grab();  // lays out and paints the document, picture and all
    EXPECT_TRUE(help.toPlainText().contains("Contents")) << picture;

    std::filesystem::remove(Help());
    damage(Help());
    help.ShowContents(Help());
    EXPECT_TRUE(help.toPlainText().contains("Help is not available")) << Help();
    help.close();

    std::filesystem::remove(Help());
    WriteHelp();
  }
}

// The program folder's name as the system gives it, with a byte that is not UTF-8 (a Latin-1
// "é"): the document, the page it links and its picture, each named relative to it, are read.
TEST(HelpFolder, ANameThatIsNotUtf8ReadsTheDocumentItsPagesAndPictures) {
  TempFolder root;
  const std::string folder = root / "caf\xe9";
  std::filesystem::create_directory(folder);
  WriteBytes(folder + "/Stackle.hlp",
             "<p>Contents: <a href=\"page.html\">more</a></p><p><img src=\"picture.png\"></p>");
  WriteBytes(folder + "/page.html", "<p>The linked page</p>");
  QByteArray png;
  QBuffer buffer(&png);
  QImage(3, 2, QImage::Format_RGB32).save(&buffer, "PNG");
  WriteBytes(folder + "/picture.png", png.toStdString());

  HelpWindow help;
  help.ShowContents(folder + "/Stackle.hlp");
  EXPECT_TRUE(help.toPlainText().contains("Contents")) << help.toPlainText().toStdString();
  EXPECT_EQ(qvariant_cast<QImage>(help.loadResource(QTextDocument::ImageResource, QUrl("picture.png"))).size(),
            QSize(3, 2));
  help.setSource(QUrl("page.html"));
  EXPECT_TRUE(help.toPlainText().contains("The linked page")) << help.toPlainText().toStdString();
  help.close();
}

// Pages the rich text would freeze or crash on are refused, as the document or as a page it
// links, whatever the link's name makes of it; the message says why.
TEST_F(HelpFiles, APageBeyondTheBoundsIsNotAvailableAndSaysWhy) {
  std::string tables;
  for (int i = 0; i < 30; ++i) tables = "<table><tr><td>" + tables + "</td></tr></table>";
  const struct {
    const char* file;
    std::string page;
    const char* why;
  } pages[] = {
      {"Stackle.hlp", tables, "cannot be shown: it nests its tables more than 2 deep"},
      {"page.html", tables, "cannot be shown: it nests its tables more than 2 deep"},
      {"page.md", tables, "cannot be shown: it nests its tables more than 2 deep"},
      {"page.html", std::string(70000, 'x'), "cannot be shown: it is larger than 64 KB"},
  };
  for (const auto& page : pages) {
    WriteBytes(folder / page.file, page.page);
    HelpWindow help;
    help.ShowContents(Help());
    if (std::string(page.file) != "Stackle.hlp") help.setSource(QUrl(page.file));
    EXPECT_TRUE(help.toPlainText().contains("Help is not available")) << page.file;
    EXPECT_TRUE(help.toPlainText().contains(page.why)) << page.file << ": " << help.toPlainText().toStdString();
    help.close();
    WriteHelp();
  }
}

// A file that is no picture of a common kind, or a picture too large to decode at once, is shown
// as an empty square, as one that cannot be read; the page around it is shown.
TEST_F(HelpFiles, APictureThatIsNoneOrTooLargeIsAnEmptySquare) {
  const std::string picture = folder / "picture.png";
  const std::function<void()> pictures[] = {
      [&] { WriteBytes(picture, "<p>not a picture</p>"); },
      [&] { QImage(4097, 1, QImage::Format_RGB32).save(QString::fromStdString(picture)); },
      [&] { QImage(2049, 2048, QImage::Format_RGB32).save(QString::fromStdString(picture)); },
      [&] { WriteBytes(picture, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>"); },
  };
  for (const auto& make : pictures) {
    make();
    HelpWindow help;
    help.ShowContents(Help());
    help.grab();
    EXPECT_TRUE(help.toPlainText().contains("Contents"));
    EXPECT_EQ(qvariant_cast<QImage>(
                  help.document()->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(picture))))
                  .size(),
              QSize(16, 16));
    help.close();
  }
}

// A page's pictures together are bounded too: two of the largest are shown, a third is not.
TEST_F(HelpFiles, APagesPicturesStopAtTwiceTheLargestOne) {
  std::string page = "<p>Contents</p>";
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    QImage(2048, 2048, QImage::Format_RGB32).save(QString::fromStdString(folder / name));
    page += std::string("<img src=\"") + (folder / name) + "\">";
  }
  WriteBytes(Help(), page);
  HelpWindow help;
  help.ShowContents(Help());
  help.grab();
  QList<QSize> sizes;
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    sizes << qvariant_cast<QImage>(
                 help.document()->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(folder / name))))
                 .size();
  }
  EXPECT_EQ(sizes, (QList<QSize>{QSize(2048, 2048), QSize(2048, 2048), QSize(16, 16)}));
  help.close();
}

TEST(Splash, FillsItsDesignAreaScaledToTheScreenWithTheArtwork) {
  TSplashScreen splash;
  const double scale = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 120.0;
  EXPECT_NEAR(splash.width(), 778 * scale, 1.0);
  EXPECT_NEAR(splash.height(), 306 * scale, 1.0);
  const QImage shot = splash.grab().toImage();
  // The artwork fills the frame: its middle is not the panel's plain grey.
  EXPECT_NE(shot.pixel(shot.width() / 2, shot.height() / 3), QColor(192, 192, 192).rgb());
}

}  // namespace
}  // namespace stackle::test
