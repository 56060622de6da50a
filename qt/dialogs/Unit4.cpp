// SPDX-License-Identifier: MIT
// The high scores dialog: one difficulty's ten best results over the backdrop, a radio per table.
#include "dialogs/Unit4.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <utility>

#include "dialogs/TitleBar.h"
#include "program/ErrorGuard.h"
#include "widgets/DialogSupport.h"

namespace stackle {

namespace {

constexpr int kFirstRowY = 56;
constexpr int kRowStep = 16;

// A label over the backdrop: transparent, plain text, sized to its text.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, bool bold) {
  auto* label = new QLabel(parent);
  label->setFont(StackleFont(11, bold));
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QRadioButton* MakeRadio(QWidget* parent, const QString& text, int x) {
  auto* radio = new QRadioButton(text, parent);
  radio->setFont(StackleFont());
  radio->setGeometry(x, 8, 81, 25);
  return radio;
}

}  // namespace

THighScores::THighScores(GameState& g, const Seam& s, Forms& forms, const QImage& backdrop)
    : g_(g), s_(s), forms_(forms), backdrop_(backdrop) {
  setWindowTitle(QStringLiteral("High Scores"));
  setFont(StackleFont());

  EasyRadio = MakeRadio(this, QStringLiteral("Easy"), 5);
  MediumRadio = MakeRadio(this, QStringLiteral("Medium"), 129);
  HardRadio = MakeRadio(this, QStringLiteral("Hard"), 253);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (QRadioButton* radio : {EasyRadio, MediumRadio, HardRadio}) group->addButton(radio);
  OnSelected(EasyRadio, &EasyRadioClick);
  OnSelected(MediumRadio, &MediumRadioClick);
  OnSelected(HardRadio, &HardRadioClick);

  const std::array<QLabel**, 10> ranks{&Label1, &Label2, &Label3, &Label4, &Label5,
                                       &Label6, &Label7, &Label8, &Label9, &Label10};
  const std::array<QLabel**, 10> names{&Name1, &Name2, &Name3, &Name4, &Name5, &Name6, &Name7, &Name8, &Name9, &Name10};
  const std::array<QLabel**, 10> scores{&Score1, &Score2, &Score3, &Score4, &Score5,
                                        &Score6, &Score7, &Score8, &Score9, &Score10};
  const QString unfilled = QString::fromLatin1(kUnfilledLabel);
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const int y = kFirstRowY + kRowStep * static_cast<int>(i);
    QLabel* rank = MakeLabel(this, QString::number(i + 1), 68, y, true);
    QPalette black = rank->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    rank->setPalette(black);
    *ranks[i] = rank;
    *names[i] = names_[i] = MakeLabel(this, unfilled, 108, y, false);
    *scores[i] = scores_[i] = MakeLabel(this, unfilled, 236, y, false);
  }

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setFont(StackleFont());
  Button1->setGeometry(116, 232, 97, 33);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  setTabOrder(EasyRadio, MediumRadio);
  setTabOrder(MediumRadio, HardRadio);
  setTabOrder(HardRadio, Button1);
  PlaceOnScreen(this, {338, 273});
  SetTitleBar(*this, TitleButtons::None);
}

void THighScores::OnSelected(QRadioButton* radio, void (*handler)(const GameState&, HighScoresView&)) {
  // toggled(true) comes only when the selection changes; a click on the selected radio is quiet.
  connect(radio, &QRadioButton::toggled, this, [this, handler](bool checked) {
    if (!checked) return;
    Guarded([this, handler] {
      handler(g_, view_);
      Present();
    });
  });
}

void THighScores::Present() {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    names_[i]->setText(QString::fromStdString(view_.Table.Names[i]));
    names_[i]->adjustSize();
    scores_[i]->setText(QString::fromStdString(view_.Table.Scores[i]));
    scores_[i]->adjustSize();
  }
  if (!view_.Selected) return;
  QRadioButton* radio = *view_.Selected == ScoreRadio::EasyRadio     ? EasyRadio
                        : *view_.Selected == ScoreRadio::MediumRadio ? MediumRadio
                                                                     : HardRadio;
  // The view already shows this table: selecting its radio must not run the click again.
  const QSignalBlocker blocker(radio);
  radio->setChecked(true);
}

void THighScores::Button1Click() {
  Guarded([this] { stackle::Button1Click(s_, forms_); });
}

void THighScores::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The show event is the change from hidden to shown. A spontaneous one is the window system
  // mapping the open dialog again; and Qt 6.8 sends another for show() on a dialog already open,
  // which only raises it here: its labels keep the table the player chose.
  if (event->spontaneous() || std::exchange(open_, true)) return;
  Guarded([this] {
    HighScoresFormShow(g_, view_);
    Present();
  });
}

void THighScores::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A spontaneous hide (minimised) leaves the dialog open.
  if (!event->spontaneous()) open_ = false;
}

void THighScores::paintEvent(QPaintEvent*) {
  if (backdrop_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, backdrop_);
}

void THighScores::closeEvent(QCloseEvent* event) {
  // The window's close button only hides the dialog: no OK, so no repaint of the main window,
  // which would blank the pit of a game running beside the dialog.
  event->ignore();
  forms_.Hide(FormId::HighScores);
}

void THighScores::reject() { Button1Click(); }

}  // namespace stackle
