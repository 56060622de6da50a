// SPDX-License-Identifier: MIT
// The settings file "Stackle.ini": the player's choices and the tables.
#include "scores/SettingsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "scores/HighScores.h"
#include "scores/IniFile.h"
#include "system/Error.h"
#include "system/ProgramFolders.h"
#include "system/RegularFile.h"
#include "system/UniqueFd.h"

namespace stackle {
namespace {

// The 65 keys in the order they are read and written, each with its place in the state and its
// default. State is GameState for reading, const GameState for writing; the two options come
// apart, as a save may write another value for them than the state holds.
template <typename State, typename Option, typename Visit>
void ForEachKey(State& g, Option& music, Option& sound, Visit&& visit) {
  visit("Settings", "Difficulty", g.Difficulty, "Easy");
  visit("Settings", "Name", g.PlayerName, "Blah");
  visit("Settings", "Music", music, 1);
  visit("Settings", "Sound", sound, 1);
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

// The settings file as a save or a read reaches it: a name in an open folder.
struct Place {
  UniqueFd folder;
  std::string name;
};

UniqueFd OpenFolderAt(int base, const std::string& folder) {
  return UniqueFd(::openat(base, folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The file the settings file's name leads to from `folder` (the folder it is in), symbolic links
// followed one by one as opening it would follow them; the last one need not exist yet. A loop of
// links is left as it is: the save fails where it opens it.
Place Resolve(UniqueFd folder, std::string name) {
  for (int hops = 0; hops < 40 && folder.get() >= 0; ++hops) {
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) break;
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder.get(), name.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) break;
    link.resize(static_cast<std::size_t>(length));
    const std::string linkFolder = FolderOf(link);
    if (!linkFolder.empty()) folder = OpenFolderAt(link.starts_with('/') ? AT_FDCWD : folder.get(), linkFolder);
    name = link.substr(linkFolder.size());
  }
  return {std::move(folder), std::move(name)};
}

// Where the settings file of `g` is: from the folder opened when it was first read, or else from
// its path as it leads now.
Place PlaceOf(const GameState& g) {
  const std::string folder = FolderOf(g.SettingsFile);
  UniqueFd base(g.SettingsFolder ? ::fcntl(*g.SettingsFolder, F_DUPFD_CLOEXEC, 0) : -1);
  if (base.get() < 0) base = OpenFolderAt(AT_FDCWD, folder);
  return Resolve(std::move(base), g.SettingsFile.substr(folder.size()));
}

// Reads the regular file at `place` whole, with its permission bits and stamp. Returns 0 or an
// errno value; ENOENT when there is no file. A pipe, a device or a file past 256 MiB, which no
// settings file reaches, is refused at once. The bytes read are let go of on return, so that the
// file is held twice only while it is copied (copied from bytes as characters: a copy from a
// range of another type would build a third one first).
int ReadFile(const Place& place, std::string& content, mode_t& mode, FileStamp& stamp) {
  if (place.folder.get() < 0) return ENOENT;
  const RegularFile file = ReadRegularFileAt(place.folder.get(), place.name, std::size_t{256} << 20);
  if (file.error != 0) return file.error;
  content.assign(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  mode = file.mode;
  stamp = file.stamp;
  return 0;
}

bool WriteAll(int fd, std::string_view content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// A settings file the player cannot write stays as it is: replacing it through its folder would
// undo a chmod 444 or take over another user's file. The superuser passes every access check, so
// the file's write bits are asked too.
bool MayReplace(const Place& place, mode_t mode) {
  return ::faccessat(place.folder.get(), place.name.c_str(), W_OK, AT_EACCESS) == 0 && (mode & 0222) != 0;
}

// The folder of `place` opened to be listed or flushed; -1 when it cannot be.
UniqueFd Listable(const Place& place) {
  return UniqueFd(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The temporary files of saves that were killed halfway, left beside the settings file by
// programs that no longer run: no save of theirs will ever rename or remove them.
void RemoveLeftovers(const Place& place) {
  const std::string prefix = place.name + ".tmp.";
  UniqueFd listed = Listable(place);
  if (listed.get() < 0) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed.get()), ::closedir);
  if (!entries) return;
  listed.release();
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    pid_t owner = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), owner);
    if (error != std::errc() || end == rest.data() || *end != '.') continue;
    if (owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
      ::unlinkat(place.folder.get(), std::string(name).c_str(), 0);
    }
  }
}

// A new file beside the settings file for this process alone, so that two programs saving at
// once never write into, or remove, each other's. A name that a crashed program of the same
// number left behind is passed over.
std::pair<UniqueFd, std::string> CreateTemporary(const Place& place) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = place.name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    UniqueFd file(::openat(place.folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() >= 0) return {std::move(file), std::move(temp)};
    if (errno != EEXIST) break;
  }
  return {UniqueFd(-1), std::string()};
}

// Puts `file` in the place of the settings file in one step: it is written to a temporary file
// beside it and flushed to the disk first, and only then renamed over it, so that the file is at
// any moment either all old or all new. It is written piece by piece, as its text is never put
// together in memory. Returns the stamp of the file now in place.
FileStamp ReplaceFile(const Place& place, const IniFile& file, std::optional<mode_t> mode, const Error& failure) {
  RemoveLeftovers(place);
  auto [temporary, temp] = CreateTemporary(place);
  if (temporary.get() < 0) throw failure;
  const int fd = temporary.get();
  bool written = (!mode || ::fchmod(fd, *mode) == 0) &&
                 file.ForEachPiece([fd](std::string_view piece) { return WriteAll(fd, piece); }) && ::fsync(fd) == 0;
  const FileStamp stamp = StampOf(fd);
  written = temporary.Close() && written;
  if (!written || ::renameat(place.folder.get(), temp.c_str(), place.folder.get(), place.name.c_str()) != 0) {
    ::unlinkat(place.folder.get(), temp.c_str(), 0);
    throw failure;
  }
  // The new file is in place; flushing the folder makes the rename itself last through a power
  // cut. Should that fail, the save has still happened, so it is not reported.
  if (const UniqueFd directory = Listable(place); directory.get() >= 0) ::fsync(directory.get());
  return stamp;
}

// Whether anything at all is at `place`: a file, a folder, a link, or what cannot even be looked at.
bool SomethingAt(const Place& place) {
  struct stat info {};
  return place.folder.get() < 0 || ::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ||
         errno != ENOENT;
}

std::array<HighScoreTable*, 3> TablesOf(GameState& g) { return {&g.EasyScores, &g.MedScores, &g.HardScores}; }

// The tables as they stand, to be told apart later from what another program stored.
void Stored(GameState& g, const FileStamp& stamp) {
  g.SettingsStamp = stamp;
  const auto tables = TablesOf(g);
  for (std::size_t i = 0; i < tables.size(); ++i) g.TablesAsStored[i] = *tables[i];
}

// Reads every key of `file` into `g`, each missing or unusable one taking its default.
void ReadKeys(GameState& g, const IniFile& file) {
  ForEachKey(g, g.MusicOn, g.SoundOn, [&file](const char* section, const std::string& key, auto& field, auto fallback) {
    const std::optional<std::string> value = file.Read(section, key);
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, std::string>) {
      field = value.value_or(fallback);
    } else {
      // An option flag is one byte: it keeps the low 8 bits of the number.
      field = static_cast<Field>(ParseInteger(value.value_or("")).value_or(fallback));
    }
  });
}

// Another program stored the file since this one read or wrote it: its tables are the ones to
// keep, with this program's own new results entered into them.
void TakeInTheirTables(GameState& g, const IniFile& file) {
  GameState theirs;
  ReadKeys(theirs, file);
  const auto ours = TablesOf(g);
  const auto stored = TablesOf(theirs);
  for (std::size_t i = 0; i < ours.size(); ++i) {
    *ours[i] = MergeHighScores(g.TablesAsStored[i], *ours[i], *stored[i]);
  }
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return target;
    link.resize(static_cast<std::size_t>(length));
    target = link.starts_with('/') ? link : FolderOf(target) + link;
  }
  return target;  // a loop of links: the save fails where it opens it
}

void LoadSettings(GameState& g) {
  if (!g.SettingsFolder) {
    if (UniqueFd folder = OpenFolderAt(AT_FDCWD, FolderOf(g.SettingsFile)); folder.get() >= 0) {
      g.SettingsFolder = std::shared_ptr<const int>(new int(folder.release()), [](const int* fd) {
        ::close(*fd);
        delete fd;
      });
    }
  }
  std::string content;
  mode_t mode = 0;
  FileStamp stamp;
  const bool read = ReadFile(PlaceOf(g), content, mode, stamp) == 0;
  if (!read) content.clear();
  ReadKeys(g, IniFile(std::move(content)));
  g.SettingsRead = read ? SettingsOnDisk::Read : SettingsOnDisk::NoneRead;
  if (read) {
    Stored(g, stamp);
  } else {
    g.SettingsStamp.reset();
  }
}

void SaveSettings(GameState& g) {
  const Error failure(Format("Unable to write to %s", g.SettingsFile));
  // Links are followed: replacing a link itself would cut a dotfiles or synced folder off from
  // the game for good.
  const Place place = PlaceOf(g);
  // The file as it is now, not as it was at start-up: what other programs wrote into it since
  // is kept.
  std::string content;
  mode_t mode = 0;
  FileStamp stamp;
  std::optional<mode_t> keepMode;
  const int error = ReadFile(place, content, mode, stamp);
  if (error == 0) {
    if (!MayReplace(place, mode)) throw failure;
    keepMode = mode;
  } else if (error == ENOENT && place.folder.get() >= 0) {
    content.clear();
  } else {
    // Replacing a file we cannot read would lose what is in it; a folder that is gone takes
    // nothing.
    throw failure;
  }
  IniFile file(std::move(content));
  if (error == 0 && g.SettingsStamp && stamp != *g.SettingsStamp) TakeInTheirTables(g, file);
  // An option that start-up found no device for was off for this run only.
  const std::uint8_t music = g.KeptMusicOn.value_or(g.MusicOn);
  const std::uint8_t sound = g.KeptSoundOn.value_or(g.SoundOn);
  ForEachKey(std::as_const(g), music, sound,
             [&file](const char* section, const std::string& key, const auto& field, auto) {
               if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::string>) {
                 file.Write(section, key, field);
               } else {
                 file.Write(section, key, std::to_string(field));
               }
             });
  Stored(g, ReplaceFile(place, file, keepMode, failure));
}

void SaveLoadedSettings(GameState& g) {
  // Start-up that stopped before the settings were read left them empty: writing those would
  // replace the player's stored settings and high scores.
  if (g.SettingsRead == SettingsOnDisk::NotLoaded) return;
  // Where start-up found no file it could read, whatever is there now (a backup put back, a
  // synced copy, a file made readable again) holds scores this program never saw. The defaults
  // and this run's few changes are not worth them: the save refuses, and the file stays whole.
  if (g.SettingsRead == SettingsOnDisk::NoneRead && SomethingAt(PlaceOf(g))) {
    throw Error(Format("Unable to write to %s", g.SettingsFile));
  }
  SaveSettings(g);
  g.SettingsRead = SettingsOnDisk::Read;
}

}  // namespace stackle
