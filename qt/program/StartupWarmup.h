// SPDX-License-Identifier: MIT
// The first steps of what the main window's building needs, taken off its path while the splash
// is up: the fonts and the image formats read on a thread of their own, and the dynamic loader's
// lock taken once before the sound module's thread holds it.
#pragma once

#include <thread>

namespace stackle {

// Make it once the application object exists, before the splash; it waits for its thread when it
// goes, which is before the application object does.
class FontsAndImagesWarmup {
 public:
  FontsAndImagesWarmup();
  ~FontsAndImagesWarmup();
  FontsAndImagesWarmup(const FontsAndImagesWarmup&) = delete;
  FontsAndImagesWarmup& operator=(const FontsAndImagesWarmup&) = delete;

 private:
  std::thread thread_;
};

// Qt's first animation timer on a thread (the main window's layout starts one) registers a
// thread_local destructor, which takes the dynamic loader's lock: with the sound module's dlopen
// holding it on its thread, the layout would wait for the rest of that dlopen. Call this on the
// user-interface thread before the module's thread starts, and the layout finds the step taken.
void TakeFirstAnimationStep();

}  // namespace stackle
