// SPDX-License-Identifier: MIT
// The high scores dialog: one difficulty's ten best results over the backdrop, a radio per table.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>

#include "game/GameState.h"
#include "game/Seam.h"
#include "scores/HighScoresForm.h"

class QCloseEvent;
class QHideEvent;
class QLabel;
class QPaintEvent;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace stackle {

class THighScores : public QDialog {
 public:
  // Created hidden and without a parent. `backdrop` is the background bitmap; a null image
  // (the bitmap did not load) leaves the background undrawn.
  THighScores(GameState& g, const Seam& s, Forms& forms, const QImage& backdrop);

  // The OK action, run by Button1, Enter, Esc and a close request alike.
  void Button1Click();

  QRadioButton* EasyRadio;
  QRadioButton* MediumRadio;
  QRadioButton* HardRadio;
  // The rank numbers, then the name and the score of each rank.
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
  QLabel *Name1, *Name2, *Name3, *Name4, *Name5, *Name6, *Name7, *Name8, *Name9, *Name10;
  QLabel *Score1, *Score2, *Score3, *Score4, *Score5, *Score6, *Score7, *Score8, *Score9, *Score10;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  // Copies the view into the labels and the radio buttons.
  void Present();
  // Wires a radio button to its click handler, run only when it becomes selected.
  void OnSelected(QRadioButton* radio, void (*handler)(const GameState&, HighScoresView&));

  GameState& g_;
  const Seam s_;  // a copy of the references, so a temporary Seam may be passed
  Forms& forms_;
  // The same labels as above, rank 1 first, for filling row by row.
  std::array<QLabel*, 10> names_;
  std::array<QLabel*, 10> scores_;
  QImage backdrop_;
  HighScoresView view_;
  bool open_ = false;  // shown by the program and not hidden since
};

}  // namespace stackle
