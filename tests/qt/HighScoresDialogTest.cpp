// SPDX-License-Identifier: MIT
// Tests of the real high scores dialog: its look, its tables, its radio buttons and its OK.
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "tests/qt/DialogFixture.h"

namespace stackle::test {
namespace {

using Strings = std::vector<std::string>;

// Opens the real high scores dialog through the forms registry, acts on it with mouse clicks, keys
// and a close event, and reads back its labels, radios, pixels and the harness log. The fixture's
// constructor fills the score tables first; Open then sets the difficulty that picks the table and
// shows the dialog. Names, Scores and Ranks put the separately named labels into row order, so a
// test can loop over them or compare a whole table at once. The closing tests run one body over
// several ways of closing, each a lambda that gets the dialog.
class HighScores : public ScoreDialogs {
 protected:
  HighScores() {
    // Just the first Easy and Medium names change; the other rows keep what h.g already held,
    // which is where the 100 in Score10 comes from further down.
    h.g.EasyScores[0].Name = "easy one";
    h.g.MedScores[0].Name = "medium one";
    // Ten different scores, so a label tied to the wrong row shows up at once; the negative one
    // also checks that the minus sign reaches its label.
    h.g.HardScores = Table({9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, -5});
  }
  void Open(const char* difficulty) {
    // Difficulty has to be set before the show, because the dialog picks its table as it opens;
    // while it is open a further show leaves the labels alone.
    h.g.Difficulty = difficulty;
    forms.Show(FormId::HighScores);
  }
  std::vector<QLabel*> Names() {
    return {scores.Name1, scores.Name2, scores.Name3, scores.Name4, scores.Name5,
            scores.Name6, scores.Name7, scores.Name8, scores.Name9, scores.Name10};
  }
  std::vector<QLabel*> Scores() {
    return {scores.Score1, scores.Score2, scores.Score3, scores.Score4, scores.Score5,
            scores.Score6, scores.Score7, scores.Score8, scores.Score9, scores.Score10};
  }
  std::vector<QLabel*> Ranks() {
    return {scores.Label1, scores.Label2, scores.Label3, scores.Label4, scores.Label5,
            scores.Label6, scores.Label7, scores.Label8, scores.Label9, scores.Label10};
  }
  static Strings Texts(const std::vector<QLabel*>& labels) {
    Strings texts;
    for (const QLabel* label : labels) texts.push_back(label->text().toStdString());
    return texts;
  }
  const char* Checked() {
    // The first checked radio in this order wins. The results are C strings, so callers compare
    // them with EXPECT_STREQ, which looks at the characters and not at the pointers.
    if (scores.EasyRadio->isChecked()) return "Easy";
    if (scores.MediumRadio->isChecked()) return "Medium";
    if (scores.HardRadio->isChecked()) return "Hard";
    return "none";
  }
};

TEST_F(HighScores, LooksAsDesigned) {
  EXPECT_EQ(scores.windowTitle(), "High Scores");
  EXPECT_EQ(scores.size(), QSize(338, 273));
  EXPECT_EQ(scores.parentWidget(), nullptr);
  const Qt::WindowFlags flags = scores.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));

  EXPECT_EQ(scores.EasyRadio->geometry(), QRect(5, 8, 81, 25));
  EXPECT_EQ(scores.MediumRadio->geometry(), QRect(129, 8, 81, 25));
  EXPECT_EQ(scores.HardRadio->geometry(), QRect(253, 8, 81, 25));
  EXPECT_EQ(scores.EasyRadio->text(), "Easy");
  EXPECT_EQ(scores.MediumRadio->text(), "Medium");
  EXPECT_EQ(scores.HardRadio->text(), "Hard");
  EXPECT_EQ(scores.Button1->geometry(), QRect(116, 232, 97, 33));
  EXPECT_EQ(scores.Button1->text(), "OK");

  for (int i = 0; i < 10; ++i) {
    // Rows are 16 pixels apart: row 0 sits at y = 56 and row 9 at 56 + 144 = 200, the height at
    // which the backdrop test samples Name10.
    const int y = 56 + 16 * i;
    EXPECT_EQ(Ranks()[i]->pos(), QPoint(68, y));
    EXPECT_EQ(Ranks()[i]->text(), QString::number(i + 1));
    EXPECT_TRUE(Ranks()[i]->font().bold());
    EXPECT_EQ(Ranks()[i]->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(Names()[i]->pos(), QPoint(108, y));
    EXPECT_EQ(Scores()[i]->pos(), QPoint(236, y));
  }
  // The first thing in the tab order is the radio group.
  EXPECT_EQ(scores.nextInFocusChain(), scores.EasyRadio);
}

TEST_F(HighScores, AnUnknownDifficultyOpensOnTheDesignTextsWithNoRadioSelected) {
  // Difficulty names are matched with their case, so "medium" selects neither a radio nor a table,
  // and all twenty labels keep their design text.
  Open("medium");
  EXPECT_EQ(Texts(Names()), Strings(10, "Name1"));
  EXPECT_EQ(Texts(Scores()), Strings(10, "Name1"));
  EXPECT_STREQ(Checked(), "none");
}

TEST_F(HighScores, OpensOnTheDifficultyAndTheRadiosSwitchTables) {
  Open("Hard");
  EXPECT_STREQ(Checked(), "Hard");
  // The extra parentheses are needed: a macro splits its arguments at commas inside braces, but
  // not at those inside parentheses.
  EXPECT_EQ(Texts(Names()), (Strings{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}));
  EXPECT_EQ(Texts(Scores()), (Strings{"9000", "8000", "7000", "6000", "5000", "4000", "3000", "2000", "1000", "-5"}));

  QTest::mouseClick(scores.EasyRadio, Qt::LeftButton);
  EXPECT_STREQ(Checked(), "Easy");
  EXPECT_EQ(scores.Name1->text(), "easy one");
  EXPECT_EQ(scores.Score10->text(), "100");

  // Clicking the radio that is already selected runs nothing: the labels keep what they show.
  h.g.EasyScores[0].Name = "changed behind";
  QTest::mouseClick(scores.EasyRadio, Qt::LeftButton);
  EXPECT_EQ(scores.Name1->text(), "easy one");

  QTest::mouseClick(scores.MediumRadio, Qt::LeftButton);
  EXPECT_STREQ(Checked(), "Medium");
  EXPECT_EQ(scores.Name1->text(), "medium one");

  // Closing and opening again returns to the table of the difficulty.
  QTest::mouseClick(scores.Button1, Qt::LeftButton);
  // Medium was the last radio chosen, so both the mark and the table must be set afresh from
  // Difficulty here.
  Open("Hard");
  EXPECT_STREQ(Checked(), "Hard");
  EXPECT_EQ(scores.Name1->text(), "A");
}

// Game > High Scores again, or a game's end, while the player looks at another table: the
// dialog comes to the front with that table as it was shown.
TEST_F(HighScores, AShowWhileOpenOnlyRaisesItAndKeepsTheLabels) {
  Open("Hard");
  QTest::mouseClick(scores.EasyRadio, Qt::LeftButton);
  h.g.EasyScores[0] = {"newcomer", 99999};
  Open("Hard");
  EXPECT_TRUE(scores.isVisible());
  EXPECT_STREQ(Checked(), "Easy");
  EXPECT_EQ(scores.Name1->text(), "easy one");
  EXPECT_EQ(scores.Score1->text(), "100");
}

TEST_F(HighScores, LabelsTakeTheWidthOfLongerNames) {
  h.g.HardScores[4].Name = "A rather long player name";
  Open("Hard");
  // A width of at least the size hint means the text is not cut off; Name4 still holds the short
  // "D" and serves as the yardstick.
  EXPECT_GE(scores.Name5->width(), scores.Name5->sizeHint().width());
  EXPECT_GT(scores.Name5->width(), scores.Name4->width());
}

TEST_F(HighScores, PaintsTheBackdropUnderTransparentLabels) {
  Open("Hard");
  const QImage shot = scores.grab().toImage();
  EXPECT_EQ(shot.pixelColor(2, 268), kBackdropColour);    // bare client area
  EXPECT_EQ(shot.pixelColor(68, 56), kBackdropColour);    // the top-left corner of label "1"
  EXPECT_EQ(shot.pixelColor(108, 200), kBackdropColour);  // the top-left corner of Name10
}

TEST_F(HighScores, WithoutABackdropTheDialogStillWorks) {
  // A second dialog on the same state, built with a null image and shown directly, not through
  // forms. That the table still appears shows that the dialog's own show fills the labels.
  THighScores bare{h.g, h.seam, forms, QImage()};
  h.g.Difficulty = "Hard";
  bare.show();
  const QImage shot = bare.grab().toImage();
  EXPECT_NE(shot.pixelColor(2, 268), kBackdropColour);
  EXPECT_EQ(bare.Name1->text(), "A");
}

// Each way a player can close the dialog.
struct Close {
  const char* what;
  // Takes the dialog as an argument because the parameter values are built outside any test, when
  // no fixture object exists to capture.
  std::function<void(THighScores&)> act;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Close;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Close& way, std::ostream* out) { *out << way.what; }

class Closing : public HighScores, public testing::WithParamInterface<Close> {};

TEST_P(Closing, EnablesAndRepaintsTheMainWindowAndHides) {
  Open("Easy");
  h.window.SetInputEnabled(false);
  // Drops the entries made by opening the dialog and disabling the window, leaving the log to the
  // close alone.
  h.ClearLog();
  GetParam().act(scores);
  // The whole log is compared, so an extra, missing or reordered call fails too: the main window
  // takes input again and is repainted before the dialog is hidden.
  EXPECT_EQ(h.log, (Strings{"Input on", "Window.Repaint", "Hide HighScores"}));
  EXPECT_FALSE(scores.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Closing,
    testing::Values(Close{"the OK button", [](THighScores& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); }},
                    Close{"Enter on a radio", [](THighScores& d) { QTest::keyClick(d.EasyRadio, Qt::Key_Return); }},
                    Close{"Esc", [](THighScores& d) { QTest::keyClick(d.EasyRadio, Qt::Key_Escape); }}));

// The window system's close only hides the dialog: repainting the main window would blank the
// pit of a game that runs beside it.
TEST_F(HighScores, TheWindowSystemsCloseOnlyHidesIt) {
  Open("Easy");
  h.ClearLog();
  QCloseEvent close;
  // sendEvent delivers the event before it returns, so the log can be read on the next line
  // without running the event loop.
  QCoreApplication::sendEvent(&scores, &close);
  EXPECT_EQ(h.log, (Strings{"Hide HighScores"}));
  EXPECT_FALSE(scores.isVisible());
}

}  // namespace
}  // namespace stackle::test
