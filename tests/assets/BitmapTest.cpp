// SPDX-License-Identifier: MIT
// The cell bitmaps and the backdrop: their file format, and that they read as the game needs.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "tests/assets/Readers.h"

namespace assettest {
namespace {

Bmp load(const std::string& file) { return parseBmp(readFile(assetPath(file))); }

double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// Relative luminance as used for text contrast, from 0 (black) to 1 (white).
double relativeLuminance(Rgb c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double meanLuminance(const Bmp& b, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x, ++n) sum += luminance(b.at(x, y));
  return sum / n;
}

TEST(AssetBitmaps, EveryBitmapIsAnUncompressed256ColourFileOfItsSize) {
  const struct {
    const char* file;
    int width, height;
  } cases[] = {{"blank.bmp", 16, 16},  {"pit.bmp", 16, 16},    {"piece1.bmp", 16, 16},    {"piece2.bmp", 16, 16},
               {"piece3.bmp", 16, 16}, {"piece4.bmp", 16, 16}, {"bluewave.bmp", 338, 366}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Bmp b = load(c.file);
    EXPECT_EQ(b.headerSize, 40u);
    EXPECT_EQ(b.planes, 1);
    EXPECT_EQ(b.bitCount, 8);
    EXPECT_EQ(b.compression, 0u);
    EXPECT_EQ(b.palette.size(), 256u);
    EXPECT_EQ(b.width, c.width);
    EXPECT_EQ(std::abs(b.height), c.height);
  }
}

// Each block is lit from the top left: its top and left edges are lighter than its face and its
// bottom and right edges darker, so that two blocks side by side show a seam between them.
TEST(AssetBitmaps, BlocksHaveALightTopLeftAndADarkBottomRightEdge) {
  for (const char* file : {"pit.bmp", "piece1.bmp", "piece2.bmp", "piece3.bmp", "piece4.bmp"}) {
    SCOPED_TRACE(file);
    const Bmp b = load(file);
    const double face = meanLuminance(b, 5, 5, 10, 10);
    EXPECT_GT(meanLuminance(b, 0, 0, 14, 0), face + 25) << "top edge";
    EXPECT_GT(meanLuminance(b, 0, 0, 0, 14), face + 25) << "left edge";
    EXPECT_LT(meanLuminance(b, 1, 15, 15, 15), face - 25) << "bottom edge";
    EXPECT_LT(meanLuminance(b, 15, 1, 15, 15), face - 25) << "right edge";
  }
}

TEST(AssetBitmaps, TheEmptyCellIsDarkAndEvenSoPiecesStandOut) {
  const Bmp blank = load("blank.bmp");
  double darkest = 255, lightest = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      darkest = std::min(darkest, luminance(blank.at(x, y)));
      lightest = std::max(lightest, luminance(blank.at(x, y)));
    }
  EXPECT_LT(lightest, 40);
  EXPECT_LT(lightest - darkest, 20);
  for (const char* file : {"pit.bmp", "piece1.bmp", "piece2.bmp", "piece3.bmp", "piece4.bmp"})
    EXPECT_GT(meanLuminance(load(file), 3, 3, 12, 12), lightest + 50) << file;
}

TEST(AssetBitmaps, TheFourPieceColoursAndTheSettledBlockAreClearlyDifferent) {
  std::vector<Rgb> faces;
  for (const char* file : {"piece1.bmp", "piece2.bmp", "piece3.bmp", "piece4.bmp", "pit.bmp"})
    faces.push_back(load(file).at(8, 8));
  for (std::size_t i = 0; i < faces.size(); ++i)
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      const double d = std::hypot(faces[i].r - faces[j].r, faces[i].g - faces[j].g, faces[i].b - faces[j].b);
      EXPECT_GT(d, 100) << "bitmaps " << i + 1 << " and " << j + 1;
    }
}

// Every pixel of the backdrop is a blue in which black text and white text both keep a contrast
// ratio of at least 3.5 to 1.
TEST(AssetBitmaps, TheBackdropIsBlueAndKeepsBlackAndWhiteTextReadable) {
  const Bmp wave = load("bluewave.bmp");
  double lowest = 1, highest = 0;
  for (int y = 0; y < 366; ++y)
    for (int x = 0; x < 338; ++x) {
      const Rgb c = wave.at(x, y);
      ASSERT_GT(c.b, c.r + 60) << x << "," << y;
      ASSERT_GT(c.b, c.g + 30) << x << "," << y;
      lowest = std::min(lowest, relativeLuminance(c));
      highest = std::max(highest, relativeLuminance(c));
    }
  EXPECT_GE((lowest + 0.05) / 0.05, 3.5) << "black on the darkest blue";
  EXPECT_GE(1.05 / (highest + 0.05), 3.5) << "white on the lightest blue";
  EXPECT_GT(highest - lowest, 0.03) << "a pattern, not a flat fill";
}

// The program loads the bitmaps through Qt: it must see the same pixels as the byte-level reader.
TEST(AssetBitmaps, QtLoadsEveryBitmapWithTheSamePixels) {
  for (const char* file :
       {"blank.bmp", "pit.bmp", "piece1.bmp", "piece2.bmp", "piece3.bmp", "piece4.bmp", "bluewave.bmp"}) {
    SCOPED_TRACE(file);
    const Bmp b = load(file);
    const QImage image(QString::fromStdString(assetPath(file)));
    ASSERT_EQ(image.size(), QSize(b.width, std::abs(b.height)));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const Rgb c = b.at(x, y);
        ASSERT_EQ(image.pixel(x, y), qRgb(c.r, c.g, c.b)) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace assettest
