// SPDX-License-Identifier: MIT
// The settings file "Stackle.ini" in the program's folder: the player's choices and the tables.
#include "scores/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "game/Error.h"
#include "game/RegularFile.h"
#include "scores/IniFile.h"

namespace stackle {
namespace {

// The 65 keys in the order they are read and written, each with its place in the state and its
// default. State is GameState for reading, const GameState for writing.
template <typename State, typename Visit>
void ForEachKey(State& g, Visit&& visit) {
  visit("Settings", "Difficulty", g.Difficulty, "Easy");
  visit("Settings", "Name", g.PlayerName, "Blah");
  visit("Settings", "Music", g.MusicOn, 1);
  visit("Settings", "Sound", g.SoundOn, 1);
  visit("Settings", "Preview", g.PreviewOn, 1);
  // The Medium table's section goes by a short name of its own.
  const std::pair<const char*, decltype(&g.EasyScores)> tables[] = {
      {"EasyScores", &g.EasyScores}, {"HardScores", &g.HardScores}, {"MedScores", &g.MedScores}};
  for (const auto& [section, table] : tables) {
    for (std::size_t rank = 1; rank <= table->size(); ++rank) {
      visit(section, "Name" + std::to_string(rank), (*table)[rank - 1].Name, "Blah");
    }
    for (std::size_t rank = 1; rank <= table->size(); ++rank) {
      visit(section, "Score" + std::to_string(rank), (*table)[rank - 1].Score, 100);
    }
  }
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so that a failure to close can be seen.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// Reads the regular file at `path` whole, with its permission bits. Returns 0 or an errno value;
// ENOENT when there is no file. A pipe, a device or a file past 256 MiB, which no settings file
// reaches, is refused at once.
int ReadFile(const std::string& path, std::string& content, mode_t& mode) {
  const RegularFile file = ReadRegularFile(path, std::size_t{256} << 20);
  if (file.error != 0) return file.error;
  content.assign(file.bytes.begin(), file.bytes.end());
  mode = file.mode;
  return 0;
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Puts `content` in the place of the file at `path` in one step: it is written to the temporary
// file and flushed to the disk first, and only then renamed over the file, so that the file is
// at any moment either all old or all new.
void ReplaceFile(const std::string& folder, const std::string& path, const std::string& content,
                 std::optional<mode_t> mode) {
  const Error failure(Format("Unable to write to %s", path));
  const std::string temp = folder + kSettingsTempName;
  // A temporary file that a crash left behind goes first; O_EXCL then makes sure that we write
  // into a file of our own and not through a link that stands there.
  ::unlink(temp.c_str());
  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (file.get() < 0) throw failure;
  bool written = (!mode || ::fchmod(file.get(), *mode) == 0) && WriteAll(file.get(), content) &&
                 ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw failure;
  }
  // The new file is in place; flushing the folder makes the rename itself last through a power
  // cut. Should that fail, the save has still happened, so it is not reported.
  const Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace

void LoadSettings(GameState& g) {
  std::string content;
  mode_t mode = 0;
  if (ReadFile(g.ProgramFolder + kSettingsFileName, content, mode) != 0) content.clear();
  const IniFile file(content);
  ForEachKey(g, [&file](const char* section, const std::string& key, auto& field, auto fallback) {
    const std::optional<std::string> value = file.Read(section, key);
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, std::string>) {
      field = value.value_or(fallback);
    } else {
      // An option flag is one byte: it keeps the low 8 bits of the number.
      field = static_cast<Field>(ParseInteger(value.value_or("")).value_or(fallback));
    }
  });
  g.SettingsLoaded = true;
}

void SaveSettings(const GameState& g) {
  const std::string path = g.ProgramFolder + kSettingsFileName;
  // The file as it is now, not as it was at start-up: what other programs wrote into it since
  // is kept.
  std::string content;
  mode_t mode = 0;
  std::optional<mode_t> keepMode;
  if (const int error = ReadFile(path, content, mode); error == 0) {
    keepMode = mode;
  } else if (error == ENOENT) {
    content.clear();
  } else {
    // Replacing a file we cannot read would lose what is in it.
    throw Error(Format("Unable to write to %s", path));
  }
  IniFile file(content);
  ForEachKey(g, [&file](const char* section, const std::string& key, const auto& field, auto) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::string>) {
      file.Write(section, key, field);
    } else {
      file.Write(section, key, std::to_string(field));
    }
  });
  ReplaceFile(g.ProgramFolder, path, file.Content(), keepMode);
}

}  // namespace stackle
