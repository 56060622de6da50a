// SPDX-License-Identifier: MIT
// What the main window's start-up does for sound and music.
#include "sound/AudioStartup.h"

#include "sound/Music.h"
#include "sound/Sound.h"

namespace stackle {

void StartSoundAndMusic(GameState& g, const Seam& s, const AudioSeam& a) {
  // Without a device the option is off for this run alone: a session started before the sound
  // server, or with the headset unplugged, must not turn the player's sound off for good.
  if (a.Devices.WaveOutputDevices() == 0) {
    g.KeptSoundOn = g.SoundOn;
    g.SoundOn = 0;
    s.Menu.SetEnabled(MenuItem::mnuSound, false);
  }
  if (a.Devices.MidiOutputDevices() == 0) {
    g.KeptMusicOn = g.MusicOn;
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
  // As at start-up, a device found missing only later turns the option off for this run alone.
  if (waveDevices == 0) {
    if (g.SoundOn == 1) ReleaseSoundImages(a);
    if (!g.KeptSoundOn) g.KeptSoundOn = g.SoundOn;
    g.SoundOn = 0;
    s.Menu.SetChecked(MenuItem::mnuSound, false);
    s.Menu.SetEnabled(MenuItem::mnuSound, false);
  }
  if (midiDevices == 0) {
    if (g.MusicOn == 1) StopMusic(a);
    if (!g.KeptMusicOn) g.KeptMusicOn = g.MusicOn;
    g.MusicOn = 0;
    s.Menu.SetChecked(MenuItem::mnuMusic, false);
    s.Menu.SetEnabled(MenuItem::mnuMusic, false);
  }
}

}  // namespace stackle
