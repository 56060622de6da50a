// SPDX-License-Identifier: MIT
// The music file read and checked as the MIDI player's open does.
#include "sound/MidiFile.h"

#include <utility>

#include "sound/MidiLength.h"
#include "system/Error.h"
#include "system/RegularFile.h"

namespace stackle {

MidiFile ReadMidiFile(const std::string& path) {
  // The file is read here and handed to the mixer from memory: opened by the mixer itself, a pipe
  // would keep it waiting for ever and a link to a device would be read until memory ran out. What
  // cannot be read gives the text the mixer gives for a file it cannot open.
  RegularFile file = ReadRegularFile(path, kAssetFileLimit);
  if (file.error != 0) throw Error(Format("Couldn't open '%s'", path));
  // The mixer would take any file it is told is MIDI and then "play" it in no time, over and over:
  // a sequencer opens standard MIDI files only. SDL makes no stream of no bytes either.
  const auto seconds = MidiLengthSeconds(file.bytes);
  if (file.bytes.empty() || !seconds) throw Error(Format("%s is not a standard MIDI file", path));
  return {std::move(file.bytes), *seconds};
}

}  // namespace stackle
