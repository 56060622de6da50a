// SPDX-License-Identifier: MIT
// What the main window's start-up does for sound and music: the device checks, then loading the
// effects and starting the music as the options say.
#pragma once

#include "audio/AudioSeam.h"
#include "game/GameState.h"
#include "game/Seam.h"

namespace stackle {

// Runs after the settings are read. A machine without a wave (MIDI) output device gets SoundOn
// (MusicOn) 0 and the option's item disabled for the run, while the value read is kept for the
// file. Errors from loading an image or opening the music end it at that step.
void StartSoundAndMusic(GameState& g, const Seam& s, const AudioSeam& a);

}  // namespace stackle
