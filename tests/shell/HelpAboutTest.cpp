// SPDX-License-Identifier: MIT
// The About box, the help window and the splash screen on the offscreen platform.
#include <sys/stat.h>

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <filesystem>
#include <functional>

#include "tests/shell/ShellFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/Unit5.h"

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
  QImage picture;
  picture.loadFromData(help.loadResource(QTextDocument::ImageResource, QUrl("picture.png")).toByteArray());
  EXPECT_EQ(picture.size(), QSize(3, 2));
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
