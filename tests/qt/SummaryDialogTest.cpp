// SPDX-License-Identifier: MIT
// Tests of the real game summary dialog: its look, its texts, and every way of confirming it.
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "scores/SettingsFile.h"
#include "system/Error.h"
#include "tests/qt/DialogFixture.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

using Strings = std::vector<std::string>;

// Plays the end of a game against the real summary dialog and checks what it shows, what
// confirming it does and what reaches the settings file. EndGame puts the result into the shared
// state, disables the main window as a finished game does, shows the dialog and then clears the
// log. A test next edits the name or confirms, and reads the labels, the log, the score table or
// the high scores dialog that opens afterwards. The confirming tests run one body over every
// listed way of leaving the dialog, and expect the same outcome from each.
class Summary : public ScoreDialogs {
 protected:
  // The end of a game: the main window disabled, the summary shown over it.
  void EndGame(const char* difficulty, std::uint8_t level, std::int32_t score, std::uint8_t bonuses) {
    // The result goes into the state before the show, since the dialog writes its texts each time
    // it opens.
    h.g.Difficulty = difficulty;
    h.g.Level = level;
    h.g.Score = score;
    h.g.Bonuses = bonuses;
    h.window.SetInputEnabled(false);
    forms.Show(FormId::Summery);
    // Comes last, so that the log holds only what a test does after the dialog is open.
    h.ClearLog();
  }
  // The height the verdict needs in the width of its box, in the font it is shown in.
  int MessageHeight() {
    const QLabel* label = summary.MessageLabel;
    // The box is 1000 pixels high, far more than the text needs, so the height returned is that of
    // the wrapped text and not a limit. Callers compare it with the 33 pixels of the label.
    return QFontMetrics(label->font())
        .boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text())
        .height();
  }
};

TEST_F(Summary, LooksAsDesignedWithoutTitleBarButtons) {
  EXPECT_EQ(summary.windowTitle(), "Game Summery");
  EXPECT_EQ(summary.size(), QSize(187, 211));
  EXPECT_FALSE(summary.isSizeGripEnabled());
  const Qt::WindowFlags flags = summary.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  // This hint switches off the window system's default title bar set, so that buttons not asked
  // for stay away.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
    EXPECT_FALSE(flags.testFlag(button)) << button;
  }
  EXPECT_EQ(summary.parentWidget(), nullptr);

  const struct {
    QWidget* control;
    QPoint at;
  } places[] = {{summary.GameLabel, {8, 8}},
                {summary.LevelLabel, {8, 24}},
                {summary.ScoreLabel, {8, 40}},
                {summary.BonusLabel, {8, 56}},
                {summary.TotalLabel, {8, 80}}};
  // Only positions are compared, because these labels take their width from their text. All five
  // share x = 8, so y tells which one failed.
  for (const auto& place : places) EXPECT_EQ(place.control->pos(), place.at) << place.at.y();
  EXPECT_EQ(summary.MessageLabel->geometry(), QRect(17, 104, 153, 33));
  EXPECT_EQ(summary.NameEdit->geometry(), QRect(33, 144, 121, 21));
  EXPECT_EQ(summary.SumOK->geometry(), QRect(41, 180, 105, 25));
  EXPECT_EQ(summary.SumOK->text(), "OK");
  EXPECT_TRUE(summary.MessageLabel->wordWrap());
  EXPECT_TRUE(summary.TotalLabel->font().bold());
  EXPECT_EQ(summary.TotalLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_FALSE(summary.GameLabel->font().bold());
}

TEST_F(Summary, ShowsTheFinishedGameAndTheVerdict) {
  EndGame("Hard", 7, 1200, 2);
  EXPECT_EQ(summary.GameLabel->text(), "Game: Hard");
  EXPECT_EQ(summary.LevelLabel->text(), "Level: 7");
  EXPECT_EQ(summary.ScoreLabel->text(), "Score: 1200");
  EXPECT_EQ(summary.BonusLabel->text(), "Bonus: 2 x 2000");
  // Each bonus is worth 2000: 1200 + 2 x 2000 = 5200.
  EXPECT_EQ(summary.TotalLabel->text(), "Total Score: 5200");
  EXPECT_EQ(summary.MessageLabel->text(), "Congratulations, you got a high score! Enter your name:");
  EXPECT_EQ(summary.NameEdit->text(), "Ann");
  EXPECT_TRUE(summary.NameEdit->isEnabled());
  EXPECT_LE(MessageHeight(), 33) << "the verdict is cut off";
  // focusWidget names the child that holds the focus within this dialog, whether or not the dialog
  // is the active window.
  EXPECT_EQ(summary.focusWidget(), summary.SumOK);
  // The labels grow with their text and show all of it.
  EXPECT_GE(summary.TotalLabel->width(), summary.TotalLabel->sizeHint().width());
  // Tab goes from OK to the name field.
  QTest::keyClick(summary.SumOK, Qt::Key_Tab);
  EXPECT_EQ(summary.focusWidget(), summary.NameEdit);
}

TEST_F(Summary, EveryOpeningRewritesTheTexts) {
  EndGame("Hard", 7, 1200, 2);
  summary.NameEdit->setText("Zoe");
  summary.SumOKClick();
  // Confirming opened the high scores; hiding them lets the second round start with neither dialog
  // on screen.
  forms.Hide(FormId::HighScores);

  // The total is 0 + 0 x 2000 = 0, which earns no place in the Easy table, so the other verdict
  // appears and the name field is disabled.
  EndGame("Easy", 1, 0, 0);
  EXPECT_EQ(summary.GameLabel->text(), "Game: Easy");
  EXPECT_EQ(summary.TotalLabel->text(), "Total Score: 0");
  EXPECT_EQ(summary.MessageLabel->text(), "Sorry, you did not get a high score! Try again next time.");
  // The name confirmed in the first round comes back, even though this round does not ask for one.
  EXPECT_EQ(summary.NameEdit->text(), "Zoe");
  EXPECT_FALSE(summary.NameEdit->isEnabled());
  EXPECT_LE(MessageHeight(), 33) << "the verdict is cut off";
}

// Each way a player can get rid of the summary.
struct Confirm {
  const char* what;
  // Gets the dialog of the running test, so one list of cases serves a fresh fixture each time.
  std::function<void(TSummery&)> act;
};

void PrintTo(const Confirm& way, std::ostream* out) { *out << way.what; }

// The fixture brings the dialogs and the interface brings GetParam; TEST_P needs both in one
// class.
class Confirming : public Summary, public testing::WithParamInterface<Confirm> {};

TEST_P(Confirming, RunsTheOkActionAndOpensTheHighScores) {
  EndGame("Hard", 3, 4000, 0);
  summary.NameEdit->setText("Zoe");
  GetParam().act(summary);

  // Five entries in a fixed order: the main window is usable and repainted before the summary
  // goes, and the high scores come last. A way of confirming that ran the OK action twice would
  // leave extra entries.
  EXPECT_EQ(h.log, (Strings{"Input on", "Window.Repaint", "Hide Summery", "Window.Repaint", "Show HighScores"}));
  EXPECT_FALSE(summary.isVisible());
  EXPECT_TRUE(scores.isVisible());
  EXPECT_TRUE(h.window.inputEnabled);
  EXPECT_EQ(h.g.PlayerName, "Zoe");
  EXPECT_TRUE(scores.HardRadio->isChecked());
  // 4000 beats the whole Hard table, so the new entry takes row 1 and the former leader, "Blah",
  // moves down to row 2.
  EXPECT_EQ(scores.Name1->text(), "Zoe");
  EXPECT_EQ(scores.Score1->text(), "4000");
  EXPECT_EQ(scores.Name2->text(), "Blah");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Confirming,
    testing::Values(Confirm{"the OK button", [](TSummery& d) { QTest::mouseClick(d.SumOK, Qt::LeftButton); }},
                    Confirm{"Enter on OK", [](TSummery& d) { QTest::keyClick(d.SumOK, Qt::Key_Return); }},
                    Confirm{"Enter in the name field",
                            [](TSummery& d) { QTest::keyClick(d.NameEdit, Qt::Key_Return); }},
                    Confirm{"Esc", [](TSummery& d) { QTest::keyClick(d.SumOK, Qt::Key_Escape); }},
                    Confirm{"Esc in the name field", [](TSummery& d) { QTest::keyClick(d.NameEdit, Qt::Key_Escape); }},
                    Confirm{"the window system's close", [](TSummery& d) {
                              QCloseEvent close;
                              QCoreApplication::sendEvent(&d, &close);
                            }}));

TEST_F(Summary, ALongNameComesBackFromTheSettingsFileExactlyAsTheFieldKeptIt) {
  TempFolder folder;
  h.g.SettingsFile = folder / "Stackle.ini";
  h.g.SettingsRead = SettingsOnDisk::NoneRead;
  EndGame("Hard", 3, 4000, 0);
  summary.NameEdit->clear();
  QTest::keyClicks(summary.NameEdit, QStringLiteral("Zo"));
  summary.NameEdit->insert(QString::fromUtf8("ë "));
  // A paste of 2000 characters, four bytes of UTF-8 each past the first: the cut falls inside one.
  summary.NameEdit->insert(QString(1, QLatin1Char('a')) + QString::fromUtf8("\U0001F600").repeated(1999));
  const std::string pasted = summary.NameEdit->text().toStdString();
  // The limit counts UTF-8 bytes, not characters. "Zoë a" takes 6 bytes, as ë needs two, and 254
  // emoji of four bytes bring it to 1022; one more would make 1026. Keeping whole characters can
  // leave at most three bytes unused, hence the lower bound.
  EXPECT_LE(pasted.size(), 1023u);
  EXPECT_GT(pasted.size(), 1019u);
  EXPECT_TRUE(pasted.starts_with("Zoë a\U0001F600"));
  EXPECT_TRUE(QString::fromStdString(pasted).isValidUtf16()) << "a character was cut in half";
  // Typing on fills the field to the last byte the file keeps, and no further.
  QTest::keyClicks(summary.NameEdit, QStringLiteral("xyzxyz"));
  const std::string kept = summary.NameEdit->text().toStdString();
  // From 1022 bytes the first typed letter fits and the rest are refused, so the field ends
  // exactly full.
  EXPECT_EQ(kept.size(), 1023u);
  EXPECT_TRUE(kept.starts_with(pasted));

  summary.SumOKClick();
  // A fresh state, as the next start of the program would have, so the long name can only have
  // come from the file. It is stored twice, as the player's name and in the first Hard row.
  GameState next;
  next.SettingsFile = folder / "Stackle.ini";
  LoadSettings(next);
  // Compared whole, without printing a kilobyte of emoji should they differ.
  EXPECT_TRUE(next.PlayerName == kept) << next.PlayerName.size() << " bytes read back";
  EXPECT_TRUE(next.HardScores[0].Name == kept) << next.HardScores[0].Name.size() << " bytes read back";
}

TEST_F(Summary, AnErrorInTheOkActionIsShownAndTheProgramGoesOn) {
  EndGame("Easy", 1, 0, 0);
  // Set after EndGame, so the summary itself opens normally. The next form to be shown is the high
  // scores, at the very end of the OK action, and that is where the error is thrown.
  forms.onShow = [](FormId) { throw Error("Cannot open file bluewave.bmp"); };
  QString title;
  QString text;
  // The message box runs its own loop; answer it from there.
  QTimer::singleShot(0, [&] {
    // The timer fires inside the message box's own event loop, when the box is the active modal
    // window.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    // Ends the box's loop; the title and text are copied out first, because the box may be gone
    // afterwards.
    box->done(QMessageBox::Ok);
  });
  // Returns only once the box has been answered, so the captured strings are filled in by the next
  // line.
  QTest::keyClick(summary.SumOK, Qt::Key_Return);
  EXPECT_EQ(title, "Stackle");
  EXPECT_EQ(text, "Cannot open file bluewave.bmp");
  // The failure came in the last step, so hiding the summary and enabling the main window had
  // already been done and stay done.
  EXPECT_FALSE(summary.isVisible());
  EXPECT_TRUE(h.window.inputEnabled);
}

}  // namespace
}  // namespace stackle::test
