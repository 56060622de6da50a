// SPDX-License-Identifier: MIT
// Every pixel the pit canvas and the preview show after the copies a redraw makes.
#include <QImage>

#include "game/PitDrawing.h"
#include "pictures/Pictures.h"
#include "tests/qt/ShellFixture.h"

namespace stackle::test {
namespace {

// What a copy of the bitmap to (x, y) must leave: the canvas as it was, with the cell's pixels
// replaced by the bitmap's wherever the two overlap.
QImage Expected(QImage canvas, const QImage& bitmap, int x, int y) {
  for (int row = 0; row < CellSize; ++row) {
    for (int column = 0; column < CellSize; ++column) {
      if (canvas.rect().contains(x + column, y + row)) canvas.setPixel(x + column, y + row, bitmap.pixel(column, row));
    }
  }
  return canvas;
}

TEST_F(ShellTest, ACellCopyReplacesExactlyThePixelsItCoversInsideOrAtTheEdges) {
  struct Case {
    int x, y;
  };
  // Inside, the last column and row of cells, cut by the right and the bottom edge (over the
  // frame's row), and wholly outside.
  const Case cases[] = {{0, 0}, {64, 128}, {144, 304}, {150, 40}, {32, 312}, {152, 313}, {176, 0}, {-8, -8}};
  PitCanvas& pit = *main().PaintBox1;
  const QImage& bitmap = main().Bitmaps().Cell(CellBitmap::Piece3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell at " << c.x << ", " << c.y);
    const QImage expected = Expected(pit.Canvas().copy(), bitmap, c.x, c.y);
    pit.CopyCell(CellBitmap::Piece3, c.x, c.y);
    EXPECT_EQ(pit.Canvas(), expected);
  }
}

TEST_F(ShellTest, ARedrawShowsEachCellsBitmapInEveryPixelAndTheNextPiecesPicture) {
  main().Action(MenuItem::NewGame1)->trigger();
  g.SettledCells[1][20] = 1;
  g.SettledCells[10][20] = 1;
  g.SettledCells[4][12] = 1;
  const CellBitmaps& bitmaps = main().Bitmaps();
  // The next piece changes, stays the same for a redraw, and comes back to an earlier one.
  for (const int next : {1, 2, 3, 3, 7, 1}) {
    SCOPED_TRACE(testing::Message() << "next shape " << next);
    g.NextShape = next;
    RedrawPit(g, main().seam());
    QImage expected = main().PaintBox1->Canvas().copy();
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) {
        CellBitmap bitmap = CellBitmap::Blank;
        if (g.FallingCells[c][r] == 1) bitmap = g.CurrentPieceBitmap;
        if (g.SettledCells[c][r] == 1) bitmap = CellBitmap::Pit;
        expected = Expected(expected, bitmaps.Cell(bitmap), (c - 1) * CellSize, (r - 1) * CellSize);
      }
    }
    EXPECT_EQ(main().PaintBox1->Canvas(), expected);

    const QImage picture = QImage(stackle::pictures::preview(next)).convertToFormat(QImage::Format_RGB32);
    const QImage& preview = main().preview->Canvas();
    for (int y = 0; y < preview.height(); ++y) {
      for (int x = 0; x < preview.width(); ++x) {
        const QRgb want = picture.rect().contains(x, y) ? picture.pixel(x, y) : qRgb(0, 0, 0);
        ASSERT_EQ(preview.pixel(x, y), want) << "preview pixel " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace stackle::test
