// SPDX-License-Identifier: MIT
// What the main window's start-up does for sound and music: the device checks, then loading the
// effects and starting the music as the options say.
#pragma once

#include "game/GameState.h"
#include "game/Seam.h"
#include "sound/AudioSeam.h"

namespace stackle {

// Runs after the settings are read. A machine without a wave (MIDI) output device gets SoundOn
// (MusicOn) 0 and the option's item disabled for the run, while the value read is kept for the
// file. Errors from loading an image or opening the music end it at that step.
void StartSoundAndMusic(GameState& g, const Seam& s, const AudioSeam& a);

// The device checks corrected once the player is there, when it found no device of a kind that
// start-up was told of: the option goes off and its item is unchecked and disabled for the run, as
// the check would have left them, and what it had started is released or closed. No message: the
// check gives none either. A count above 0 changes nothing.
void CorrectDeviceChecks(GameState& g, const Seam& s, const AudioSeam& a, int waveDevices, int midiDevices);

}  // namespace stackle
