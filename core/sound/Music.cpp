// SPDX-License-Identifier: MIT
// The background music: starting and stopping it, playing it again each time it ends, and the
// Music command of the Options menu.
#include "sound/Music.h"

namespace stackle {

void StartMusic(const GameState& g, const AudioSeam& a) {
  a.MidiPlayer.SetFileName(g.MusicFile);
  a.MidiPlayer.Open();
  a.MidiPlayer.Play();
}

void StopMusic(const AudioSeam& a) { a.MidiPlayer.Close(); }

void MidiPlayerNotify(const AudioSeam& a, NotifyValue value) {
  // The position stands at the end, so this play starts from the beginning. A stopped or replaced
  // play starts nothing, which is what lets the Music command silence the piece for good.
  if (value == NotifyValue::Successful) a.MidiPlayer.Play();
}

void mnuMusicClick(GameState& g, const Seam& s, const AudioSeam& a) {
  if (g.MusicOn == 1) {
    g.MusicOn = 0;
    s.Menu.SetChecked(MenuItem::mnuMusic, false);
    StopMusic(a);
  } else {
    g.MusicOn = 1;
    s.Menu.SetChecked(MenuItem::mnuMusic, true);
    StartMusic(g, a);
  }
}

}  // namespace stackle
