// SPDX-License-Identifier: MIT
// Fuzzes the game's rules: the bytes are a sequence of events, and the invariants of the game
// state must hold after each one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/FakeSeam.h"
#include "tests/support/GameEvents.h"

namespace {

using namespace stackle;
using namespace stackle::test;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t NextKey() { return KeyOf(Next()); }
  static std::uint16_t KeyOf(std::uint8_t byte) { return kEventKeys[byte % kEventKeys.size()]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Runs the event that the next bytes name.
void Run(GameEvents& events, Bytes& bytes) {
  const std::uint8_t byte = bytes.Next();
  switch (byte % 16) {
    case 0:
    case 1:
    case 2:
    case 3:
      events.Key(Bytes::KeyOf(static_cast<std::uint8_t>(byte >> 4)));
      return;
    case 4: {
      // Another event arrives while the key is handled, and runs where it processes messages.
      if (events.SummaryOpen()) return;
      const int at = 1 + (byte >> 4) % 2;
      const auto arrival = static_cast<Arrival>((byte >> 5) % 4);
      const std::uint16_t arrivingKey = arrival == Arrival::Key ? bytes.NextKey() : 0;
      events.KeyWithArrival(bytes.NextKey(), arrival, at, arrivingKey);
      return;
    }
    case 5:
      events.Advance(1 + (byte >> 4) * 100u + bytes.Next());
      return;
    case 6:
      events.GravityTick();
      return;
    case 7:
      events.LevelTick();
      return;
    case 8:
      events.PauseCommand();
      return;
    case 9:
      events.FocusLost();
      return;
    case 10:
      events.FocusBack();
      return;
    case 11:
      events.WindowActivated();
      return;
    case 12:
      if ((byte >> 4) % 2 == 0) {
        events.Paint();
      } else {
        events.PreviewCommand();
      }
      return;
    case 13:
      events.NewGameCommand();
      return;
    case 14:
      events.StopGameCommand();
      return;
    default:
      events.SummaryOk();
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  Harness h;
  // The first byte picks the pieces: the same input always plays the same game.
  h.random.engine.seed(bytes.Next());
  GameEvents events(h);
  for (int event = 0; bytes.More(); ++event) {
    Run(events, bytes);
    const std::string fault = events.Check();
    if (!fault.empty()) {
      std::fprintf(stderr, "after event %d: %s\n", event, fault.c_str());
      std::abort();
    }
  }
  return 0;
}
