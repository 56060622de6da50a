// SPDX-License-Identifier: MIT
// The floors of start-up and memory: the least a Qt program does to show what the game shows. Bare,
// it is one window of the main window's outer size, painted black. --splash shows a splash-sized
// window first and paints it as soon as it is exposed, as the game does, and closes it once the
// main window is up; --menu makes the main window a QMainWindow with the game's three-item menu bar
// over its client area; --audio opens SDL audio as the game does (22050 Hz, 256 frames), loads the
// SoundFont and a MIDI file and plays it, before the main window.
#include <SDL.h>
#include <SDL_mixer.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class Filled final : public QWidget {
 public:
  Filled(int width, int height, QColor colour) : colour_(colour) { setFixedSize(width, height); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

 private:
  QColor colour_;
};

// The main window: a 280 x 366 client area under a one-line menu bar, which the bare floor leaves
// as part of its black area.
constexpr int kClientWidth = 280;
constexpr int kClientHeight = 366;
constexpr int kMenuBarHeight = 22;

std::unique_ptr<QWidget> MainWindow(bool menu) {
  if (!menu) return std::make_unique<Filled>(kClientWidth, kClientHeight + kMenuBarHeight, Qt::black);
  auto window = std::make_unique<QMainWindow>();
  for (const char* title : {"&Game", "&Options", "&Help"}) {
    window->menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  }
  window->setCentralWidget(new Filled(kClientWidth, kClientHeight, Qt::black));
  return window;
}

// A paint before the window system has exposed the window is lost.
void PaintWhenExposed(QWidget& window) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!window.windowHandle()->isExposed() && std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  window.repaint();
  QCoreApplication::processEvents();
}

bool StartMusic(const char* soundFont, const char* midiFile) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_Init(MIX_INIT_MID) == 0 ||
      Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 256) != 0 || Mix_SetSoundFonts(soundFont) == 0) {
    std::fprintf(stderr, "audio: %s\n", SDL_GetError());
    return false;
  }
  Mix_Music* music = Mix_LoadMUS(midiFile);
  if (music == nullptr || Mix_PlayMusic(music, -1) != 0) {
    std::fprintf(stderr, "music: %s\n", Mix_GetError());
    return false;
  }
  return true;  // it plays until the program ends
}

}  // namespace

int main(int argc, char** argv) {
  bool splash = false, menu = false;
  const char* soundFont = nullptr;
  const char* midiFile = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--splash") == 0) {
      splash = true;
    } else if (std::strcmp(argv[i], "--menu") == 0) {
      menu = true;
    } else if (std::strcmp(argv[i], "--audio") == 0 && i + 2 < argc) {
      soundFont = argv[++i];
      midiFile = argv[++i];
    } else {
      std::fprintf(stderr, "usage: floor_window [--splash] [--menu] [--audio SOUNDFONT MIDI_FILE]\n");
      return 2;
    }
  }
  QApplication app(argc, argv);
  std::unique_ptr<QWidget> first;
  if (splash) {
    // The game's splash: 778 x 306 at 120 dots an inch.
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const double scale = screen.logicalDotsPerInch() / 120.0;
    first = std::make_unique<Filled>(static_cast<int>(778 * scale), static_cast<int>(306 * scale), Qt::darkBlue);
    first->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    first->move(screen.geometry().center() - first->rect().center());
    first->show();
    PaintWhenExposed(*first);
  }
  if (soundFont != nullptr && !StartMusic(soundFont, midiFile)) return 1;
  const std::unique_ptr<QWidget> window = MainWindow(menu);
  window->show();
  if (first) {
    PaintWhenExposed(*window);
    first->close();
  }
  return QApplication::exec();
}
