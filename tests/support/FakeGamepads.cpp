// SPDX-License-Identifier: MIT
// The recording stand-in for the game controllers.
#include "tests/support/FakeGamepads.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace stackle::test {

FakeGamepads::FakeGamepads() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

std::vector<PadEvent> FakeGamepads::Take() {
  // Empties the counter; with nothing queued there is nothing to empty, and the read says so.
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t drained = read(wake_.get(), &count, sizeof count);
  return std::exchange(queued_, {});
}

void FakeGamepads::Button(PadButton button, bool down, std::int32_t pad) {
  PadEvent event;
  event.kind = PadEvent::Kind::Button;
  event.pad = pad;
  event.button = button;
  event.down = down;
  queued_.push_back(event);
  const std::uint64_t one = 1;
  if (write(wake_.get(), &one, sizeof one) != sizeof one) ADD_FAILURE() << "the wake descriptor took no write";
}

}  // namespace stackle::test
