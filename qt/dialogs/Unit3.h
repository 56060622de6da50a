// SPDX-License-Identifier: MIT
// The game summary dialog: the finished game's figures, the verdict and the name for a place.
#pragma once

#include <QDialog>

#include "game/GameState.h"
#include "game/Seam.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace stackle {

class TSummery : public QDialog {
 public:
  // Created hidden and without a parent, so that disabling the main window leaves it usable.
  TSummery(GameState& g, const Seam& s, Forms& forms);

  // The OK action, run by SumOK, Enter, Esc and a close request alike.
  void SumOKClick();

  QLabel* GameLabel;
  QLabel* LevelLabel;
  QLabel* ScoreLabel;
  QLabel* BonusLabel;
  QLabel* TotalLabel;
  QLabel* MessageLabel;
  QLineEdit* NameEdit;
  QPushButton* SumOK;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Esc: the dialog has no way out but OK.
  void reject() override;

 private:
  void FormShow();

  GameState& g_;
  const Seam s_;  // a copy of the references, so a temporary Seam may be passed
  Forms& forms_;
};

}  // namespace stackle
