// SPDX-License-Identifier: MIT
// The splash screen: the title artwork while the program loads.
#pragma once

#include <QWidget>

#include "widgets/BevelPanel.h"

namespace stackle {

class TSplashScreen final : public QWidget {
 public:
  TSplashScreen();
  // Paints the shown splash once the window system has put it on the screen, and returns when
  // its picture is there: the program may then keep the event loop waiting while it loads.
  void PaintAtOnce();
  BevelPanel* Panel1 = nullptr;
};

}  // namespace stackle
