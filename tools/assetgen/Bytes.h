// SPDX-License-Identifier: MIT
// Little helpers that append integers to a byte buffer in a fixed byte order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

inline void putLE(Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}
inline void putBE(Bytes& out, std::uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}
// One byte at a time: GCC 12 at -O3 warns of an overflow in a range insert into an empty vector.
inline void putText(Bytes& out, const std::string& text) {
  for (const char c : text) out.push_back(static_cast<std::uint8_t>(c));
}

// Writes the whole buffer to a file; throws std::runtime_error naming the file when it cannot.
void writeFile(const std::string& path, const Bytes& bytes);

}  // namespace assetgen
