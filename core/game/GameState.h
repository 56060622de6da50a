// SPDX-License-Identifier: MIT
// The one set of variables that every handler of the game shares.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/FileStamp.h"

namespace stackle {

inline constexpr int kColumns = 10;
inline constexpr int kRows = 20;
inline constexpr int CellSize = 16;

// A grid of the pit, indexed [column 1..10][row 1..20] with row 1 at the top. It carries a spare
// cell on every side, always 0, so that a neighbour test next to a wall reads an empty cell
// instead of memory outside the grid.
using Grid = std::array<std::array<std::uint8_t, kRows + 2>, kColumns + 2>;

// The bitmaps a cell of the pit can be drawn with. None stands for "no bitmap chosen yet".
enum class CellBitmap : std::uint8_t { None, Blank, Pit, Piece1, Piece2, Piece3, Piece4 };

// What the program knows of the settings file on the disk, which says what a save may replace.
enum class SettingsOnDisk : std::uint8_t {
  NotLoaded,  // start-up stopped before reading it: the state holds no settings to save
  Read,       // what the file held was read at start-up, or written by this program since
  NoneRead,   // start-up found no file it could read, and the defaults stand in for it
};

struct HighScoreEntry {
  std::string Name;
  std::int32_t Score = 0;
};

// Ten results, rank 1 (index 0) the best.
using HighScoreTable = std::array<HighScoreEntry, 10>;

struct GameState {
  Grid FallingCells{};
  Grid SettledCells{};

  std::uint8_t SpawnPending = 0;
  std::uint8_t GameOver = 0;
  std::uint8_t PieceShape = 0;
  std::uint8_t NextShape = 0;
  std::uint8_t PieceTurn = 0;
  std::uint8_t PieceColour = 0;
  std::uint8_t CanFall = 0;
  std::int32_t ScanColumn = 0;
  std::int32_t ScanRow = 0;
  std::int32_t ScanCount = 0;
  std::uint8_t Level = 0;
  std::int32_t Score = 0;
  std::uint8_t Bonuses = 0;
  std::string Difficulty;
  std::string PlayerName;
  HighScoreTable EasyScores{};
  HighScoreTable MedScores{};
  HighScoreTable HardScores{};
  std::uint8_t Paused = 0;
  std::uint32_t LastStepTick = 0;
  std::uint8_t StepTickStale = 0;
  std::uint8_t MusicOn = 0;
  std::uint8_t SoundOn = 0;
  std::uint8_t PreviewOn = 0;
  // What the settings file gave. Until it is read the settings and the tables are empty, and
  // saving them at close would wipe the ones the player has stored.
  SettingsOnDisk SettingsRead = SettingsOnDisk::NotLoaded;
  // The settings file as this program last read or wrote it, and the three tables it held then
  // (Easy, Medium, Hard): a save that finds another file there, or this one changed, enters this
  // program's new results into the tables another program wrote rather than writing over them.
  std::optional<FileStamp> SettingsStamp;
  std::array<HighScoreTable, 3> TablesAsStored{};
  // The settings file's folder, opened when the file is first read: saves go there even when its
  // path has come to lead elsewhere. A descriptor, closed with the last copy of the state.
  std::shared_ptr<const int> SettingsFolder;
  // The Sound and Music values the file gave, kept while start-up found no device for the option:
  // it is off and disabled for this run only, and the file keeps the player's choice for the next.
  std::optional<std::uint8_t> KeptSoundOn;
  std::optional<std::uint8_t> KeptMusicOn;

  // The piece bitmap the falling cells were last drawn with.
  CellBitmap CurrentPieceBitmap = CellBitmap::None;

  // Where the program's files are: the folder of the program file, or in a shared install the
  // folder it keeps them in (`FoldersOf`), with its final "/"; and the full paths start-up makes
  // from it.
  std::string ProgramFolder;
  std::string SettingsFile;  // "Stackle.ini", read at start-up and written at close
  std::string HelpFile;
  std::string MusicFile;
  std::array<std::string, 4> SoundFiles;  // lines, theme, level, drop
};

// Operations on the two grids.
void ClearSettledCells(GameState& g);
void ClearFallingCells(GameState& g);

}  // namespace stackle
