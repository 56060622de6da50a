// SPDX-License-Identifier: MIT
// Median-cut colour reduction used for every palette picture the generator writes.
#include "tools/assetgen/Quantize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Counts each distinct ARGB value of the picture, reduces those values to a palette and writes an
// indexed image from it. An Entry is one distinct colour with its pixel count, and a Box is a
// group of entries that will share one palette colour. With too many colours, a single box holding
// them all is split step by step, and the means of the boxes form the palette. The histogram then
// serves again as the list of colours to match, so the nearest-entry search runs once per colour,
// not per pixel.
struct Entry {
  std::array<int, 4> channel;  // red, green, blue, alpha
  std::uint64_t count;
};

std::array<int, 4> channelsOf(QRgb c) { return {qRed(c), qGreen(c), qBlue(c), qAlpha(c)}; }

struct Box {
  std::vector<Entry> entries;

  std::uint64_t weight() const {
    std::uint64_t w = 0;
    for (const Entry& e : entries) w += e.count;
    return w;
  }
  // The channel with the widest spread and that spread, so the box most worth splitting goes first.
  std::pair<int, int> widest() const {
    int best = 0, bestRange = -1;
    for (int ch = 0; ch < 4; ++ch) {
      int lo = 255, hi = 0;
      for (const Entry& e : entries) {
        lo = std::min(lo, e.channel[ch]);
        hi = std::max(hi, e.channel[ch]);
      }
      if (hi - lo > bestRange) {
        bestRange = hi - lo;
        best = ch;
      }
    }
    return {best, bestRange};
  }
  QRgb mean() const {
    std::array<std::uint64_t, 4> sum{};
    const std::uint64_t w = weight();
    for (const Entry& e : entries)
      for (int ch = 0; ch < 4; ++ch) sum[ch] += std::uint64_t(e.channel[ch]) * e.count;
    // Adding w / 2 rounds to nearest: 10 once and 11 twice give (32 + 1) / 3 = 11, not 10. A box
    // keeps at least one counted entry, so w is not zero.
    auto avg = [&](int ch) { return int((sum[ch] + w / 2) / w); };
    return qRgba(avg(0), avg(1), avg(2), avg(3));
  }
};

}  // namespace

QImage quantize(const QImage& picture, int maxColours) {
  if (maxColours < 1 || maxColours > 256) throw std::invalid_argument("palette size out of range");
  const QImage src = picture.convertToFormat(QImage::Format_ARGB32);

  std::map<QRgb, std::uint64_t> histogram;
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < src.width(); ++x) ++histogram[line[x]];
  }

  QList<QRgb> palette;
  if (int(histogram.size()) <= maxColours) {
    for (const auto& [colour, count] : histogram) palette.push_back(colour);
  } else {
    std::vector<Box> boxes(1);
    for (const auto& [colour, count] : histogram) boxes[0].entries.push_back({channelsOf(colour), count});
    while (int(boxes.size()) < maxColours) {
      // Split the box whose widest channel spread, weighted by its pixel count, is largest.
      int pick = -1;
      double pickScore = 0;
      for (int i = 0; i < int(boxes.size()); ++i) {
        if (boxes[i].entries.size() < 2) continue;
        const auto [ch, range] = boxes[i].widest();
        const double score = double(range) * double(boxes[i].weight());
        if (range > 0 && score > pickScore) {
          pickScore = score;
          pick = i;
        }
      }
      if (pick < 0) break;
      Box& box = boxes[pick];
      const int ch = box.widest().first;
      std::stable_sort(box.entries.begin(), box.entries.end(),
                       [ch](const Entry& a, const Entry& b) { return a.channel[ch] < b.channel[ch]; });
      const std::uint64_t half = box.weight() / 2;
      std::uint64_t run = 0;
      std::size_t cut = 1;
      // Stopping before the last entry leaves both halves non-empty: counts 1, 1, 6 (half 4) cut
      // at 2, while 5, 1, 1, 1 cut at 1.
      for (std::size_t i = 0; i + 1 < box.entries.size(); ++i) {
        run += box.entries[i].count;
        cut = i + 1;
        if (run >= half) break;
      }
      Box upper;
      upper.entries.assign(box.entries.begin() + std::ptrdiff_t(cut), box.entries.end());
      box.entries.resize(cut);
      // This must come last: growing the vector can move the boxes and leave the reference box
      // dangling.
      boxes.push_back(std::move(upper));
    }
    for (const Box& b : boxes) palette.push_back(b.mean());
  }

  std::map<QRgb, int> nearest;
  for (const auto& [colour, count] : histogram) {
    const auto c = channelsOf(colour);
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < palette.size(); ++i) {
      const auto p = channelsOf(palette[i]);
      long d = 0;
      for (int ch = 0; ch < 4; ++ch) d += long(c[ch] - p[ch]) * (c[ch] - p[ch]);
      // A negative bestDistance means nothing is compared yet; on a tie the lower index stays. A
      // colour that is itself in the palette has distance 0 and keeps its value.
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    nearest[colour] = best;
  }

  QImage out(src.size(), QImage::Format_Indexed8);
  out.setColorTable(palette);
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    uchar* dst = out.scanLine(y);
    // At most 256 palette entries keep the index within 0 to 255, and every pixel's colour is
    // already a key of the map.
    for (int x = 0; x < src.width(); ++x) dst[x] = uchar(nearest[line[x]]);
  }
  return out;
}

}  // namespace assetgen
