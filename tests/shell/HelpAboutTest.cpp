// SPDX-License-Identifier: MIT
// The About box, the help window and the splash screen on the offscreen platform.
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>

#include "tests/shell/ShellFixture.h"
#include "ui/Unit5.h"

namespace stackle::test {
namespace {

TEST_F(ShellTest, AboutBoxOpensOverTheDisabledMainWindowAndEveryWayOutEnablesItAgain) {
  auto* about = static_cast<TAboutBox*>(program().Form(FormId::AboutBox));
  EXPECT_EQ(about->windowTitle(), QString("About"));
  EXPECT_EQ(about->size(), QSize(298, 213));
  EXPECT_EQ(about->ProductName->text(), QString("Stackle"));
  EXPECT_EQ(about->ProductName->pos(), QPoint(98, 8));
  EXPECT_EQ(about->Version->text(), QString("Version 1.0"));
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
