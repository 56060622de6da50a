// SPDX-License-Identifier: MIT
// Tests of what a signal that ends the session does, by what the program is doing when it comes.
#include "window/EndSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace stackle::test {
namespace {

using Action = EndSignals::Action;

// One thing that happens: a signal at a time, or the user-interface thread taking the end up
// (`closing`) or finishing its save (`closed`, with the signal it is to end by, or 0).
struct Step {
  enum Kind { kSignal, kClosing, kClosed } kind;
  int signal = 0;
  std::int64_t at = 0;
  Action action = Action::Wake;  // what a signal is to do
};

Step Signal(int signal, std::int64_t at, Action action) { return {Step::kSignal, signal, at, action}; }
Step Closing() { return {Step::kClosing}; }
Step Closed(int endBy) { return {Step::kClosed, endBy}; }

struct Case {
  const char* what;
  std::vector<Step> steps;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class EndSignalsTest : public testing::TestWithParam<Case> {};

TEST_P(EndSignalsTest, EachSignalDoesWhatTheMomentAsks) {
  EndSignals signals;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    const std::string where = "step " + std::to_string(++index);
    switch (step.kind) {
      case Step::kSignal: EXPECT_EQ(signals.Arrived(step.signal, step.at), step.action) << where; break;
      case Step::kClosing: signals.Closing(); break;
      case Step::kClosed: EXPECT_EQ(signals.Closed(), step.signal) << where; break;
    }
  }
  // The status is the first signal's, unless a later one ends the program first.
  EXPECT_EQ(signals.First(), GetParam().steps.front().signal);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, EndSignalsTest,
    testing::Values(
        Case{"the first wakes the program, which closes and saves",
             {Signal(SIGTERM, 100, Action::Wake), Closing(), Closed(0)}},
        // A logout sends SIGTERM and SIGHUP at once: the save must still run.
        Case{"signals that come together are one",
             {Signal(SIGTERM, 100, Action::Wake), Signal(SIGHUP, 100, Action::Wake),
              Signal(SIGINT, 100 + EndSignals::kGraceMs - 1, Action::Wake), Closing(), Closed(0)}},
        Case{"a second one ends a program that has not taken the first up",
             {Signal(SIGTERM, 100, Action::Wake), Signal(SIGTERM, 100 + EndSignals::kGraceMs, Action::EndNow)}},
        Case{"one during the close's save ends the program once the save is done",
             {Signal(SIGINT, 100, Action::Wake), Closing(), Signal(SIGHUP, 101, Action::Wait),
              Signal(SIGTERM, 5000, Action::Wait), Closed(SIGTERM)}},
        Case{"one after the close's save ends the program at once",
             {Signal(SIGTERM, 100, Action::Wake), Closing(), Closed(0), Signal(SIGHUP, 101, Action::EndNow)}}));

}  // namespace
}  // namespace stackle::test
