// SPDX-License-Identifier: MIT
// The splash screen: the title artwork while the program loads.
#include "dialogs/Unit5.h"

#include <QGuiApplication>
#include <QScreen>

#include "pictures/Pictures.h"
#include "widgets/DialogSupport.h"
#include "widgets/ExposedPaint.h"

namespace stackle {
namespace {

// Its size on a screen of 120 pixels per inch; other screens scale it in proportion.
constexpr int kDesignWidth = 778;
constexpr int kDesignHeight = 306;
constexpr double kDesignDpi = 120.0;

}  // namespace

TSplashScreen::TSplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double scale = screen != nullptr ? screen->logicalDotsPerInch() / kDesignDpi : 1.0;
  const int width = static_cast<int>(kDesignWidth * scale + 0.5);
  const int height = static_cast<int>(kDesignHeight * scale + 0.5);
  PlaceOnScreen(this, {width, height}, Fit::ShrinksInProportion);
  Panel1 = new BevelPanel(this, rect(), {kFaceColour, BevelStyle::Raised, BevelStyle::Lowered, 1});
  // Image1: the artwork, stretched to fill the panel inside its frame.
  Panel1->SetPicture(QImage(pictures::kSplash), rect().adjusted(2, 2, -2, -2), true);
}

void TSplashScreen::PaintAtOnce() { PaintWhenExposed(*this); }

}  // namespace stackle
