// SPDX-License-Identifier: MIT
// The guard around the score dialogs' event handlers: an error is shown, and the program goes on.
#include "scores/HandlerGuard.h"

#include <QMessageBox>
#include <QString>
#include <exception>

namespace stackle {

void RunGuarded(QWidget* owner, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {  // the program's Error among them
    QMessageBox::critical(owner, QStringLiteral("Stackle"), QString::fromStdString(error.what()));
  }
}

}  // namespace stackle
