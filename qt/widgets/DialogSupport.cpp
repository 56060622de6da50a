// SPDX-License-Identifier: MIT
// What every window of the program shares: its font, its place on the screen, its owner.
#include "widgets/DialogSupport.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "pictures/Pictures.h"

namespace stackle {

QFont StackleFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : pictures::kIconSizes) icon.addFile(pictures::icon(size), QSize(size, size));
  return icon;
}

namespace {

Frame FrameOf(const QWindow* window) {
  const QMargins m = window->frameMargins();
  // Scaled, the frame's sides come rounded to the window's own pixels, down as well as up: a
  // pixel more on each side keeps the whole frame on the screen.
  const int more = window->devicePixelRatio() == 1.0 ? 0 : 1;
  return {m.left() + more, m.top() + more, m.right() + more, m.bottom() + more};
}

bool Frameless(const QWidget* window) { return window->windowFlags().testFlag(Qt::FramelessWindowHint); }

// The frame the window manager gives the window: its own once it has one, before that the one it
// gave another window of the program.
Frame ExpectedFrame(const QWidget* window) {
  if (Frameless(window)) return {};
  if (const QWindow* own = window->windowHandle(); own != nullptr && !own->frameMargins().isNull()) {
    return FrameOf(own);
  }
  for (const QWindow* other : QGuiApplication::topLevelWindows()) {
    if (other->isVisible() && !other->frameMargins().isNull()) return FrameOf(other);
  }
  return {};
}

// A window's size and place, set before it is shown with the frame expected, and set again once
// it is on the screen with the frame it has: a resizable window gets handles a fixed one has not,
// and the first window has no other's frame to go by. Only then, so that a window the player has
// moved stays where it was put until it is shown again.
class ScreenPlace final : public QObject {
 public:
  ScreenPlace(QWidget* window, QSize size, Fit fit) : QObject(window), window_(window), size_(size), fit_(fit) {
    window->installEventFilter(this);
  }

  // Once the window has its size: the window system's window is made at it.
  void Watch() {
    if (watching_) return;
    watching_ = true;
    window_->winId();
    window_->windowHandle()->installEventFilter(this);
  }

  void Set(QSize size, Fit fit) {
    size_ = size;
    fit_ = fit;
  }

  QRect Available() const {
    const QScreen* screen = window_->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
  }

  void Apply() {
    const QRect available = Available();
    if (available.isEmpty()) return;
    const Frame frame = ExpectedFrame(window_);
    const Area place = PlaceWindow(size_.width(), size_.height(), frame,
                                   {available.x(), available.y(), available.width(), available.height()}, fit_);
    if (fit_ != Fit::Shrinks) window_->setFixedSize(place.width, place.height);
    // The window's own area, not its frame's position: Qt takes that to the window's own through
    // the frame's sides rounded as they are scaled, and could put the frame a pixel outside.
    window_->setGeometry(place.x, place.y, place.width, place.height);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QWindow* handle = window_->windowHandle();
    if (watched == window_ && event->type() == QEvent::Show) {
      settled_ = false;
    } else if (!settled_ && (event->type() == QEvent::Expose || event->type() == QEvent::Move) && handle != nullptr &&
               handle->isExposed() && (Frameless(window_) || !handle->frameMargins().isNull())) {
      // The frame may come after the first expose: the window manager then moves the window.
      settled_ = true;
      // Only a frame off the screen is mended: a window that moved once it was up would jump.
      if (!Available().contains(window_->frameGeometry())) Apply();
    }
    return false;
  }

 private:
  QWidget* window_;
  QSize size_;
  Fit fit_;
  bool settled_ = false;
  bool watching_ = false;
};

}  // namespace

void PlaceOnScreen(QWidget* window, QSize size, Fit fit) {
  ScreenPlace* place = nullptr;
  for (QObject* child : window->children()) {
    if (place == nullptr) place = dynamic_cast<ScreenPlace*>(child);
  }
  if (place == nullptr) place = new ScreenPlace(window, size, fit);
  place->Set(size, fit);
  place->Apply();
  place->Watch();
}

void KeepAbove(QWidget* dialog, QWidget* owner) {
  dialog->winId();
  owner->winId();
  dialog->windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace stackle
