#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# An include across a unit's boundary fails to build: a file planted in each unit, compiled with
# that unit's own command from compile_commands.json, builds with an include of what the unit
# links and fails with one of a unit it does not.
# Usage: boundaries.py COMPILE_COMMANDS SOURCE_DIR
import json
import os
import shlex
import subprocess
import sys
import tempfile

# (a file of the unit whose command the planted file is compiled with, include, builds?)
CASES = [
    ("core/game/Gravity.cpp", "sound/Sound.h", True),
    ("core/game/Gravity.cpp", "mainwindow/Unit1.h", False),
    ("core/game/Gravity.cpp", "mixer/SdlMixer.h", False),
    ("core/game/Gravity.cpp", "pictures/Pictures.h", False),
    ("core/game/Gravity.cpp", "QString", False),
    ("core/game/Gravity.cpp", "SDL.h", False),
    ("qt/mainwindow/Unit1.cpp", "game/GameState.h", True),
    ("qt/mainwindow/Unit1.cpp", "pictures/Pictures.h", True),
    ("qt/mainwindow/Unit1.cpp", "mixer/SdlMixer.h", False),
    ("qt/mainwindow/Unit1.cpp", "controllers/SdlGamepads.h", False),
    ("sdl/mixer/SdlMixer.cpp", "module/SoundModule.h", True),
    ("sdl/mixer/SdlMixer.cpp", "mainwindow/Unit1.h", False),
    ("sdl/mixer/SdlMixer.cpp", "pictures/Pictures.h", False),
    ("sdl/mixer/SdlMixer.cpp", "QObject", False),
]


def command_of(commands, source_dir, unit_file):
    path = os.path.join(source_dir, unit_file)
    for entry in commands:
        if os.path.normpath(entry["file"]) == path:
            words = entry.get("arguments") or shlex.split(entry["command"])
            return entry["directory"], words
    sys.exit(f"{unit_file} is not in the compile commands")


def planted_command(words, planted):
    # The unit's own flags, its source and object swapped for the planted file, checked only.
    out, skip = [], False
    for word in words:
        if skip:
            skip = False
            continue
        if word in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if word in ("-MD", "-MMD"):
            continue
        out.append(word)
    return out + ["-fsyntax-only", planted]


def main():
    commands = json.load(open(sys.argv[1]))
    source_dir = os.path.realpath(sys.argv[2])
    wrong = []
    with tempfile.TemporaryDirectory() as folder:
        for unit_file, header, builds in CASES:
            planted = os.path.join(folder, "Planted.cpp")
            spelt = f"<{header}>" if "/" not in header else f'"{header}"'
            with open(planted, "w") as f:
                f.write(f"#include {spelt}\n")
            directory, words = command_of(commands, source_dir, unit_file)
            result = subprocess.run(planted_command(words, planted), cwd=directory, capture_output=True, text=True)
            built = result.returncode == 0
            # Failing for the right reason: the header is not on the unit's include path.
            unreachable = "No such file or directory" in result.stderr or "file not found" in result.stderr
            unit = unit_file.split("/")[0]
            print(f"{unit}: #include {spelt}: {'builds' if built else 'fails'}")
            if built != builds or (not built and not unreachable):
                wrong.append(f"{unit}: #include {spelt} {'built' if built else 'failed'}: {result.stderr.strip()}")
    for line in wrong:
        print("WRONG:", line)
    sys.exit(1 if wrong else 0)


main()
