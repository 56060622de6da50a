// SPDX-License-Identifier: MIT
// What the main window's start-up does for sound and music.
#include "audio/AudioStartup.h"

#include "audio/Music.h"
#include "audio/Sound.h"

namespace stackle {

void StartSoundAndMusic(GameState& g, const Seam& s, const AudioSeam& a) {
  if (a.Devices.WaveOutputDevices() == 0) {
    g.SoundOn = 0;
    s.Menu.SetEnabled(MenuItem::mnuSound, false);
  }
  if (a.Devices.MidiOutputDevices() == 0) {
    g.MusicOn = 0;
    s.Menu.SetEnabled(MenuItem::mnuMusic, false);
  }
  if (g.SoundOn == 1) {
    s.Menu.SetChecked(MenuItem::mnuSound, true);
    LoadSoundImages(g, a);
  }
  if (g.MusicOn == 1) {
    s.Menu.SetChecked(MenuItem::mnuMusic, true);
    StartMusic(g, a);
  }
}

void CorrectDeviceChecks(GameState& g, const Seam& s, const AudioSeam& a, int waveDevices, int midiDevices) {
  if (waveDevices == 0) {
    if (g.SoundOn == 1) ReleaseSoundImages(a);
    g.SoundOn = 0;
    s.Menu.SetChecked(MenuItem::mnuSound, false);
    s.Menu.SetEnabled(MenuItem::mnuSound, false);
  }
  if (midiDevices == 0) {
    if (g.MusicOn == 1) StopMusic(a);
    g.MusicOn = 0;
    s.Menu.SetChecked(MenuItem::mnuMusic, false);
    s.Menu.SetEnabled(MenuItem::mnuMusic, false);
  }
}

}  // namespace stackle
