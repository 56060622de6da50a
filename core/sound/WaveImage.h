// SPDX-License-Identifier: MIT
// Whether an effect's image is a WAV file whose every chunk lies within it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace stackle {

// The mixer takes a chunk's length from its header and sets aside that much memory before it
// reads: a damaged image of a hundred bytes that claims 3 GB of samples would take 3 GB. An image
// is handed to it only when it is a RIFF "WAVE" file with a format and a data chunk, and every
// chunk it declares ends within the image.
inline bool IsWholeWaveImage(const std::vector<std::uint8_t>& image) {
  const auto le32 = [&image](std::size_t at) {
    return std::uint32_t{image[at]} | std::uint32_t{image[at + 1]} << 8 | std::uint32_t{image[at + 2]} << 16 |
           std::uint32_t{image[at + 3]} << 24;
  };
  const auto named = [&image](std::size_t at, const char* name) { return std::memcmp(&image[at], name, 4) == 0; };
  if (image.size() < 12 || !named(0, "RIFF") || !named(8, "WAVE")) return false;
  bool format = false, data = false;
  for (std::size_t at = 12; at + 8 <= image.size();) {
    const std::uint64_t length = le32(at + 4);
    if (length > image.size() - at - 8) return false;
    format = format || named(at, "fmt ");
    data = data || named(at, "data");
    at += 8 + length + (length & 1);  // chunks are padded to an even length
  }
  return format && data;
}

}  // namespace stackle
