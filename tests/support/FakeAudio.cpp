// SPDX-License-Identifier: MIT
// Recording stand-ins for the effects' images, the MIDI player and the device counts.
#include "tests/support/FakeAudio.h"

#include <stdlib.h>

#include <fstream>

#include "system/Error.h"
#include "window/Startup.h"

namespace stackle::test {

// Image and player calls append lines to the log they were given, so a test can compare their
// order with marks other fakes write there. The world's constructor fills a new temporary folder
// with small text files and points the game state at them; its destructor deletes the folder.
void FakeImages::Load(Effect effect, std::vector<std::uint8_t> image) {
  held[effect] = std::string(image.begin(), image.end());
  log_.push_back(std::string("Load ") + Name(effect));
}

void FakeImages::ReleaseAll() {
  held.clear();
  log_.push_back("Release images");
}

void FakePlayer::SetFileName(const std::string& path) { log_.push_back("Music file " + path); }

void FakePlayer::Open() {
  // Thrown before the log line, so a refused opening leaves no "Music open".
  if (!openError.empty()) throw Error(openError);
  log_.push_back("Music open");
}

void FakePlayer::Play() { log_.push_back("Music play"); }

void FakePlayer::Close() { log_.push_back("Music close"); }

AudioWorld::AudioWorld() {
  std::string name = (std::filesystem::temp_directory_path() / "stackle-audio-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's own buffer.
  folder = mkdtemp(name.data());
  for (const char* file : {"lines.wav", "stackle.wav", "level.wav", "drop.wav", "stackle.mid"}) {
    std::ofstream(folder / file, std::ios::binary) << "image of " << file;
  }
  h.g.ProgramFolder = folder.string() + "/";
  h.g.MusicFile = h.g.ProgramFolder + "stackle.mid";
  for (std::size_t i = 0; i < h.g.SoundFiles.size(); ++i) h.g.SoundFiles[i] = h.g.ProgramFolder + kSoundFileNames[i];
}

AudioWorld::~AudioWorld() { std::filesystem::remove_all(folder); }

}  // namespace stackle::test
