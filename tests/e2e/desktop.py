# SPDX-License-Identifier: MIT
# What the whole-program tests ask of mutter and kwin themselves: key presses for native Wayland
# clients (mutter's remote desktop interface, kwin's fake input protocol), kwin's screenshots and
# its list of windows, each over the compositor's own session bus or Wayland socket.
#
# Usage: desktop.py keyboard mutter|kwin IN OUT (a keyboard for the whole test: "ready", then
#                                              for each line of the fifo IN, "keys KEY..." with
#                                              KEY as xdotool names it (F2, alt+g, space) or
#                                              "type TEXT", the presses and "done", written to
#                                              the fifo OUT; "failed: WHY" where they cannot be)
#        desktop.py launcher mutter|kwin APP_ID OUT (a window that, for each SIGUSR1, takes a key
#                                              press and writes the token to start APP_ID with)
#        desktop.py shot OUT.raw               (prints WIDTH HEIGHT; the pixels are BGRA)
#        desktop.py script SCRIPT_FILE         (kwin: runs a script of its scripting interface)
#        desktop.py unload SCRIPT_FILE         (kwin: takes the script away once it has run)
#        desktop.py scale SCALE                (mutter: its one monitor at that scale)
import os
import select
import signal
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
        # A pointer too, made by its first motion, as a desktop's seat has one: a headless
        # mutter's has none of its own.
        self.session.NotifyPointerMotionRelative(dbus.Double(0), dbus.Double(0))
        # Its keyboard is made after Start returns, and the first press it carries is lost: a
        # Shift, which the program does nothing with, goes first.
        time.sleep(0.2)
        self.key(KEYS["shift"], True)
        self.key(KEYS["shift"], False)
        time.sleep(PAUSE)

    def key(self, code, pressed):
        self.session.NotifyKeyboardKeycode(dbus.UInt32(code), dbus.Boolean(pressed))


class Wayland:
    """A client of the compositor's Wayland socket, spoken directly: requests out, events in."""

    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buf = b""
        # A client's new objects take the next free ids: 1 is the display.
        self.last_id = 1
        self.registry = self.new_id()
        self.send(1, 1, struct.pack("<I", self.registry))  # wl_display.get_registry
        self.globals = {}
        for obj, op, body in self.roundtrip():
            if obj == self.registry and op == 0:
                name, = struct.unpack_from("<I", body)
                iface, at = unpack_string(body, 4)
                self.globals[iface] = (name, struct.unpack_from("<I", body, at)[0])

    def new_id(self):
        self.last_id += 1
        return self.last_id

    def version(self, iface):
        return self.globals.get(iface, (0, 0))[1]

    def bind(self, iface, version):
        """A new object of the global IFACE, at VERSION or the compositor's own if that is older."""
        if iface not in self.globals:
            sys.exit("the compositor offers no %s to this client" % iface)
        name, offered = self.globals[iface]
        obj = self.new_id()
        self.send(self.registry, 0, struct.pack("<I", name) + pack_string(iface) +
                  struct.pack("<II", min(version, offered), obj))
        return obj

    def send(self, obj, op, body=b"", fds=()):
        message = struct.pack("<II", obj, (8 + len(body)) << 16 | op) + body
        if fds:
            socket.send_fds(self.sock, [message], list(fds))
        else:
            self.sock.sendall(message)

    def event(self, timeout=None):
        """The next event as (object, opcode, body); None if none came within TIMEOUT seconds."""
        while len(self.buf) < 8 or len(self.buf) < (struct.unpack_from("<I", self.buf, 4)[0] >> 16):
            if timeout is not None and not select.select([self.sock], [], [], timeout)[0]:
                return None
            chunk, fds, _, _ = socket.recv_fds(self.sock, 65536, 8)
            # The one descriptor sent here is the keyboard's keymap, which no test reads.
            for fd in fds:
                os.close(fd)
            if not chunk:
                sys.exit("the compositor closed the connection")
            self.buf += chunk
        obj, word = struct.unpack_from("<II", self.buf)
        size = word >> 16
        body, self.buf = self.buf[8:size], self.buf[size:]
        if obj == 1 and (word & 0xffff) == 0:
            sys.exit("the compositor reports a protocol error: %r" % body)
        return obj, word & 0xffff, body

    def roundtrip(self):
        """wl_display.sync, and the events that came before its done."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))
        events = []
        while (event := self.event())[0] != callback:
            events.append(event)
        return events


def pack_string(s):
    data = s.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def unpack_string(body, at):
    length, = struct.unpack_from("<I", body, at)
    return body[at + 4:at + 4 + length - 1].decode(), at + 4 + length + (-length % 4)


class KwinKeys:
    """A client of kwin's org_kde_kwin_fake_input."""

    def __init__(self):
        self.wayland = Wayland()
        # The keyboard came in its fourth version.
        version = self.wayland.version("org_kde_kwin_fake_input")
        if version < 4:
            sys.exit("kwin's fake input has no keyboard (version %d)" % version)
        self.fake = self.wayland.bind("org_kde_kwin_fake_input", 4)
        self.wayland.send(self.fake, 0, pack_string("stackle tests") + pack_string("key presses"))  # authenticate
        self.wayland.roundtrip()

    def key(self, code, pressed):
        self.wayland.send(self.fake, 10, struct.pack("<II", code, 1 if pressed else 0))  # keyboard_key
        self.wayland.roundtrip()


class Launcher:
    """What starts a program the way the player's launcher does: its window, which has the
    keyboard, takes the player's key press, and the compositor gives it an activation token for
    that press, made out to the program it is to start."""

    WIDTH, HEIGHT = 200, 150

    def __init__(self, kind, app_id, out):
        self.app_id, self.out = app_id, out
        self.wayland = wl = Wayland()
        compositor = wl.bind("wl_compositor", 4)
        shm = wl.bind("wl_shm", 1)
        self.wm_base = wl.bind("xdg_wm_base", 1)
        self.seat = wl.bind("wl_seat", 5)
        self.activation = wl.bind("xdg_activation_v1", 1)
        self.surface = wl.new_id()
        wl.send(compositor, 0, struct.pack("<I", self.surface))  # create_surface
        self.xdg_surface = wl.new_id()
        wl.send(self.wm_base, 2, struct.pack("<II", self.xdg_surface, self.surface))  # get_xdg_surface
        toplevel = wl.new_id()
        wl.send(self.xdg_surface, 1, struct.pack("<I", toplevel))  # get_toplevel
        wl.send(toplevel, 2, pack_string("launcher"))  # set_title
        wl.send(toplevel, 3, pack_string("stackle-tests-launcher"))  # set_app_id
        wl.send(self.surface, 6)  # commit: the compositor answers with the first configure
        # Its picture, plain grey, in memory shared with the compositor.
        size = self.WIDTH * self.HEIGHT * 4
        fd = os.memfd_create("launcher")
        os.write(fd, b"\xc0" * size)
        pool = wl.new_id()
        wl.send(shm, 0, struct.pack("<Ii", pool, size), fds=[fd])  # create_pool
        os.close(fd)
        self.buffer = wl.new_id()
        wl.send(pool, 0, struct.pack("<IiiiiI", self.buffer, 0, self.WIDTH, self.HEIGHT, self.WIDTH * 4, 1))  # xrgb8888
        self.keyboard = None
        self.focused = False
        self.shown = False
        self.token = None
        # The device that presses the player's key: made now, as it makes the seat's keyboard.
        self.device = MutterKeys() if kind == "mutter" else KwinKeys()
        self.asked = False
        self.wanted = False

    def run(self):
        """Serves the window until ended; each SIGUSR1 is a key press, and its token written to OUT."""
        signal.signal(signal.SIGUSR1, lambda *_: setattr(self, "asked", True))
        while True:
            if self.asked and self.focused:
                self.asked = False
                self.wanted = True
                self.device.key(KEYS["shift"], True)
                self.device.key(KEYS["shift"], False)
            event = self.wayland.event(timeout=0.05)
            if event:
                self.handle(*event)

    def handle(self, obj, op, body):
        wl = self.wayland
        if obj == self.wm_base and op == 0:  # ping
            wl.send(self.wm_base, 3, body)  # pong
        elif obj == self.xdg_surface and op == 0:  # configure
            wl.send(self.xdg_surface, 4, body)  # ack_configure
            if not self.shown:
                self.shown = True
                wl.send(self.surface, 1, struct.pack("<Iii", self.buffer, 0, 0))  # attach
                wl.send(self.surface, 2, struct.pack("<iiii", 0, 0, self.WIDTH, self.HEIGHT))  # damage
            wl.send(self.surface, 6)  # commit
        elif obj == self.seat and op == 0:  # capabilities
            has_keyboard = struct.unpack_from("<I", body)[0] & 2
            if has_keyboard and self.keyboard is None:
                self.keyboard = wl.new_id()
                wl.send(self.seat, 1, struct.pack("<I", self.keyboard))  # get_keyboard
            elif not has_keyboard and self.keyboard is not None:
                wl.send(self.keyboard, 0)  # release
                self.keyboard, self.focused = None, False
        elif obj == self.keyboard and op in (1, 2):  # enter, leave
            self.focused = op == 1 and struct.unpack_from("<I", body, 4)[0] == self.surface
        elif obj == self.keyboard and op == 3 and self.wanted:  # key: its release ends the press
            serial, _, _, state = struct.unpack_from("<IIII", body)
            if state == 0:
                self.wanted = False
                self.request_token(serial)
        elif obj == self.token and op == 0:  # done
            token, _ = unpack_string(body, 0)
            wl.send(self.token, 4)  # destroy
            self.token = None
            with open(self.out + ".part", "w") as f:
                f.write(token + "\n")
            os.replace(self.out + ".part", self.out)

    def request_token(self, serial):
        wl = self.wayland
        self.token = wl.new_id()
        wl.send(self.activation, 1, struct.pack("<I", self.token))  # get_activation_token
        wl.send(self.token, 0, struct.pack("<II", serial, self.seat))  # set_serial
        wl.send(self.token, 2, struct.pack("<I", self.surface))  # set_surface
        wl.send(self.token, 1, pack_string(self.app_id))  # set_app_id
        wl.send(self.token, 3)  # commit


def press(device, sequence):
    for codes in sequence:
        for code in codes:
            device.key(code, True)
        for code in reversed(codes):
            device.key(code, False)
        time.sleep(PAUSE)


def keyboard(kind, commands, answers):
    """One device for all the test's presses. A headless mutter has a keyboard only while a
    remote desktop session is open: one for each press would take the keyboard away from the
    program after it, as a player's never is, and Qt closes its open menu when it goes."""
    with open(answers, "w", buffering=1) as out:
        deadline = time.monotonic() + 10
        while True:
            try:
                device = MutterKeys() if kind == "mutter" else KwinKeys()
                break
            except dbus.exceptions.DBusException as error:
                # The compositor may not be on its bus yet.
                if time.monotonic() > deadline:
                    out.write("failed: %s\n" % error)
                    return
                time.sleep(0.1)
        out.write("ready\n")
        with open(commands) as lines:
            for line in lines:
                what, _, rest = line.rstrip("\n").partition(" ")
                try:
                    press(device, strokes(rest.split()) if what == "keys" else text_strokes(rest))
                except KeyError as key:
                    out.write("failed: no key %s\n" % key)
                    continue
                # The presses are through once the compositor has passed them on.
                time.sleep(0.2 if kind == "mutter" else 0)
                out.write("done\n")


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
    if command == "keyboard":
        keyboard(args[0], args[1], args[2])
    elif command == "launcher":
        Launcher(args[0], args[1], args[2]).run()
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
