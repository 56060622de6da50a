// SPDX-License-Identifier: MIT
// Both score dialogs, wired as the program wires them, over a recording fake of the platform.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "tests/support/FakeForms.h"
#include "tests/support/FakeSeam.h"
#include "tests/support/TableHelpers.h"

namespace stackle::test {

// A backdrop of one colour that no widget paints, so a test can tell it from everything else.
inline const QColor kBackdropColour{12, 80, 200};

class ScoreDialogs : public testing::Test {
 protected:
  ScoreDialogs() {
    h.g.EasyScores = h.g.MedScores = h.g.HardScores = DefaultTable();
    h.g.PlayerName = "Ann";
    // Showing and hiding as the program's dialogs do: a show of an open dialog only raises it.
    forms.onShow = [this](FormId form) {
      QWidget* dialog = Dialog(form);
      dialog->show();
      dialog->raise();
      dialog->activateWindow();
    };
    forms.onHide = [this](FormId form) { Dialog(form)->hide(); };
    h.window.onPaint = nullptr;
  }

  QWidget* Dialog(FormId form) {
    if (form == FormId::Summery) return &summary;
    return &scores;
  }

  static QImage Backdrop() {
    QImage image(338, 366, QImage::Format_RGB32);
    image.fill(kBackdropColour);
    return image;
  }

  Harness h;
  FakeForms forms{h.log};
  TSummery summary{h.g, h.seam, forms};
  THighScores scores{h.g, h.seam, forms, Backdrop()};
};

}  // namespace stackle::test
