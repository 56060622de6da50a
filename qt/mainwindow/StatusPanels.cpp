// SPDX-License-Identifier: MIT
// The status bar: three sunken panels, 94 pixels apart, each with a line of text.
#include "mainwindow/StatusPanels.h"

#include <QPainter>

#include "widgets/Bevel.h"
#include "widgets/DialogSupport.h"

namespace stackle {
namespace {

constexpr int kPanelWidth = 94;
constexpr int kGap = 2;  // between two panels, and above them

}  // namespace

StatusPanels::StatusPanels(QWidget* parent, const QRect& geometry) : QWidget(parent) {
  setGeometry(geometry);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(StackleFont());
}

void StatusPanels::SetText(int panel, const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (texts_.at(panel) == value) return;
  texts_.at(panel) = value;
  update(panel * kPanelWidth, 0, kPanelWidth, height());
}

void StatusPanels::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kFaceColour);
  painter.setPen(Qt::black);
  for (int i = 0; i < static_cast<int>(texts_.size()); ++i) {
    // The third panel runs past the window's edge and is cut there.
    const QRect frame(i * kPanelWidth, kGap, kPanelWidth - kGap, height() - kGap);
    const QRect inside = DrawBevel(painter, frame, BevelStyle::Lowered);
    painter.drawText(inside.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, texts_[i]);
  }
}

}  // namespace stackle
