// SPDX-License-Identifier: MIT
// The background tune: 32 bars in A minor at 128 beats a minute, one minute long, looping.
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/MidiWriter.h"

namespace assetgen {
namespace {

constexpr int kQuarter = 480;
constexpr std::uint32_t kEighth = kQuarter / 2;
constexpr std::uint32_t kBar = 4 * kQuarter;

// General MIDI programs (counted from 0) and channels (9 is the drum kit).
constexpr int kLeadSquare = 80, kWarmPad = 89, kFingerBass = 33;
constexpr int kMelodyChannel = 0, kPadChannel = 1, kBassChannel = 2, kDrumChannel = 9;
constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49, kLowTom = 45, kMidTom = 47,
              kHighTom = 50;

int key(const std::string& name) {
  static const std::map<char, int> step{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  int k = step.at(name.at(0));
  std::size_t i = 1;
  if (name.at(i) == '#') {
    ++k;
    ++i;
  }
  return k + 12 * (std::stoi(name.substr(i)) + 1);
}

struct Chord {
  int bassRoot;            // the bass note of the chord
  std::vector<int> voice;  // the pad's voicing
};

const std::map<std::string, Chord> kChords{
    {"Am", {45, {57, 60, 64}}}, {"F", {41, {57, 60, 65}}}, {"C", {48, {55, 60, 64}}},
    {"G", {43, {55, 59, 62}}},  {"E", {40, {56, 59, 64}}}, {"Dm", {38, {57, 62, 65}}},
};

struct Section {
  std::vector<std::string> chords;  // one per bar
  std::vector<std::string> melody;  // one bar each: "note:eighths" or "R:eighths"
};

const std::vector<std::string> kOpening{"E5:2 A5:1 G5:1 E5:2 C5:2",      "D5:1 C5:1 A4:2 C5:2 F5:2",
                                        "E5:3 D5:1 C5:2 G4:2",           "B4:2 D5:2 G5:3 R:1",
                                        "E5:2 A5:1 B5:1 C6:2 B5:1 A5:1", "G5:2 F5:1 E5:1 F5:2 A5:2"};

Section themeA() {
  Section s{{"Am", "F", "C", "G", "Am", "F", "E", "E"}, kOpening};
  s.melody.push_back("G#5:3 F5:1 E5:2 D5:2");
  s.melody.push_back("B4:2 D5:1 C5:1 B4:4");  // left open on the dominant, to lead back in
  return s;
}

Section themeAClosed() {
  Section s{{"Am", "F", "C", "G", "Am", "F", "E", "Am"}, kOpening};
  s.melody.push_back("G#5:2 B5:2 D6:2 B5:2");
  s.melody.push_back("A5:6 R:2");
  return s;
}

Section bridge() {
  return {
      {"Dm", "G", "C", "Am", "Dm", "E", "Am", "E"},
      {"F5:2 A5:2 D6:3 C6:1", "B5:2 G5:2 D5:2 G5:2", "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2", "A5:3 E5:1 C5:2 E5:2",
       "D5:1 E5:1 F5:2 A5:2 F5:2", "E5:1 F5:1 G#5:2 B5:2 G#5:2", "A5:2 C6:2 B5:1 A5:1 E5:2", "G#5:3 A5:1 B5:2 R:2"}};
}

void melodyBar(MidiTrack& t, std::uint32_t barStart, const std::string& bar, int velocity) {
  std::istringstream in(bar);
  std::string token;
  std::uint32_t at = barStart;
  while (in >> token) {
    const auto colon = token.find(':');
    const std::uint32_t length = std::uint32_t(std::stoi(token.substr(colon + 1))) * kEighth;
    const std::string name = token.substr(0, colon);
    // Slightly detached notes; the first of the bar a little stronger.
    if (name != "R") t.note(at, length - 24, kMelodyChannel, key(name), at == barStart ? velocity + 8 : velocity);
    at += length;
  }
  if (at != barStart + kBar) throw std::logic_error("melody bar does not fill the bar: " + bar);
}

void bassBar(MidiTrack& t, std::uint32_t barStart, int root) {
  const int offsets[8] = {0, 0, 12, 0, 7, 0, 12, 7};
  for (int i = 0; i < 8; ++i)
    t.note(barStart + std::uint32_t(i) * kEighth, kEighth - 30, kBassChannel, root + offsets[i], i % 4 == 0 ? 104 : 84);
}

// A plain rock beat, with an open hi-hat to lift the end of a half phrase; a fill takes over the
// last two beats of a phrase with a run of sixteenths down the toms.
void drumBar(MidiTrack& t, std::uint32_t barStart, bool crash, bool openHat, bool fill) {
  constexpr std::uint32_t kSixteenth = kEighth / 2;
  if (crash) t.note(barStart, kEighth, kDrumChannel, kCrash, 100);
  for (int i = 0; i < (fill ? 4 : 8); ++i) {
    const std::uint32_t at = barStart + std::uint32_t(i) * kEighth;
    t.note(at, kSixteenth, kDrumChannel, openHat && i == 7 ? kOpenHat : kClosedHat, i % 2 == 0 ? 78 : 56);
    if (i == 0 || i == 4 || i == 5) t.note(at, kSixteenth, kDrumChannel, kKick, i == 5 ? 82 : 108);
    if (i == 2 || i == 6) t.note(at, kSixteenth, kDrumChannel, kSnare, 100);
  }
  if (fill) {
    const int run[8] = {kSnare, kSnare, kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom};
    const std::uint32_t from = barStart + 2 * kQuarter;
    t.note(from, kSixteenth, kDrumChannel, kKick, 108);
    for (int i = 0; i < 8; ++i)
      t.note(from + std::uint32_t(i) * kSixteenth, kSixteenth, kDrumChannel, run[i], 80 + 4 * i);
  }
}

}  // namespace

Bytes makeTune() {
  const std::vector<Section> form{themeA(), themeAClosed(), bridge(), themeA()};

  MidiTrack conductor("Stackle");
  conductor.tempo(0, 128);
  conductor.timeSignature(0, 4, 4);
  conductor.keySignature(0, 0, true);

  MidiTrack melody("Melody");
  melody.program(0, kMelodyChannel, kLeadSquare);
  melody.controller(0, kMelodyChannel, 7, 84);
  melody.controller(0, kMelodyChannel, 10, 72);
  MidiTrack pad("Pad");
  pad.program(0, kPadChannel, kWarmPad);
  pad.controller(0, kPadChannel, 7, 72);
  pad.controller(0, kPadChannel, 10, 52);
  MidiTrack bass("Bass");
  bass.program(0, kBassChannel, kFingerBass);
  bass.controller(0, kBassChannel, 7, 100);
  MidiTrack drums("Drums");
  drums.controller(0, kDrumChannel, 7, 96);

  std::uint32_t bar = 0;
  for (std::size_t s = 0; s < form.size(); ++s) {
    for (std::size_t b = 0; b < 8; ++b, ++bar) {
      const std::uint32_t start = bar * kBar;
      const Chord& chord = kChords.at(form[s].chords[b]);
      melodyBar(melody, start, form[s].melody[b], s == 2 ? 88 : 96);
      for (int k : chord.voice) pad.note(start, kBar - 10, kPadChannel, k, 58);
      bassBar(bass, start, chord.bassRoot);
      drumBar(drums, start, b == 0, b == 3, b == 7);
    }
  }
  // Every track ends on the last bar line, so the restart falls exactly on the next downbeat.
  for (MidiTrack* t : {&conductor, &melody, &pad, &bass, &drums}) t->end(bar * kBar);
  return encodeMidiFile({conductor, melody, pad, bass, drums}, kQuarter);
}

}  // namespace assetgen
