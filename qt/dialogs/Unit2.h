// SPDX-License-Identifier: MIT
// The About box: the product's name and version over the disabled main window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "game/Seam.h"
#include "widgets/BevelPanel.h"

namespace stackle {

class TAboutBox final : public QDialog {
 public:
  TAboutBox(const Seam& s, Forms& forms);

  BevelPanel* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Image3 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  // Closing the box by the window's close button, Esc or the close keystroke is its OK.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OKButtonClick();

  const Seam& s_;
  Forms& forms_;
};

}  // namespace stackle
