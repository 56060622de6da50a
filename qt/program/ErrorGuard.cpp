// SPDX-License-Identifier: MIT
// The guard around every event handler.
#include "program/ErrorGuard.h"

#include <QApplication>
#include <QMessageBox>

namespace stackle {
namespace {

// Returns a reference to the one stored function, so what SetErrorReporter assigns is what
// ReportError calls next. Being a local static, it is built with the message box default on first
// use.
std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter = [](const std::string& text) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Stackle"), QString::fromStdString(text));
  };
  return reporter;
}

}  // namespace

void SetErrorReporter(std::function<void(const std::string&)> report) { Reporter() = std::move(report); }

void ReportError(const std::string& text) { Reporter()(text); }

}  // namespace stackle
