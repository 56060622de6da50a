// SPDX-License-Identifier: MIT
// The sound module's file checked before it is loaded: what the dynamic loader would crash or
// wait on is refused with its reason, and a library it can map is let through.
#include "module/ModuleFile.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

// This program's own ELF header, read once: every case starts from it.
const ElfW(Ehdr) & OwnHeader() {
  static const ElfW(Ehdr) header = [] {
    ElfW(Ehdr) own{};
    std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&own), sizeof own);
    return own;
  }();
  return header;
}

// The smallest library the loader could map: this program's own header (its class, byte order and
// machine), turned into a shared object with one loadable segment over the whole file, and a table
// of section headers at its end.
struct Library {
  ElfW(Ehdr) header{};
  ElfW(Phdr) segment{};
  ElfW(Shdr) section{};

  Library() {
    header = OwnHeader();
    header.e_type = ET_DYN;
    header.e_phoff = sizeof header;
    header.e_phentsize = sizeof segment;
    header.e_phnum = 1;
    header.e_shoff = sizeof header + sizeof segment;
    header.e_shentsize = sizeof section;
    header.e_shnum = 1;
    segment.p_type = PT_LOAD;
    segment.p_filesz = segment.p_memsz = Size();
  }
  static std::size_t Size() { return sizeof(ElfW(Ehdr)) + sizeof(ElfW(Phdr)) + sizeof(ElfW(Shdr)); }
  std::string Bytes() const {
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(&segment), sizeof segment);
    bytes.append(reinterpret_cast<const char*>(&section), sizeof section);
    return bytes;
  }
};

void Write(const Library& library, const std::string& path) { WriteBytes(path, library.Bytes()); }

TEST(ModuleFile, ALibraryTheLoaderCanMapIsLetThroughAndEveryOtherFileIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* refusal;  // the start of the reason; "" when the file is let through
  };
  const auto library = [](std::function<void(Library&)> change) {
    return [change](const std::string& path) {
      Library made;
      change(made);
      Write(made, path);
    };
  };
  const Case cases[] = {
      {"a whole library", library([](Library&) {}), ""},
      {"one without section headers", library([](Library& l) { l.header.e_shnum = 0; }), ""},
      {"no file", [](const std::string&) {}, "cannot be opened: No such file or directory"},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is not a regular file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is not a regular file"},
      {"a link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a regular file"},
      {"an empty file", [](const std::string& p) { WriteBytes(p, ""); }, "is not a library"},
      {"text", [](const std::string& p) { WriteBytes(p, std::string(4096, 'x')); }, "is not a library"},
      {"a 32-bit library", library([](Library& l) { l.header.e_ident[EI_CLASS] = ELFCLASS32; }), "is a 32-bit library"},
      {"the other byte order", library([](Library& l) {
         l.header.e_ident[EI_DATA] = l.header.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
       }),
       "is a library of another byte order"},
      {"another machine",
       library([](Library& l) { l.header.e_machine = l.header.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64; }),
       "is a library for another kind of processor"},
      {"a program", library([](Library& l) { l.header.e_type = ET_EXEC; }), "is not a shared library"},
      {"program headers of another size", library([](Library& l) { l.header.e_phentsize = 32; }),
       "has no valid program headers"},
      {"program headers past the end", library([](Library& l) { l.header.e_phnum = 40; }),
       "is cut short: its program headers"},
      {"program headers at an offset that wraps", library([](Library& l) { l.header.e_phoff = ~ElfW(Off){0} - 8; }),
       "is cut short: its program headers"},
      {"a segment past the end", library([](Library& l) { l.segment.p_filesz += 1; }), "is cut short: its segments"},
      {"a segment whose end wraps",
       library([](Library& l) { l.segment.p_offset = 16, l.segment.p_filesz = ~ElfW(Xword){0}; }),
       "is cut short: its segments"},
      {"section headers past the end", library([](Library& l) { l.header.e_shnum = 2; }),
       "is cut short: its section headers"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder / "libstackle-sound-gamepads.so";
    c.make(path);
    const ModuleFile file(path);
    EXPECT_EQ(file.Refusal().substr(0, std::strlen(c.refusal)), c.refusal) << c.what << ": " << file.Refusal();
    EXPECT_EQ(file.Refusal().empty(), *c.refusal == '\0') << c.what << ": " << file.Refusal();
  }
}

// A real library, this test program itself, cut as a failed copy leaves it: at 4 KB, at half, and
// one byte short of whole.
TEST(ModuleFile, ARealLibraryCutAnywhereIsRefused) {
  const std::string whole = ReadBytes("/proc/self/exe");
  ASSERT_GT(whole.size(), 8192u);
  TempFolder folder;
  const std::string path = folder / "libstackle-sound-gamepads.so";
  WriteBytes(path, whole);
  EXPECT_EQ(ModuleFile(path).Refusal(), "");
  for (const std::size_t size : {std::size_t{4096}, whole.size() / 2, whole.size() - 1}) {
    WriteBytes(path, whole.substr(0, size));
    EXPECT_EQ(ModuleFile(path).Refusal().substr(0, 13), "is cut short:") << size << " bytes";
  }
}

}  // namespace
}  // namespace stackle::test
