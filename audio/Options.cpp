// SPDX-License-Identifier: MIT
// The Sound and Music commands of the Options menu.
#include "audio/Options.h"

#include "audio/Effects.h"
#include "audio/Images.h"
#include "audio/Music.h"

namespace stackle {

void mnuSoundClick(GameState& g, const Seam& s, const AudioSeam& a) {
  if (g.SoundOn == 1) {
    g.SoundOn = 0;
    s.Menu.SetChecked(MenuItem::mnuSound, false);
    ReleaseSoundImages(a);
  } else {
    // The option and its mark are set first: a file that fails to load leaves sound on.
    g.SoundOn = 1;
    s.Menu.SetChecked(MenuItem::mnuSound, true);
    LoadSoundImages(g, a);
    PlayEffect(g, s, Effect::ThemeSound);
  }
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
