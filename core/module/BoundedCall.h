// SPDX-License-Identifier: MIT
// A call into a module that may never return, waited for a while only.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace stackle {

// Runs `call` on a thread of its own and waits up to `bound` for its answer; nullopt when it has
// not answered by then. The thread is then left to itself, and its answer, should it come, is
// dropped: `call` must own all it uses.
template <typename Answer>
std::optional<Answer> CallWithin(std::chrono::seconds bound, std::function<Answer()> call) {
  struct Shared {
    std::mutex lock;
    std::condition_variable answered;
    std::optional<Answer> answer;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, call = std::move(call)] {
    Answer answer = call();
    const std::lock_guard hold(shared->lock);
    shared->answer = std::move(answer);
    shared->answered.notify_all();
  }).detach();
  std::unique_lock hold(shared->lock);
  shared->answered.wait_for(hold, bound, [&] { return shared->answer.has_value(); });
  return std::move(shared->answer);
}

}  // namespace stackle
