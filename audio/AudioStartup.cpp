// SPDX-License-Identifier: MIT
// What the main window's start-up does for sound and music.
#include "audio/AudioStartup.h"

#include "audio/Music.h"
#include "audio/Sound.h"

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

}  // namespace stackle
