// SPDX-License-Identifier: MIT
// Fuzzes the help: damaged pages go to the help window as the document, as a page it links and as
// a picture on it, offscreen, and are laid out and painted; each is shown or refused within a
// second, never a crash.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "dialogs/HelpWindow.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

// Alive until the process ends: Qt's widgets must not be torn down by the exit handlers.
QApplication* app;
stackle::HelpWindow* help;

// Shows the page and lays it out and paints it; fails if that takes more than a second twice in
// a row: once may be the machine, busy elsewhere, or a first look-up of a font; twice is the page.
void WithinASecond(const std::function<void()>& show, const char* what) {
  for (int tries = 1;; ++tries) {
    QElapsedTimer clock;
    clock.start();
    show();
    help->grab();  // lays out and paints the page, pictures and all
    if (clock.elapsed() <= 1000) return;
    if (tries == 2) {
      std::fprintf(stderr, "the help took %lld ms for %s\n", static_cast<long long>(clock.elapsed()), what);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  app = new QApplication(argc, *argv);
  help = new stackle::HelpWindow;
  return 0;
}

// The same bytes are the document, "page.html" and "picture.png" beside it, so that a page that
// links either leads back to them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = stackle::fuzz::FuzzFolder();
  for (const char* name : {"Stackle.hlp", "page.html", "picture.png"})
    stackle::fuzz::WriteFile(folder + name, data, size);
  WithinASecond([&] { help->ShowContents(folder + "Stackle.hlp"); }, "the document");
  WithinASecond([] { help->setSource(QUrl("page.html")); }, "a linked page");
  // What Qt frees later (objects to delete, its font caches' trimming) is freed here, and the
  // pages visited are forgotten.
  help->clearHistory();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return 0;
}
