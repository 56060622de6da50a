// SPDX-License-Identifier: MIT
// What the game's rules ask of the platform: small interfaces that the shell implements on Qt and
// SDL, and that the tests implement with recording fakes.
#pragma once

#include <cstdint>
#include <string>

#include "game/GameState.h"
#include "game/Timer.h"

namespace stackle {

// The pit surface: 160 x 321 pixels. Copies are clipped to it.
class PitSurface {
 public:
  virtual ~PitSurface() = default;
  // Copies the top-left 16 x 16 pixels of the bitmap to pixel (x, y).
  virtual void CopyCell(CellBitmap bitmap, int x, int y) = 0;
  // Inverts the colours of the 16 x 16 pixels at (x, y).
  virtual void InvertCell(int x, int y) = 0;
  // Repaints the surface at once, which fills it with black.
  virtual void Repaint() = 0;
};

// The next-piece surface, 21 x 41 pixels.
class PreviewSurface {
 public:
  virtual ~PreviewSurface() = default;
  // Draws preview picture `index` (0 to 6, one per shape in shape order) over the whole surface.
  virtual void DrawPicture(int index) = 0;
};

class Panel {
 public:
  virtual ~Panel() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
};

// The three panels of the status bar, numbered 0 to 2 from the left.
class StatusTexts {
 public:
  virtual ~StatusTexts() = default;
  virtual void SetText(int panel, const std::string& text) = 0;
};

enum class MenuItem {
  NewGame1,
  Pause1,
  StopGame1,
  HighScores1,
  Exit1,
  mnuDifficulty,
  Easy,
  Medium,
  Hard,
  PiecePreview,
  mnuSound,
  mnuMusic,
  About1,
  HowtoPlay1,
};

class Menus {
 public:
  virtual ~Menus() = default;
  virtual void SetEnabled(MenuItem item, bool enabled) = 0;
  virtual void SetChecked(MenuItem item, bool checked) = 0;
};

class MainWindow {
 public:
  virtual ~MainWindow() = default;
  // While input is disabled the window takes no keyboard, mouse or menu input.
  virtual void SetInputEnabled(bool enabled) = 0;
  // Repaints the whole window at once, which runs its paint handler.
  virtual void Repaint() = 0;
  // Draws the backdrop bitmap at (0, 0) of the client area, at its own size.
  virtual void DrawBackdrop() = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows the game summary without waiting for it.
  virtual void ShowSummary() = 0;
};

// The program's dialogs, created once and shown without a modal loop.
enum class FormId { AboutBox, Summery, HighScores };

class Forms {
 public:
  virtual ~Forms() = default;
  // Shows the form and brings it to the front; its show handler runs only when it was hidden.
  virtual void Show(FormId form) = 0;
  virtual void Hide(FormId form) = 0;
  // Opens the help window on the contents page of the help file.
  virtual void ShowHelpContents(const std::string& helpFile) = 0;
};

// What start-up asks of the program as a whole.
class Application {
 public:
  virtual ~Application() = default;
  // From now on, the program losing and regaining the focus runs the pause handlers.
  virtual void BindFocusEvents() = 0;
  // The full path of the running program file.
  virtual std::string ProgramFile() = 0;
};

// The bitmaps the pit and the window are drawn with, read from their files. A file that cannot be
// read raises Error "Cannot open file %s"; one that is no valid bitmap, "Bitmap image is not valid".
class BitmapFiles {
 public:
  virtual ~BitmapFiles() = default;
  virtual void LoadCell(CellBitmap bitmap, const std::string& path) = 0;
  virtual void CreatePreviewBitmap() = 0;
  virtual void LoadBackdrop(const std::string& path) = 0;
};

enum class Effect { LinesSound, ThemeSound, LevelSound, DropSound };

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts playing the effect's sound image and returns at once; a new effect cuts the one in
  // progress. An image that cannot be played gives silence.
  virtual void Play(Effect effect) = 0;
};

class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Runs the handlers of every pending event (timer ticks, paints, key presses) to completion.
  virtual void ProcessMessages() = 0;
};

class TickCounter {
 public:
  virtual ~TickCounter() = default;
  // Milliseconds from a monotonic clock, wrapping at 32 bits.
  virtual std::uint32_t Ticks() = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void SeedFromTimeOfDay() = 0;
  // A uniform whole number from 0 to range - 1.
  virtual int Next(int range) = 0;
};

// Everything the handlers reach, named as on the main window.
struct Seam {
  Timer& Timer1;
  Timer& LevelTimer;
  PitSurface& PaintBox1;
  PreviewSurface& preview;
  Panel& GameOverPanel;
  Panel& PausePanel;
  Panel& previewpanel;
  StatusTexts& StatusBar;
  Menus& Menu;
  MainWindow& Window;
  Dialogs& Dialog;
  SoundOutput& Sound;
  MessagePump& Messages;
  TickCounter& Clock;
  RandomSource& Random;
};

}  // namespace stackle
