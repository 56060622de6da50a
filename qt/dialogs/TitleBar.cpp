// SPDX-License-Identifier: MIT
// What a dialog's title bar shows: its caption, and a close button or nothing else.
#include "dialogs/TitleBar.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>

#include "desktop/XcbAtom.h"

namespace stackle {
namespace {

// The Motif window manager hints: which fields count, then the functions and decorations allowed.
constexpr std::uint32_t kHintsFunctions = 1;
constexpr std::uint32_t kHintsDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kDecorationBorder = 2;
constexpr std::uint32_t kDecorationTitle = 8;

void WriteMotifHints(xcb_connection_t* connection, xcb_window_t window, TitleButtons buttons) {
  const xcb_atom_t atom = XcbAtom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  const std::uint32_t functions = kFunctionMove | (buttons == TitleButtons::Close ? kFunctionClose : 0);
  // Flags, functions, decorations, input mode, status.
  const std::array<std::uint32_t, 5> hints{kHintsFunctions | kHintsDecorations, functions,
                                           kDecorationBorder | kDecorationTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, hints.size(), hints.data());
}

}  // namespace

void SetTitleBar(QWidget& window, TitleButtons buttons) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (buttons == TitleButtons::Close) flags |= Qt::WindowCloseButtonHint;
  window.setWindowFlags(flags);
  // Where Qt draws the title bar itself (Wayland), the flags are all it needs.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers as an X application too, with no connection.
  if (x11 == nullptr || x11->connection() == nullptr) return;
  // Qt writes its own hints as it creates the native window, and only then: ours replace them.
  WriteMotifHints(x11->connection(), static_cast<xcb_window_t>(window.winId()), buttons);
}

}  // namespace stackle
