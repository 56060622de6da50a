// SPDX-License-Identifier: MIT
// The background music: starting and stopping it, and playing it again each time it ends.
#include "audio/Music.h"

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

}  // namespace stackle
