// SPDX-License-Identifier: MIT
// The status bar: three sunken panels, 94 pixels apart, each with a line of text.
#pragma once

#include <array>

#include <QWidget>

#include "game/Seam.h"

namespace stackle {

class StatusPanels final : public QWidget, public StatusTexts {
 public:
  StatusPanels(QWidget* parent, const QRect& geometry);

  void SetText(int panel, const std::string& text) override;
  QString Text(int panel) const { return texts_.at(panel); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QString, 3> texts_;
};

}  // namespace stackle
