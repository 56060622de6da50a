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
inline void putText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Writes the whole buffer to a file; throws std::runtime_error naming the file when it cannot.
void writeFile(const std::string& path, const Bytes& bytes);

}  // namespace assetgen
