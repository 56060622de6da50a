// SPDX-License-Identifier: MIT
// Bringing the main window forward for a later start, with the proof of the player's request that its launcher gave it.
#include "desktop/WindowActivation.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "desktop/XcbAtom.h"

namespace stackle {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Asks the window manager to activate `window` for the player's request made at `time`: a
// window manager that keeps windows from stealing the focus compares that time with the
// player's last action in the window that has the focus.
void RequestActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, std::uint32_t time) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = XcbAtom(connection, "_NET_ACTIVE_WINDOW");
  event.data.data32[0] = 1;  // from an application
  event.data.data32[1] = time;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
}

// The startup notification's "remove" message for `id`: the launcher stops showing that the
// later start is on its way, as it never maps a window of its own.
void EndStartupNotice(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, const std::string& id) {
  std::string message = "remove: ID=\"";
  for (const char c : id) {
    if (c == '"' || c == '\\') message += '\\';
    message += c;
  }
  message += '"';
  message += '\0';
  const xcb_atom_t begin = XcbAtom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = XcbAtom(connection, "_NET_STARTUP_INFO");
  // The message goes in pieces of 20 bytes, the first of them marked as the beginning.
  for (std::size_t at = 0; at < message.size(); at += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = at == 0 ? begin : more;
    const std::size_t length = std::min<std::size_t>(20, message.size() - at);
    std::memcpy(event.data.data8, message.data() + at, length);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
}

void BringForwardOnX11(QWidget& window, const std::string& startupId) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || startupId.empty()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (const unsigned long time = StartupTime(startupId); time != 0) {
    RequestActiveWindow(connection, screen->root, id, static_cast<std::uint32_t>(time));
  }
  EndStartupNotice(connection, screen->root, id, startupId);
  xcb_flush(connection);
}

}  // namespace

Activation ActivationOfThisStart() { return {Variable("XDG_ACTIVATION_TOKEN"), Variable("DESKTOP_STARTUP_ID")}; }

unsigned long StartupTime(const std::string& startupId) {
  const std::size_t mark = startupId.rfind("_TIME");
  if (mark == std::string::npos) return 0;
  const std::string digits = startupId.substr(mark + 5);
  if (digits.empty() || digits.size() > 10 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const unsigned long time = std::stoul(digits);
  return time <= UINT32_MAX ? time : 0;
}

void BringForward(QWidget& window, const Activation& activation) {
  window.showNormal();
  window.raise();
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("wayland")) {
    // Qt's Wayland plugin activates a window with the token it finds in XDG_ACTIVATION_TOKEN
    // when asked to, and clears the variable. A launcher that knows only startup ids gives one
    // that the compositor made as its token.
    const std::string& token = activation.activationToken.empty() ? activation.startupId : activation.activationToken;
    if (!token.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
  }
  window.activateWindow();
  if (platform == QLatin1String("xcb")) {
    BringForwardOnX11(window, activation.startupId.empty() ? activation.activationToken : activation.startupId);
  }
}

}  // namespace stackle
