// SPDX-License-Identifier: MIT
// The game summary dialog: the finished game's figures, the verdict and the name for a place.
#include "dialogs/Unit3.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include "dialogs/TitleBar.h"
#include "program/ErrorGuard.h"
#include "scores/SummaryForm.h"
#include "widgets/DialogSupport.h"

namespace stackle {

namespace {

QLabel* MakeLabel(QWidget* parent, int x, int y) {
  auto* label = new QLabel(parent);
  label->setFont(StackleFont());
  // Names and figures are shown as they are: no markup, no mnemonic.
  label->setTextFormat(Qt::PlainText);
  label->move(x, y);
  return label;
}

// A label that grows with its text, from its fixed top-left corner.
void SetAutoSized(QLabel* label, const std::string& text) {
  label->setText(QString::fromStdString(text));
  label->adjustSize();
}

// The verdict has a box of fixed size, made for a narrower font than the desktop's: narrow the
// letters just enough for the whole text to fit, so that no line is cut off at the bottom.
void FitIntoBox(QLabel* label) {
  QFont font = label->font();
  for (int stretch = 100; stretch >= 70; stretch -= 5) {
    font.setStretch(stretch);
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, label->text());
    if (needed.height() <= label->height()) break;
  }
  label->setFont(font);
}

}  // namespace

TSummery::TSummery(GameState& g, const Seam& s, Forms& forms) : g_(g), s_(s), forms_(forms) {
  setWindowTitle(QStringLiteral("Game Summery"));
  setFont(StackleFont());

  GameLabel = MakeLabel(this, 8, 8);
  LevelLabel = MakeLabel(this, 8, 24);
  ScoreLabel = MakeLabel(this, 8, 40);
  BonusLabel = MakeLabel(this, 8, 56);
  TotalLabel = MakeLabel(this, 8, 80);
  TotalLabel->setFont(StackleFont(11, true));
  QPalette black = TotalLabel->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  TotalLabel->setPalette(black);

  MessageLabel = MakeLabel(this, 17, 104);
  MessageLabel->setWordWrap(true);
  MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MessageLabel->setGeometry(17, 104, 153, 33);

  NameEdit = new QLineEdit(this);
  NameEdit->setFont(StackleFont());
  NameEdit->setGeometry(33, 144, 121, 21);
  // The field takes no more than the settings file can give back, so a name always returns as it
  // was entered. Typing past the end, or pasting, keeps the start.
  connect(NameEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    const std::string name = text.toStdString();
    const std::string kept = NameTheFileKeeps(name);
    if (kept.size() == name.size()) return;
    const int cursor = NameEdit->cursorPosition();
    NameEdit->setText(QString::fromStdString(kept));
    NameEdit->setCursorPosition(std::min(cursor, static_cast<int>(NameEdit->text().size())));
  });

  SumOK = new QPushButton(QStringLiteral("OK"), this);
  SumOK->setFont(StackleFont());
  SumOK->setGeometry(41, 180, 105, 25);
  // Enter anywhere in the dialog presses OK, the name field included.
  SumOK->setDefault(true);
  connect(SumOK, &QPushButton::clicked, this, [this] { SumOKClick(); });

  setTabOrder(SumOK, NameEdit);
  PlaceOnScreen(this, {187, 211});
  SetTitleBar(*this, TitleButtons::None);
}

void TSummery::SumOKClick() {
  Guarded([this] { stackle::SumOKClick(g_, s_, forms_, NameEdit->text().toStdString()); });
}

void TSummery::FormShow() {
  const SummaryTexts texts = SummaryFormShow(g_);
  SetAutoSized(GameLabel, texts.GameLabel);
  SetAutoSized(LevelLabel, texts.LevelLabel);
  SetAutoSized(ScoreLabel, texts.ScoreLabel);
  SetAutoSized(BonusLabel, texts.BonusLabel);
  SetAutoSized(TotalLabel, texts.TotalLabel);
  NameEdit->setText(QString::fromStdString(texts.NameEdit));
  MessageLabel->setText(QString::fromStdString(texts.MessageLabel));
  FitIntoBox(MessageLabel);
  NameEdit->setEnabled(texts.NameEditEnabled);
}

void TSummery::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show is the window system mapping an already open dialog again.
  if (event->spontaneous()) return;
  Guarded([this] { FormShow(); });
  SumOK->setFocus(Qt::OtherFocusReason);
}

void TSummery::closeEvent(QCloseEvent* event) {
  // The OK action hides the dialog itself; a close that fails halfway leaves it open to retry.
  event->ignore();
  SumOKClick();
}

void TSummery::reject() { SumOKClick(); }

}  // namespace stackle
