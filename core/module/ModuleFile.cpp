// SPDX-License-Identifier: MIT
// The sound module's file, checked before the dynamic loader maps it.
#include "module/ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "system/RegularFile.h"
#include "system/UniqueFd.h"

// The linker's name for this program's own ELF header, the class, byte order and machine that a
// library must share to be loaded into it.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace stackle {
namespace {

// Reads exactly `size` bytes at `offset`; false if the file holds fewer.
bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

// The `length` bytes at `offset` lie inside a file of `size` bytes; no sum may overflow.
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

// Why the file open as `fd` is not to be loaded; empty when it may be, and `stamp` is then the file's.
std::string Check(int fd, FileStamp& stamp) {
  // What the descriptor is, not what the name led to when it was looked at.
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "is not a regular file";
  stamp = StampOf(fd);
  const auto size = static_cast<std::uint64_t>(info.st_size);

  ElfW(Ehdr) header{};
  if (!ReadAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return "is not a library (no ELF header)";
  }
  if (header.e_ident[EI_CLASS] != __ehdr_start.e_ident[EI_CLASS]) {
    return header.e_ident[EI_CLASS] == ELFCLASS32 ? "is a 32-bit library, not one for this 64-bit program"
                                                  : "is a library of another word size than this program";
  }
  if (header.e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA]) return "is a library of another byte order";
  if (header.e_machine != __ehdr_start.e_machine) {
    return "is a library for another kind of processor (ELF machine " + std::to_string(header.e_machine) + ")";
  }
  if (header.e_type != ET_DYN) return "is not a shared library";

  // The loader reads every program header, then maps the segments they describe.
  if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0) return "has no valid program headers";
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  const std::uint64_t table = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
  if (!Inside(header.e_phoff, table, size) || !ReadAt(fd, segments.data(), table, header.e_phoff)) {
    return "is cut short: its program headers lie past its end";
  }
  for (const ElfW(Phdr) & segment : segments) {
    if (!Inside(segment.p_offset, segment.p_filesz, size)) return "is cut short: its segments lie past its end";
  }
  // The loader itself does not read the section headers, but a table past the end shows a file
  // that lost its tail, whatever else it lost with it.
  if (header.e_shnum != 0 && !Inside(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize, size)) {
    return "is cut short: its section headers lie past its end";
  }
  return {};
}

}  // namespace

ModuleFile::ModuleFile(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    refusal_ = std::string("cannot be opened: ") + std::strerror(errno);
    return;
  }
  refusal_ = Check(fd.get(), stamp_);
}

}  // namespace stackle
