// SPDX-License-Identifier: MIT
// What creating and closing the main window do: prepare everything for the run, save at the end.
#pragma once

#include <array>

#include "game/GameState.h"
#include "game/Seam.h"
#include "sound/AudioSeam.h"

namespace stackle {

// The music's file in the program folder: start-up names it, and the program loads it ahead.
inline constexpr const char* kMusicFileName = "stackle.mid";
// The effects' files in the program folder, in the order of GameState::SoundFiles.
inline constexpr std::array<const char*, 4> kSoundFileNames = {"lines.wav", "stackle.wav", "level.wav", "drop.wav"};

// Runs the start-up steps in order. An error ends it at its step, leaving the later steps undone;
// the caller reports it and carries on with the window as it is.
void FormCreate(GameState& g, const Seam& s, Application& app, BitmapFiles& bitmaps, const AudioSeam& audio);
// Saves the settings, and nothing else: a game still running is not scored. A failed save raises
// its error.
void FormClose(GameState& g);

}  // namespace stackle
