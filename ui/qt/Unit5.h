// SPDX-License-Identifier: MIT
// The splash screen: the title artwork while the program loads.
#pragma once

#include <QWidget>

#include "ui/qt/BevelPanel.h"

namespace stackle {

class TSplashScreen final : public QWidget {
 public:
  TSplashScreen();
  BevelPanel* Panel1 = nullptr;
};

}  // namespace stackle
