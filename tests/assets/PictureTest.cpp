// SPDX-License-Identifier: MIT
// The pictures built into the windows: sizes, colour counts and the exact preview pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <string>

#include "pictures/Pictures.h"
#include "tests/assets/Readers.h"

namespace assettest {
namespace {

QImage picture(const std::string& name) {
  return QImage(QString::fromStdString(assetPath("pictures/" + name))).convertToFormat(QImage::Format_ARGB32);
}

int colourCount(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

TEST(AssetPictures, EachPictureHasItsSizeAndColourLimit) {
  const struct {
    const char* file;
    int width, height, maxColours;
  } cases[] = {{"splash.png", 640, 247, 256}, {"logo.png", 161, 62, 256}, {"pausedlogo.png", 158, 68, 256},
               {"icon32.png", 32, 32, 16},    {"icon48.png", 48, 48, 16}, {"icon64.png", 64, 64, 16},
               {"icon128.png", 128, 128, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QImage image = picture(c.file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    const int colours = colourCount(image);
    EXPECT_LE(colours, c.maxColours);
    EXPECT_GE(colours, 4) << "more than a flat fill";
  }
}

// The preview pictures, as the player sees them: two blocks wide, four high, X a block. Shapes 1
// to 4, 6 and 7 as they appear at the top of the pit; shape 5 upright with its single block on
// the left.
const char* const kPreviewLayouts[7][4] = {
    {"X.", "X.", "X.", "X."}, {"XX", "XX", "..", ".."}, {"X.", "X.", "XX", ".."}, {".X", ".X", "XX", ".."},
    {".X", "XX", ".X", ".."}, {"X.", "XX", ".X", ".."}, {".X", "XX", "X.", ".."},
};

// Blocks on a 10-pixel pitch with one-pixel black lines at x = 0, 10, 20 and y = 0, 10, 20, 30,
// 40: each block grey 191 with a white first row and first column, the rest black and opaque.
QRgb expectedPreviewPixel(int shape, int x, int y) {
  if (x % 10 == 0 || y % 10 == 0) return qRgb(0, 0, 0);
  if (kPreviewLayouts[shape - 1][y / 10][x / 10] != 'X') return qRgb(0, 0, 0);
  return x % 10 == 1 || y % 10 == 1 ? qRgb(255, 255, 255) : qRgb(191, 191, 191);
}

TEST(AssetPictures, PreviewPicturesMatchTheirShapesPixelForPixel) {
  for (int shape = 1; shape <= 7; ++shape) {
    SCOPED_TRACE("preview" + std::to_string(shape));
    const QImage image = picture("preview" + std::to_string(shape) + ".png");
    ASSERT_EQ(image.size(), QSize(21, 41));
    int mismatches = 0;
    for (int y = 0; y < 41; ++y)
      for (int x = 0; x < 21; ++x)
        if (image.pixel(x, y) != expectedPreviewPixel(shape, x, y) && ++mismatches <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << image.pixel(x, y);
    EXPECT_EQ(mismatches, 0);
  }
}

// A program that links the pictures library finds the pictures as resources, with the content of
// the committed files.
TEST(AssetPictures, PicturesLoadFromTheLinkedResource) {
  const QImage logo(stackle::pictures::kLogo);
  ASSERT_FALSE(logo.isNull()) << "resource not linked in";
  EXPECT_EQ(logo.convertToFormat(QImage::Format_ARGB32), picture("logo.png"));
  for (int shape = 1; shape <= 7; ++shape) {
    const QImage preview(stackle::pictures::preview(shape));
    EXPECT_EQ(preview.convertToFormat(QImage::Format_ARGB32), picture("preview" + std::to_string(shape) + ".png"))
        << "shape " << shape;
  }
  for (const QString& path : {stackle::pictures::kSplash, stackle::pictures::kPausedLogo})
    EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
  for (const int size : stackle::pictures::kIconSizes) {
    const QImage icon(stackle::pictures::icon(size));
    EXPECT_EQ(icon.size(), QSize(size, size)) << "icon " << size;
  }
  EXPECT_TRUE(stackle::pictures::icon(16).isEmpty());
  EXPECT_TRUE(stackle::pictures::preview(0).isEmpty());
  EXPECT_TRUE(stackle::pictures::preview(8).isEmpty());
}

}  // namespace
}  // namespace assettest
