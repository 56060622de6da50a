// SPDX-License-Identifier: MIT
// Writing a finished byte buffer to its file.
#include "tools/assetgen/Bytes.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
