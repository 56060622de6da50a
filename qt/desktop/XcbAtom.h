// SPDX-License-Identifier: MIT
// An X atom by its name, for the requests the program sends the window manager itself.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace stackle {

// The atom named `name`, made if the server has none yet; XCB_ATOM_NONE when the server does not
// answer.
inline xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace stackle
