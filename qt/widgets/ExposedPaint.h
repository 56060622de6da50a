// SPDX-License-Identifier: MIT
// Painting a window that has just been shown, before the event loop runs, so that it is seen.
#pragma once

#include <chrono>

class QWidget;

namespace stackle {

// Waits until the window system has exposed the shown window (at most `bound`), paints it, and
// waits until the window system has what was drawn. A paint made before the expose is lost: the
// window would stay an empty rectangle until the event loop runs. Input that comes meanwhile
// waits for the event loop; other pending events run here.
void PaintWhenExposed(QWidget& window, std::chrono::milliseconds bound = std::chrono::seconds(1));

}  // namespace stackle
