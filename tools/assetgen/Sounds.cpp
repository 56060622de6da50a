// SPDX-License-Identifier: MIT
// The four sound effects, synthesised from sine partials with smooth envelopes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/assetgen/Assets.h"

namespace assetgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

double midiHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

struct Partial {
  double ratio;      // of the fundamental
  double amplitude;  // relative to the fundamental
};

struct Voice {
  std::vector<Partial> partials;
  double attack;  // seconds of linear rise
  double decay;   // time constant of the exponential fall, seconds
  double release = 0.012;
};

// Adds one note; its last release seconds fall to silence along a half cosine, so that every
// note, however it overlaps others, starts and ends at zero.
void addNote(std::vector<double>& out, double start, double length, double hz, double level, const Voice& v,
             double vibrato = 0) {
  const int first = int(std::lround(start * kSampleRate));
  const int count = int(std::lround(length * kSampleRate));
  for (int i = 0; i < count && first + i < int(out.size()); ++i) {
    const double t = double(i) / kSampleRate;
    double envelope = std::min(1.0, t / v.attack) * std::exp(-t / v.decay);
    const double left = length - t;
    if (left < v.release) envelope *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / v.release);
    const double wobble = vibrato * std::min(1.0, t / 0.15) * std::sin(kTau * 5.5 * t);
    double s = 0;
    for (const Partial& p : v.partials) s += p.amplitude * std::sin(kTau * hz * p.ratio * (t + wobble / (kTau * 5.5)));
    out[std::size_t(first + i)] += level * envelope * s;
  }
}

std::vector<double> silence(double seconds) {
  return std::vector<double>(std::size_t(std::lround(seconds * kSampleRate)), 0.0);
}

// Two bell strokes a fifth apart, with the slightly stretched upper partials of a small bell.
std::vector<double> linesChime() {
  const Voice bell{{{1, 1}, {2.01, 0.42}, {3.03, 0.18}, {4.24, 0.09}, {5.4, 0.05}}, 0.003, 0.16, 0.02};
  auto out = silence(0.55);
  addNote(out, 0.00, 0.55, midiHz(88), 0.8, bell);  // E6
  addNote(out, 0.07, 0.48, midiHz(95), 0.7, bell);  // B6
  return out;
}

// The theme: a bright climb through C major to a held top C over a bass, about two seconds.
std::vector<double> themeJingle() {
  const Voice lead{{{1, 1}, {2, 0.3}, {3, 0.22}, {5, 0.08}}, 0.006, 0.45, 0.03};
  const Voice pad{{{1, 1}, {2, 0.15}}, 0.04, 1.2, 0.06};
  const Voice bass{{{1, 1}, {2, 0.5}, {3, 0.12}}, 0.008, 0.5, 0.03};
  auto out = silence(2.0);
  const struct {
    double start, length;
    int key;
  } tune[] = {{0.00, 0.15, 67}, {0.15, 0.15, 72}, {0.30, 0.15, 76}, {0.45, 0.30, 79},
              {0.75, 0.15, 76}, {0.90, 0.15, 79}, {1.05, 0.95, 84}};
  for (const auto& n : tune) addNote(out, n.start, n.length, midiHz(n.key), 0.55, lead, n.key == 84 ? 0.004 : 0);
  for (int key : {76, 79}) addNote(out, 1.05, 0.95, midiHz(key), 0.18, pad);
  addNote(out, 0.00, 0.45, midiHz(48), 0.5, bass);
  addNote(out, 0.45, 0.60, midiHz(43), 0.5, bass);
  addNote(out, 1.05, 0.95, midiHz(48), 0.5, bass);
  return out;
}

// A quick run up the C major pentatonic scale that lands on a shimmering top note.
std::vector<double> levelFlourish() {
  const Voice pluck{{{1, 1}, {2, 0.35}, {3, 0.12}}, 0.004, 0.12, 0.015};
  const Voice held{{{1, 1}, {2, 0.3}, {4, 0.06}}, 0.01, 0.35, 0.08};
  auto out = silence(0.95);
  const int run[] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
  for (int i = 0; i < 9; ++i) addNote(out, i * 0.055, 0.2, midiHz(run[i]), 0.45, pluck);
  addNote(out, 0.495, 0.455, midiHz(96), 0.5, held, 0.006);
  addNote(out, 0.495, 0.455, midiHz(91), 0.25, held);
  return out;
}

// A low body whose pitch sinks as it dies away, with a short soft burst of filtered noise for
// the impact.
std::vector<double> dropThud() {
  auto out = silence(0.26);
  double phase = 0;
  std::uint32_t seed = 0x1234567u;  // fixed, so the noise is the same on every run
  double noise = 0, duller = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double hz = 45 + 100 * std::exp(-t / 0.05);
    phase += kTau * hz / kSampleRate;
    double s = std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.07);
    seed = seed * 1664525u + 1013904223u;
    const double white = double(seed >> 8) / double(1u << 24) * 2 - 1;
    noise += 0.08 * (white - noise);  // two one-pole low-passes keep the burst dull
    duller += 0.08 * (noise - duller);
    s += 3.0 * duller * std::min(1.0, t / 0.002) * std::exp(-t / 0.02);
    out[i] = s;
  }
  const std::size_t fade = std::size_t(0.03 * kSampleRate);
  for (std::size_t i = 0; i < fade; ++i)
    out[out.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fade));
  return out;
}

}  // namespace

std::vector<NamedSound> makeSounds() {
  return {{"lines.wav", linesChime()},
          {"stackle.wav", themeJingle()},
          {"level.wav", levelFlourish()},
          {"drop.wav", dropThud()}};
}

}  // namespace assetgen
