#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The documents name only what exists: every backticked path in them is a file or folder of the
# tree and every backticked target one of the build's; in the documents given with --names, every
# backticked name of the code (not of Qt, SDL or the other libraries) occurs in the code too.
# Usage: documents.py SOURCE_DIR DOCUMENT... --names DOCUMENT...
import os
import re
import sys

top = os.path.realpath(sys.argv[1])
code_folders = ["core", "qt", "sdl", "assets", "tests", "bench", "tools", "packaging", "debian", ".ci"]
code_endings = (".h", ".cpp", ".txt", ".cmake", ".sh", ".py", ".in", ".json")


def read_code():
    texts = []
    for folder in code_folders:
        for root, _, files in os.walk(os.path.join(top, folder)):
            for name in files:
                path = os.path.join(root, name)
                if name.endswith(code_endings) or os.access(path, os.X_OK) or "/debian/" in path:
                    try:
                        texts.append(open(path, encoding="utf-8").read())
                    except (UnicodeDecodeError, IsADirectoryError):
                        pass
    for name in ["CMakeLists.txt", "CMakePresets.json", ".clang-tidy", ".clang-format"]:
        texts.append(open(os.path.join(top, name), encoding="utf-8").read())
    return "\n".join(texts)


code = read_code()
# The build's targets and the files it names: what add_library, add_executable, add_custom_target,
# the tests' and fuzzers' helpers and OUTPUT_NAME declare.
targets = set(re.findall(r"(?:add_library|add_executable|add_custom_target|stackle_executable)\((\w+)", code))
targets |= {"fuzz_" + name for name in re.findall(r"stackle_fuzzer\((\w+)", code)}
functions = set(re.findall(r"^\s*function\((\w+)", code, flags=re.M))
# The libraries' own names, which the documents name beside ours.
libraries = re.compile(r"(SDL|Mix|fluid|snd|xcb|wl|pa|g)_\w+|Q[A-Z]\w*|q[A-Z]\w*|Qt\w*")
built_files = {f"lib{name}.so" for name in re.findall(r"OUTPUT_NAME ([\w-]+)", code)}


def source_walk():
    # The tree's own files: not the build folders (build/, build-asan/, a package build's obj-*/)
    # nor git's and quilt's.
    for root, folders, files in os.walk(top):
        if root == top:
            folders[:] = [f for f in folders if not f.startswith(("build", "obj-", "."))]
        yield root, folders, files


tree_names = {name for _, folders, files in source_walk() for name in folders + files}


def exists(path):
    path = path.rstrip("/")
    # A file named alone is one somewhere in the tree.
    if "/" not in path:
        return path in tree_names
    full = os.path.join(top, path)
    # A file named without its ending stands for its header and source.
    return any(os.path.exists(full + ending) for ending in ("", ".h", ".cpp"))


def problem(name, names):
    if " " in name or name.startswith(("-", "$", "~", "/", "\"", "../", "build")) or any(c in name for c in "=<*{"):
        return None  # a command, an option, a variable, a pattern, a path outside the tree or in a build
    if ":" in name.replace("::", ""):
        return None  # a benchmark's row, a test's label
    if name in built_files or name in targets or name in functions:
        return None
    if re.fullmatch(r"lib[\w-]+\.so", name):
        return "no library of that name is built"
    if re.fullmatch(r"stackle_\w+|\w+_(tests|bench)", name):
        return "no such target"
    if "/" in name or name.endswith((".h", ".cpp", ".sh", ".md", ".txt", ".py", ".cmake")):
        if name.startswith(("http", "usr/", "share/", "lib/", "games/", "bin/", "etc/")):
            return None
        return None if exists(name) else "no such file or folder"
    if names and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*", name) and not libraries.fullmatch(name):
        word = name.split("::")[-1]
        return None if re.search(r"\b" + re.escape(word) + r"\b", code) else "not in the code"
    return None


failures = []
arguments = sys.argv[2:]
split = arguments.index("--names") if "--names" in arguments else len(arguments)
for index, document in enumerate(arguments):
    if index == split:
        continue
    names = index > split
    text = open(os.path.join(top, document), encoding="utf-8").read()
    # Code blocks are examples and drawings, not names; a name may run over a line's end.
    text = re.sub(r"```.*?```", lambda block: "\n" * block.group(0).count("\n"), text, flags=re.S)
    for match in re.finditer(r"`([^`]+)`", text):
        reason = problem(" ".join(match.group(1).split()), names)
        if reason:
            number = text.count("\n", 0, match.start()) + 1
            failures.append(f"{document}:{number}: `{match.group(1)}`: {reason}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
