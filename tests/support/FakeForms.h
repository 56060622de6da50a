// SPDX-License-Identifier: MIT
// A stand-in for the program's dialogs that writes "Show Summery", "Hide HighScores" and the like
// into the harness's event log, so a test sees the dialogs' steps among the main window's.
#pragma once

#include <functional>
#include <string>

#include "game/Seam.h"
#include "tests/support/FakeSeam.h"

namespace stackle::test {

inline const char* Name(FormId form) {
  switch (form) {
    case FormId::AboutBox: return "AboutBox";
    case FormId::Summery: return "Summery";
    case FormId::HighScores: return "HighScores";
  }
  return "?";
}

class FakeForms final : public Forms {
 public:
  explicit FakeForms(Log& log) : log_(log) {}
  void Show(FormId form) override {
    log_.push_back(std::string("Show ") + Name(form));
    if (onShow) onShow(form);
  }
  void Hide(FormId form) override {
    log_.push_back(std::string("Hide ") + Name(form));
    if (onHide) onHide(form);
  }
  void ShowHelpContents(const std::string& helpFile) override { log_.push_back("Help " + helpFile); }

  // What the real dialogs do on top of the record, for the tests that drive them.
  std::function<void(FormId)> onShow;
  std::function<void(FormId)> onHide;

 private:
  Log& log_;
};

}  // namespace stackle::test
