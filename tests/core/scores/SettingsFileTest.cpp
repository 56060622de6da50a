// SPDX-License-Identifier: MIT
// Tests of the settings file: what is read into the state, what a save leaves on the disk, and
// what a save that fails leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "scores/HighScores.h"
#include "scores/SettingsFile.h"
#include "system/Error.h"
#include "tests/support/TableHelpers.h"
#include "tests/support/TempFolder.h"

namespace stackle::test {
namespace {

// Runs the loading and saving of settings on real files: a test writes bytes, loads them into a
// state, changes it, saves, and compares the file or a second load with what must come out. `g`
// plays the running program, and Loaded() plays a later run that shares nothing with it but the
// file. The order of calls counts, since what a load found decides what a later save may replace,
// keep or merge. Links, pipes, permissions, moved folders and forked children make up the cases
// where the disk changes under the program.
class SettingsFile : public testing::Test {
 protected:
  // Sets the path and reads nothing, so a test can put its own file in place before it calls
  // LoadSettings.
  SettingsFile() { g.SettingsFile = folder / "Stackle.ini"; }

  std::string Path() const { return folder / "Stackle.ini"; }
  // The state a fresh run reads from the file as it is now.
  GameState Loaded() const {
    // Starting from a new state keeps a value still held in `g` from passing for one that was read
    // from the file.
    GameState fresh;
    fresh.SettingsFile = folder / "Stackle.ini";
    LoadSettings(fresh);
    return fresh;
  }

  // Members are destroyed in reverse order, so the state goes before the folder its path leads
  // into.
  TempFolder folder;
  GameState g;
};

// The plain settings are spelled out, so a changed default must be changed here too, while the
// tables follow DefaultTable(). Names and scores are compared apart, so a failure shows which of
// them differs.
void ExpectDefaults(const GameState& g) {
  EXPECT_EQ(g.Difficulty, "Easy");
  EXPECT_EQ(g.PlayerName, "Blah");
  EXPECT_EQ(g.MusicOn, 1);
  EXPECT_EQ(g.SoundOn, 1);
  EXPECT_EQ(g.PreviewOn, 1);
  EXPECT_EQ(Names(g.EasyScores), Names(DefaultTable()));
  EXPECT_EQ(Scores(g.EasyScores), Scores(DefaultTable()));
  EXPECT_EQ(Names(g.MedScores), Names(DefaultTable()));
  EXPECT_EQ(Scores(g.MedScores), Scores(DefaultTable()));
  EXPECT_EQ(Names(g.HardScores), Names(DefaultTable()));
  EXPECT_EQ(Scores(g.HardScores), Scores(DefaultTable()));
}

TEST_F(SettingsFile, NoFileGivesTheDefaultsAndCountsAsLoaded) {
  LoadSettings(g);
  ExpectDefaults(g);
  // A state filled with defaults is marked apart from one that read a file. The test of files the
  // program never read relies on that difference to tell which cases apply.
  EXPECT_EQ(g.SettingsRead, SettingsOnDisk::NoneRead);
}

TEST_F(SettingsFile, EachValueIsReadAsItsKindAndWrittenBack) {
  struct Case {
    const char* section;
    const char* line;  // in the file as another program left it
    // A pointer to a member fits here as well as a lambda: std::function applies it to the state
    // it is given, which is how Difficulty is read.
    std::function<std::string(const GameState&)> read;
    std::string value;    // as the state holds it
    const char* written;  // the line after a save
  };
  // Makes a reader for one of the flags. A std::uint8_t is promoted to int in std::to_string, so
  // the case compares digits and not a character.
  const auto flag = [](std::uint8_t GameState::*field) {
    return [field](const GameState& s) { return std::to_string(s.*field); };
  };
  // A flag keeps the low byte of its number: 257 is 0x101 and gives 1, 256 is 0x100 and gives 0,
  // -1 gives 255. What is not a whole number gives the default, so "on" gives 1 and "12abc" gives
  // 100 and not 12, while 0x1F is read as hexadecimal 31. An empty name is a value of its own and
  // stays empty.
  const Case cases[] = {
      {"Settings", "Difficulty=easy", &GameState::Difficulty, "easy", "Difficulty=easy"},
      {"Settings", "Music=257", flag(&GameState::MusicOn), "1", "Music=1"},
      {"Settings", "Music=256", flag(&GameState::MusicOn), "0", "Music=0"},
      {"Settings", "Sound=2", flag(&GameState::SoundOn), "2", "Sound=2"},
      {"Settings", "Sound=-1", flag(&GameState::SoundOn), "255", "Sound=255"},
      {"Settings", "Preview=on", flag(&GameState::PreviewOn), "1", "Preview=1"},
      {"Settings", "Preview=", flag(&GameState::PreviewOn), "1", "Preview=1"},
      {"EasyScores", "Score3=0x1F", [](const GameState& s) { return std::to_string(s.EasyScores[2].Score); }, "31",
       "Score3=31"},
      {"HardScores", "Score3=12abc", [](const GameState& s) { return std::to_string(s.HardScores[2].Score); }, "100",
       "Score3=100"},
      {"MedScores", "Score10=-5", [](const GameState& s) { return std::to_string(s.MedScores[9].Score); }, "-5",
       "Score10=-5"},
      {"MedScores", "Name4=", [](const GameState& s) { return s.MedScores[3].Name; }, "", "Name4="},
      {"EasyScores", "name1 = 'Ann Lee'", [](const GameState& s) { return s.EasyScores[0].Name; }, "Ann Lee",
       "name1 = Ann Lee"},
  };
  for (const Case& c : cases) {
    WriteBytes(Path(), std::string("[") + c.section + "]\n" + c.line + "\n");
    GameState s;
    s.SettingsFile = folder / "Stackle.ini";
    LoadSettings(s);
    EXPECT_EQ(c.read(s), c.value) << c.line;
    SaveSettings(s);
    // The "]\n" in front ties the line to the place straight under its heading, so the save must
    // change the value where it stands and add the missing keys after it. In the last case the key
    // keeps its letter case and the blanks around "=", and loses just the quotes.
    EXPECT_NE(ReadBytes(Path()).find(std::string("]\n") + c.written + "\n"), std::string::npos)
        << c.line << " was saved as:\n"
        << ReadBytes(Path());
  }
}

TEST_F(SettingsFile, ScoresAreKeptInTheStoredOrder) {
  // 50 stands above 200 on purpose: a load that sorted the table would part a score from the rank
  // it was stored under. Ranks without a key hold the default 100.
  WriteBytes(Path(), "[HardScores]\nScore1=50\nScore2=200\nName2=Ann\n");
  const GameState s = Loaded();
  EXPECT_EQ(Scores(s.HardScores), (std::vector<std::int32_t>{50, 200, 100, 100, 100, 100, 100, 100, 100, 100}));
  EXPECT_EQ(s.HardScores[1].Name, "Ann");
}

// Nothing is loaded first, so the save has no earlier bytes to keep and its own layout shows: LF
// endings, the hard table before the medium one, and in each table the ten names before the ten
// scores.
TEST_F(SettingsFile, AFileMadeFromNothingHasEveryKeyInOrder) {
  g.Difficulty = "Medium";
  g.PlayerName = "Ann";
  g.MusicOn = 0;
  g.SoundOn = 1;
  g.PreviewOn = 0;
  g.EasyScores = Table({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
  g.HardScores = Table({20, 19, 18, 17, 16, 15, 14, 13, 12, 11});
  g.MedScores = Table({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10});
  // Changes the last rank alone, so that Name10 is seen to come from the table's tenth entry.
  g.MedScores[9].Name = "Zed";
  SaveSettings(g);
  EXPECT_EQ(ReadBytes(Path()),
            "[Settings]\nDifficulty=Medium\nName=Ann\nMusic=0\nSound=1\nPreview=0\n"
            "[EasyScores]\nName1=A\nName2=B\nName3=C\nName4=D\nName5=E\nName6=F\nName7=G\nName8=H\nName9=I\n"
            "Name10=J\nScore1=1000\nScore2=900\nScore3=800\nScore4=700\nScore5=600\nScore6=500\nScore7=400\n"
            "Score8=300\nScore9=200\nScore10=100\n"
            "[HardScores]\nName1=A\nName2=B\nName3=C\nName4=D\nName5=E\nName6=F\nName7=G\nName8=H\nName9=I\n"
            "Name10=J\nScore1=20\nScore2=19\nScore3=18\nScore4=17\nScore5=16\nScore6=15\nScore7=14\n"
            "Score8=13\nScore9=12\nScore10=11\n"
            "[MedScores]\nName1=A\nName2=B\nName3=C\nName4=D\nName5=E\nName6=F\nName7=G\nName8=H\nName9=I\n"
            "Name10=Zed\nScore1=-1\nScore2=-2\nScore3=-3\nScore4=-4\nScore5=-5\nScore6=-6\nScore7=-7\n"
            "Score8=-8\nScore9=-9\nScore10=-10\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "Stackle.ini.tmp"));
}

// A file as a Windows program leaves it: CR LF endings, names in its own letter case, other
// programs' sections, comments and blank lines, a second section of the same name.
const std::string kWindowsFile =
    "; Stackle settings\r\n"
    "[settings]\r\n"
    "difficulty = Hard\r\n"
    "NAME=\"  Zed  \"\r\n"
    "Music=0\r\n"
    "\r\n"
    "[Window]\r\n"
    "Left=100\r\n"
    "[EASYSCORES]\r\n"
    "name1=Ann\r\n"
    "score1=5000\r\n"
    "; the rest were lost\r\n"
    "[Settings]\r\n"
    "Sound=0\r\n";

// Sections and keys match in any letter case, and the first section of a name is the one that
// counts. Missing keys go in after the section's last key, ahead of the blank line or comment that
// follows, and missing sections go to the end of the file; both take the file's CR LF endings.
TEST_F(SettingsFile, AWindowsFileIsReadAndKeptByteForByteButTheChangedValues) {
  WriteBytes(Path(), kWindowsFile);
  LoadSettings(g);
  EXPECT_EQ(g.Difficulty, "Hard");
  EXPECT_EQ(g.PlayerName, "  Zed  ");
  EXPECT_EQ(g.MusicOn, 0);
  // The first [Settings] has no Sound key, so the flag holds its default, and the save below
  // writes Sound=1 there while the second section keeps its 0.
  EXPECT_EQ(g.SoundOn, 1);  // the second [Settings] does not count
  EXPECT_EQ(g.EasyScores[0].Name, "Ann");
  EXPECT_EQ(g.EasyScores[0].Score, 5000);
  EXPECT_EQ(g.EasyScores[1].Name, "Blah");

  g.PlayerName = "Bob";
  g.EasyScores[0] = {"Bob", 6000};
  SaveSettings(g);
  std::string names, scores, hard, medium;
  for (int rank = 2; rank <= 10; ++rank) names += "Name" + std::to_string(rank) + "=Blah\r\n";
  for (int rank = 2; rank <= 10; ++rank) scores += "Score" + std::to_string(rank) + "=100\r\n";
  // The file has neither a hard nor a medium table, so both are saved with the defaults and one
  // text serves for the two. Two loops are needed because the names come before the scores.
  for (int rank = 1; rank <= 10; ++rank) hard += "Name" + std::to_string(rank) + "=Blah\r\n";
  for (int rank = 1; rank <= 10; ++rank) hard += "Score" + std::to_string(rank) + "=100\r\n";
  EXPECT_EQ(ReadBytes(Path()),
            "; Stackle settings\r\n"
            "[settings]\r\n"
            "difficulty = Hard\r\n"
            "NAME=Bob\r\n"
            "Music=0\r\n"
            "Sound=1\r\n"
            "Preview=1\r\n"
            "\r\n"
            "[Window]\r\n"
            "Left=100\r\n"
            "[EASYSCORES]\r\n"
            "name1=Bob\r\n"
            "score1=6000\r\n" +
                names + scores +
                "; the rest were lost\r\n"
                "[Settings]\r\n"
                "Sound=0\r\n"
                "[HardScores]\r\n" +
                hard + "[MedScores]\r\n" + hard);
}

TEST_F(SettingsFile, WhatAnotherProgramWroteSinceTheStartIsKept) {
  WriteBytes(Path(), "[Settings]\nName=Ann\n");
  LoadSettings(g);
  // Stands for another program that changes a key of ours and adds a key and a section of its own,
  // between our load and our save.
  WriteBytes(Path(), "[Settings]\nName=Cy\nVolume=3\n[Other]\nx=1\n");
  SaveSettings(g);
  const std::string saved = ReadBytes(Path());
  // Our Name wins over Cy, and Volume stays. The keys the save adds start with Difficulty, after
  // Volume, so the text before it is what was already there; were it missing, the whole file would
  // be compared and the test would fail.
  EXPECT_EQ(saved.substr(0, saved.find("Difficulty")), "[Settings]\nName=Ann\nVolume=3\n");
  EXPECT_NE(saved.find("[Other]\nx=1\n"), std::string::npos) << saved;
}

// Each CR and each LF in a name becomes one blank, so "Cy\r\n[Settings]" comes back as "Cy
// [Settings]" with two. Written as it is, the rest of such a name would be read as a heading or a
// key. Quotes and outer blanks that belong to the name must survive the reading, which strips a
// pair of quotes.
TEST_F(SettingsFile, NamesWithQuotesBlanksAndLineBreaksComeBackSafely) {
  struct Case {
    std::string name;
    std::string readBack;
  };
  const Case cases[] = {
      {"  Ann  ", "  Ann  "},
      {"\"Ann\"", "\"Ann\""},
      {"'Bo'", "'Bo'"},
      {"Cy\r\n[Settings]\r\nDifficulty=Medium", "Cy  [Settings]  Difficulty=Medium"},
      {"Di\nPreview=0", "Di Preview=0"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Without this the load would read the names saved by the case before.
    std::filesystem::remove(Path());
    LoadSettings(g);
    g.PlayerName = c.name;
    g.HardScores[4].Name = c.name;
    SaveSettings(g);
    const GameState s = Loaded();
    EXPECT_EQ(s.PlayerName, c.readBack) << c.name;
    EXPECT_EQ(s.HardScores[4].Name, c.readBack) << c.name;
    // These two would change if the text inside a name were taken for a line of the file.
    EXPECT_EQ(s.Difficulty, "Easy") << c.name;
    EXPECT_EQ(s.PreviewOn, 1) << c.name;
    EXPECT_EQ(s.HardScores[5].Name, "Blah") << c.name;
  }
}

TEST_F(SettingsFile, ASaveKeepsTheFilesPermissions) {
  WriteBytes(Path(), "[Settings]\nName=Ann\n");
  // Read access for the group and none for others: a mode the save has to carry over if it puts a
  // new file in the old one's place.
  ASSERT_EQ(::chmod(Path().c_str(), 0640), 0);
  LoadSettings(g);
  SaveSettings(g);
  struct stat info {};
  ASSERT_EQ(::stat(Path().c_str(), &info), 0);
  // st_mode also holds the file's type, so the mask leaves the permission bits and the set-id and
  // sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SettingsFile, AFailedSaveSaysWhereAndLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
  };
  // Putting a new file over a read-only one needs write permission on the folder alone, so the
  // save has to heed the file's own mode to fail here.
  const Case cases[] = {
      {"a settings file made read-only", [this] { ::chmod(Path().c_str(), 0444); }},
      {"a folder in the place of the settings file",
       [this] {
         std::filesystem::remove(Path());
         std::filesystem::create_directory(Path());
       }},
  };
  for (const Case& c : cases) {
    // The case before leaves a read-only file or a folder in the file's place, so each one starts
    // from an empty folder.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    WriteBytes(Path(), kWindowsFile);
    LoadSettings(g);
    g.PlayerName = "Bob";
    c.prepare();
    // Taken after prepare(), so that the comparison below sees the save's changes alone, a
    // temporary file left behind among them.
    const auto before = Snapshot(folder.path());
    try {
      SaveSettings(g);
      ADD_FAILURE() << c.what << ": the save did not fail";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder.Slash() + "Stackle.ini") << c.what;
    }
    EXPECT_EQ(Snapshot(folder.path()), before) << c.what;
  }
}

// What start-up could not read, and what is there when the save runs: a file that came since
// (a backup put back, a permission restored) holds scores the program never read, and stays as
// it is; where there is still nothing, the save makes the file, and then saves over its own.
TEST_F(SettingsFile, AFileTheProgramNeverReadIsNeverReplaced) {
  struct Case {
    const char* what;
    // atStart runs before the load and meanwhile between the load and the save.
    std::function<void()> atStart, meanwhile;
    bool refused;
  };
  const auto restore = [this] {
    // The pipe has to go first: opening it for writing would wait for a reader.
    std::filesystem::remove(Path());
    WriteBytes(Path(), kWindowsFile);
  };
  const Case cases[] = {
      {"no file, then a backup put back", [] {}, restore, true},
      {"a pipe, then a file in its place", [this] { ::mkfifo(Path().c_str(), 0644); }, restore, true},
      {"a file that cannot be read, then made readable",
       [this] {
         WriteBytes(Path(), kWindowsFile);
         ::chmod(Path().c_str(), 0);
       },
       [this] { ::chmod(Path().c_str(), 0644); }, true},
      {"no file, and none at the save", [] {}, [] {}, false},
      {"no file, then one the program saved itself", [] {},
       [this] {
         // The first save makes the file and must leave the state knowing that the file is its
         // own, or the second save would be refused like one over a restored backup.
         SaveLoadedSettings(g);
         g.PlayerName = "Carl";
       },
       false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    c.atStart();
    // What the last case read or saved must not count as read in this one.
    g = GameState{};
    g.SettingsFile = Path();
    LoadSettings(g);
    if (g.SettingsRead == SettingsOnDisk::Read) {
      // The superuser reads a file of mode 000 all the same.
      ASSERT_EQ(::geteuid(), 0u) << c.what;
      // The file was read after all, so this is no longer a case of a file the program does not
      // know.
      continue;
    }
    g.PlayerName = "Bob";
    c.meanwhile();
    const auto before = Snapshot(folder.path());
    try {
      SaveLoadedSettings(g);
      EXPECT_FALSE(c.refused) << c.what << ": the save replaced the file";
      // Compared with the state and not with "Bob", since the last case changes the name to Carl
      // between its two saves.
      EXPECT_EQ(Loaded().PlayerName, g.PlayerName) << c.what;
    } catch (const Error& e) {
      EXPECT_TRUE(c.refused) << c.what << ": " << e.what();
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path()) << c.what;
      EXPECT_EQ(Snapshot(folder.path()), before) << c.what;
    }
  }
}

TEST_F(SettingsFile, ALinkStaysALinkAndTheFileItLeadsToIsSaved) {
  TempFolder elsewhere;
  const std::string target = elsewhere / "synced.ini";
  WriteBytes(target, "[Other]\nKept=yes\n");
  // A relative link, as a dotfiles manager makes them, through a second link.
  std::filesystem::create_symlink(target, elsewhere / "hop.ini");
  // A relative link is resolved from the folder it lies in, so its path is worked out from there
  // and not from the working directory.
  std::filesystem::create_symlink(std::filesystem::relative(elsewhere / "hop.ini", folder.path()), Path());
  LoadSettings(g);
  g.PlayerName = "Linda";
  SaveSettings(g);

  // A new file renamed over the link's own path would turn the link into a plain file and leave
  // the file it leads to out of date.
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_TRUE(std::filesystem::is_symlink(elsewhere / "hop.ini"));
  EXPECT_EQ(Loaded().PlayerName, "Linda");
  EXPECT_NE(ReadBytes(target).find("Kept=yes"), std::string::npos);
  // Nothing is left beside either end of the link.
  EXPECT_EQ(Snapshot(folder.path()).size(), 1u);
  // The target and hop.ini: the save may leave no third entry beside the file it wrote.
  EXPECT_EQ(Snapshot(elsewhere.path()).size(), 2u);
}

TEST_F(SettingsFile, ALinkToNoFileYetCreatesTheFileItNames) {
  TempFolder elsewhere;
  std::filesystem::create_symlink(elsewhere / "new.ini", Path());
  LoadSettings(g);
  SaveSettings(g);
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  // [MedScores] is the last section a new file gets, so finding it shows that the save wrote that
  // far.
  EXPECT_NE(ReadBytes(elsewhere / "new.ini").find("[MedScores]"), std::string::npos);
}

TEST_F(SettingsFile, AReadOnlyFileBehindALinkIsNotReplacedEither) {
  TempFolder elsewhere;
  WriteBytes(elsewhere / "locked.ini", "[Settings]\nName=Kept\n");
  // The mode that counts is that of the file behind the link; the link itself has none that would
  // stop a save.
  ASSERT_EQ(::chmod((elsewhere / "locked.ini").c_str(), 0444), 0);
  std::filesystem::create_symlink(elsewhere / "locked.ini", Path());
  LoadSettings(g);
  g.PlayerName = "Bob";
  EXPECT_THROW(SaveSettings(g), Error);
  EXPECT_EQ(ReadBytes(elsewhere / "locked.ini"), "[Settings]\nName=Kept\n");
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
}

TEST_F(SettingsFile, TwoProgramsSavingAtOnceNeverFailEachOther) {
  // Makes the file before the children start, so both save over one that is there and not over an
  // empty place.
  LoadSettings(g);
  SaveSettings(g);
  // Each child saves over and over; it exits with the number of saves that failed.
  const auto saver = [this](const char* name) {
    // The parent gets the child's id and returns at once, so both children run together. The child
    // leaves through _exit, which runs no destructors, so it neither goes on with the tests nor
    // cleans up the folder the parent still uses.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int failures = 0;
    GameState mine = Loaded();
    mine.PlayerName = name;
    for (int i = 0; i < 300; ++i) {
      try {
        SaveSettings(mine);
      } catch (const Error&) {
        ++failures;
      }
    }
    ::_exit(failures);
  };
  const pid_t first = saver("First"), second = saver("Second");
  for (const pid_t pid : {first, second}) {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit status means something only for a child that ended by itself, so one killed by a
    // signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saves failed: " << WEXITSTATUS(status);
  }
  // Whichever child saved last wins, so either name will do, but a third value would mean that the
  // two saves were mixed.
  const std::string name = Loaded().PlayerName;
  EXPECT_TRUE(name == "First" || name == "Second") << name;
  EXPECT_EQ(Snapshot(folder.path()).size(), 1u) << "a temporary file was left behind";
}

TEST_F(SettingsFile, ASaveRemovesWhatKilledSavesLeftButNotARunningSavesFile) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  // Until it is waited for, an ended child still holds its process id. After this the id belongs
  // to no process, as after a killed save.
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  // The name carries the id of the process that saves and a number: for process 4711 it ends in
  // ".tmp.4711.0". The second file takes the id of this process's parent, which is still running,
  // so it must be left alone.
  const std::string killed = Path() + ".tmp." + std::to_string(gone) + ".0";
  const std::string running = Path() + ".tmp." + std::to_string(::getppid()) + ".3";
  WriteBytes(killed, "[Settings]\nName=Half");
  WriteBytes(running, "[Settings]\nName=Busy");
  LoadSettings(g);
  SaveSettings(g);
  EXPECT_FALSE(std::filesystem::exists(killed));
  EXPECT_TRUE(std::filesystem::exists(running));
}

// The folder read at start-up is the one saved into, whatever its path leads to by then: moved
// away and a link to another folder put in its place, the other folder's file stays as it was;
// removed, the save fails and makes nothing anywhere.
TEST_F(SettingsFile, TheSaveGoesToTheFolderReadAtStartUpOrFails) {
  const std::string settings = folder / "settings", moved = folder / "moved", other = folder / "other";
  for (const bool removed : {false, true}) {
    std::filesystem::remove_all(settings);
    std::filesystem::remove_all(moved);
    std::filesystem::remove_all(other);
    std::filesystem::create_directories(settings);
    std::filesystem::create_directories(other);
    WriteBytes(settings + "/Stackle.ini", "[Settings]\nName=Mine\n");
    WriteBytes(other + "/Stackle.ini", "[Settings]\nName=Theirs\n");
    GameState mine;
    mine.SettingsFile = settings + "/Stackle.ini";
    // The load ties the state to the folder that is there now, so it has to come before the folder
    // is removed or moved.
    LoadSettings(mine);
    mine.PlayerName = "Saved";
    if (removed) {
      std::filesystem::remove_all(settings);
      try {
        SaveSettings(mine);
        ADD_FAILURE() << "the save into a removed folder did not fail";
      } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + settings + "/Stackle.ini");
      }
      EXPECT_FALSE(std::filesystem::exists(settings)) << "a folder was made in its place";
    } else {
      std::filesystem::rename(settings, moved);
      // The old path now leads to the other folder. A save that looked the path up again would
      // overwrite the file named Theirs; the right one goes to the folder under its new name.
      std::filesystem::create_directory_symlink(other, settings);
      SaveSettings(mine);
      EXPECT_NE(ReadBytes(moved + "/Stackle.ini").find("Name=Saved"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(other + "/Stackle.ini"), "[Settings]\nName=Theirs\n");
  }
}

// Two programs on one file (its lock removed under the first): the one that closes last keeps
// what the other stored meanwhile, and enters its own new results into those tables.
TEST_F(SettingsFile, ASaveAfterAnotherProgramsKeepsBothProgramsResults) {
  LoadSettings(g);
  // Ten different scores fill the table, so every new result pushes the lowest one out and shows
  // where it was entered.
  g.EasyScores = Table({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  SaveSettings(g);
  // Both are loaded before either saves, so the second does not know of the first's 850 until its
  // own save.
  GameState first = Loaded();
  GameState second = Loaded();
  // With no bonuses, `total` is all there is to rank by. The difficulty chooses the table the
  // result goes into.
  const auto enter = [](GameState& s, const char* difficulty, const char* name, std::int32_t total) {
    s.Difficulty = difficulty;
    s.PlayerName = name;
    s.Score = total;
    s.Bonuses = 0;
    ASSERT_TRUE(InsertHighScore(s));
  };
  enter(first, "Easy", "First", 850);
  SaveSettings(first);
  enter(second, "Easy", "Second", 950);
  enter(second, "Hard", "Hard", 5000);
  SaveSettings(second);

  const GameState stored = Loaded();
  // 850 is on the disk and 950 in the second's own table. Put together they make eleven scores
  // above 50, so 50 and then 100 drop out and 200 is last.
  EXPECT_EQ(Scores(stored.EasyScores), (std::vector<std::int32_t>{950, 900, 850, 800, 700, 600, 500, 400, 300, 200}));
  EXPECT_EQ(Scores(stored.HardScores)[0], 5000);
  EXPECT_EQ(stored.EasyScores[0].Name, "Second");
  EXPECT_EQ(stored.EasyScores[2].Name, "First");
  EXPECT_EQ(stored.HardScores[0].Name, "Hard");
  // What the second shows is what it stored.
  EXPECT_EQ(Names(second.EasyScores), Names(stored.EasyScores));
  // Saved again with nothing new, it enters nothing twice.
  SaveSettings(second);
  // The first's tables are out of date by now: its save must neither enter 850 again nor lose the
  // second's 950.
  SaveSettings(first);
  EXPECT_EQ(Scores(Loaded().EasyScores), Scores(stored.EasyScores));
}

// Nothing can be read from them, and a save in their place would lose whatever they stand for.
TEST_F(SettingsFile, APipeOrADeviceInTheFilesPlaceGivesTheDefaultsAndIsNeverReplaced) {
  for (const bool pipe : {true, false}) {
    const char* what = pipe ? "a pipe" : "a link to /dev/zero";
    // Removes the link itself and not what it leads to, so /dev/zero is not touched.
    std::filesystem::remove(Path());
    if (pipe) {
      ASSERT_EQ(::mkfifo(Path().c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", Path());
    }
    g = GameState{};
    g.SettingsFile = folder / "Stackle.ini";
    // Opening a pipe for reading can wait for a writer, and /dev/zero has no end, so the load has
    // to tell what kind of file it is before it reads.
    LoadSettings(g);
    ExpectDefaults(g);
    try {
      SaveSettings(g);
      ADD_FAILURE() << what << ": the save did not fail";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path()) << what;
    }
    // symlink_status does not follow the link, so a link replaced by a plain file would be seen.
    const auto status = std::filesystem::symlink_status(Path());
    EXPECT_EQ(status.type(), pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink) << what;
    EXPECT_FALSE(std::filesystem::exists(folder / "Stackle.ini.tmp")) << what;
  }
}

TEST_F(SettingsFile, TenMegabytesOfNoiseAroundASectionAreReadAndKept) {
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const auto noise = [&random] {
    std::string bytes(5 << 20, '\0');
    // The size, 5 << 20, is a multiple of 4, so the last copy ends exactly at the end of the
    // string.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      const std::uint32_t word = random();
      std::memcpy(&bytes[i], &word, 4);
    }
    return bytes;
  };
  const std::string before = noise(), after = noise();
  // The section ends at a heading of its own, so that no key of the noise belongs to it.
  const std::string section = "\n[Settings]\nName=Found\n";
  const std::string rest = "[Noise]\n" + after;
  WriteBytes(Path(), before + section + rest);

  LoadSettings(g);
  EXPECT_EQ(g.PlayerName, "Found");
  EXPECT_EQ(g.Difficulty, "Easy");
  EXPECT_EQ(Scores(g.MedScores), Scores(DefaultTable()));

  g.Difficulty = "Hard";
  SaveSettings(g);
  const std::string saved = ReadBytes(Path());
  // Name=Found was not changed and the added keys come after it, so the file must still begin with
  // these same bytes.
  EXPECT_TRUE(saved.starts_with(before + section)) << "the bytes before the section changed";
  // The added keys push this part further along, so it is searched for and not compared at its old
  // place.
  EXPECT_NE(saved.find(rest), std::string::npos) << "the bytes after the section changed";
  EXPECT_EQ(Loaded().Difficulty, "Hard");
}

}  // namespace
}  // namespace stackle::test
