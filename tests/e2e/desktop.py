# SPDX-License-Identifier: MIT
# What the whole-program tests ask of mutter and kwin themselves: key presses for native Wayland
# clients (mutter's remote desktop interface, kwin's fake input protocol), kwin's screenshots and
# its list of windows, each over the compositor's own session bus or Wayland socket.
#
# Usage: desktop.py keys mutter|kwin KEY...   (KEY as xdotool names it: F2, alt+g, space, ...)
#        desktop.py type mutter|kwin TEXT
#        desktop.py shot OUT.raw               (prints WIDTH HEIGHT; the pixels are BGRA)
#        desktop.py script SCRIPT_FILE         (kwin: runs a script of its scripting interface)
#        desktop.py unload SCRIPT_FILE         (kwin: takes the script away once it has run)
#        desktop.py scale SCALE                (mutter: its one monitor at that scale)
import os
import socket
import struct
import sys
import time

import dbus

# Linux input event codes of the keys the tests press.
KEYS = {
    "Escape": 1, "Tab": 15, "Return": 28, "ctrl": 29, "shift": 42, "alt": 56, "space": 57,
    "F1": 59, "F2": 60, "Up": 103, "Left": 105, "Right": 106, "Down": 108,
}
for i, ch in enumerate("1234567890"):
    KEYS[ch] = 2 + i
for row, first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)):
    for i, ch in enumerate(row):
        KEYS[ch] = first + i

PAUSE = 0.06


def strokes(keys):
    """Each chord ("alt+g") as the codes pressed in order and released in reverse."""
    out = []
    for chord in keys:
        parts = chord.split("+")
        codes = []
        for part in parts:
            if part.upper() == part and len(part) == 1 and part.isalpha():
                codes += [KEYS["shift"], KEYS[part.lower()]]
            else:
                codes.append(KEYS[part])
        out.append(codes)
    return out


def text_strokes(text):
    return strokes(["space" if ch == " " else ch for ch in text])


class MutterKeys:
    def __init__(self):
        bus = dbus.SessionBus()
        desk = bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
        path = dbus.Interface(desk, "org.gnome.Mutter.RemoteDesktop").CreateSession()
        self.session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", path),
                                      "org.gnome.Mutter.RemoteDesktop.Session")
        self.session.Start()
        # Its keyboard is made after Start returns, and the first press it carries is lost: a
        # Shift, which the program does nothing with, goes first.
        time.sleep(0.2)
        self.key(KEYS["shift"], True)
        self.key(KEYS["shift"], False)
        time.sleep(PAUSE)

    def key(self, code, pressed):
        self.session.NotifyKeyboardKeycode(dbus.UInt32(code), dbus.Boolean(pressed))

    def close(self):
        # The session's device goes with it: the last presses are let through first.
        time.sleep(0.2)
        self.session.Stop()


class KwinKeys:
    """A client of kwin's org_kde_kwin_fake_input, spoken on the Wayland socket directly."""

    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buf = b""
        self.send(1, 1, struct.pack("<I", 2))  # wl_display.get_registry -> 2
        globals_ = {}
        for obj, op, body in self.roundtrip():
            if obj == 2 and op == 0:
                name, = struct.unpack_from("<I", body)
                iface, at = self.string(body, 4)
                globals_[iface] = (name, struct.unpack_from("<I", body, at)[0])
        if "org_kde_kwin_fake_input" not in globals_:
            sys.exit("kwin offers no fake input to this client")
        # The keyboard came in its fourth version. A client's new objects take the next free ids.
        name, version = globals_["org_kde_kwin_fake_input"]
        if version < 4:
            sys.exit("kwin's fake input has no keyboard (version %d)" % version)
        iface = self.pack_string("org_kde_kwin_fake_input")
        self.send(2, 0, struct.pack("<I", name) + iface + struct.pack("<II", 4, 4))
        self.send(4, 0, self.pack_string("stackle tests") + self.pack_string("key presses"))
        self.roundtrip()

    @staticmethod
    def pack_string(s):
        data = s.encode() + b"\0"
        return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)

    @staticmethod
    def string(body, at):
        length, = struct.unpack_from("<I", body, at)
        return body[at + 4:at + 4 + length - 1].decode(), at + 4 + length + (-length % 4)

    def send(self, obj, op, body):
        self.sock.sendall(struct.pack("<II", obj, (8 + len(body)) << 16 | op) + body)

    def roundtrip(self):
        """wl_display.sync, and the events that came before its done."""
        self.send(1, 0, struct.pack("<I", 3))
        events = []
        while True:
            while len(self.buf) < 8 or len(self.buf) < (struct.unpack_from("<I", self.buf, 4)[0] >> 16):
                chunk = self.sock.recv(65536)
                if not chunk:
                    sys.exit("kwin closed the connection")
                self.buf += chunk
            obj, word = struct.unpack_from("<II", self.buf)
            size = word >> 16
            body, self.buf = self.buf[8:size], self.buf[size:]
            if obj == 1 and (word & 0xffff) == 0:
                sys.exit("kwin reports a protocol error: %r" % body)
            if obj == 3:
                return events
            events.append((obj, word & 0xffff, body))

    def key(self, code, pressed):
        self.send(4, 10, struct.pack("<II", code, 1 if pressed else 0))  # keyboard_key
        self.roundtrip()

    def close(self):
        self.sock.close()


def press(kind, sequence):
    device = MutterKeys() if kind == "mutter" else KwinKeys()
    for codes in sequence:
        for code in codes:
            device.key(code, True)
        for code in reversed(codes):
            device.key(code, False)
        time.sleep(PAUSE)
    device.close()


def kwin_shot(out):
    bus = dbus.SessionBus()
    shots = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"), "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    options = dbus.Dictionary({"include-cursor": False, "native-resolution": True}, signature="sv")
    result = shots.CaptureScreen("Virtual-0", options, dbus.types.UnixFd(write_end))
    os.close(write_end)
    data = b""
    with os.fdopen(read_end, "rb") as pipe:
        data = pipe.read()
    width, height, stride = int(result["width"]), int(result["height"]), int(result["stride"])
    with open(out, "wb") as f:
        for y in range(height):
            f.write(data[y * stride:y * stride + 4 * width])
    print(width, height)


def kwin_scripting():
    bus = dbus.SessionBus()
    return dbus.Interface(bus.get_object("org.kde.KWin", "/Scripting"), "org.kde.kwin.Scripting")


def kwin_script(script):
    """Loads and starts it under the name of its file, which unload takes it away by."""
    scripting = kwin_scripting()
    scripting.loadScript(os.path.abspath(script), os.path.basename(script), signature="ss")
    scripting.start()


def mutter_scale(scale):
    bus = dbus.SessionBus()
    config = dbus.Interface(bus.get_object("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig"),
                            "org.gnome.Mutter.DisplayConfig")
    serial, monitors, _, _ = config.GetCurrentState()
    (connector, _, _, _), modes, _ = monitors[0]
    mode = next(m for m in modes if m[6].get("is-current"))
    if scale not in [float(s) for s in mode[5]]:
        sys.exit("mutter offers no scale %g for a %dx%d monitor: %s" % (scale, mode[1], mode[2], list(mode[5])))
    # Method 1: for now, not written to the user's monitor settings.
    config.ApplyMonitorsConfig(serial, dbus.UInt32(1), [(0, 0, dbus.Double(scale), dbus.UInt32(0), True,
                                                         [(connector, mode[0], dbus.Dictionary({}, signature="sv"))])],
                               dbus.Dictionary({}, signature="sv"))


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "keys":
        press(args[0], strokes(args[1:]))
    elif command == "type":
        press(args[0], text_strokes(args[1]))
    elif command == "shot":
        kwin_shot(args[0])
    elif command == "scale":
        mutter_scale(float(args[0]))
    elif command == "script":
        kwin_script(args[0])
    elif command == "unload":
        kwin_scripting().unloadScript(os.path.basename(args[0]))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
