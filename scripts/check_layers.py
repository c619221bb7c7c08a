#!/usr/bin/env python3
"""Checks that every source file keeps to the layers of layers.txt.

A file of a layer may include the headers of its own layer, of the layers it builds on (and what
they build on), and of the packages its layer names; nothing else. The build already refuses most
forbidden includes (a library sees only the headers of what it links), but system packages live
in folders every compiler searches, and a relative path can reach around the include folders:
this check reads the includes themselves. It also refuses a table whose layers build on layers
listed above them, and a folder of code that is no layer. And above the stage, the layers that
drive the instruments (the menu, the commands, the frame) know an instrument only through the
stage's `instrument`: outside the one file that builds the globals, none of their files includes an
instrument's header or names a concrete instrument's class or global.

Usage: check_layers.py [--root DIR]. Prints one line per fault; exit status 1 when there is any.
"""
import argparse
import os
import re
import sys

# Folders of code that are no layer: they may include anything.
NOT_LAYERS = {"tests", "bench", "tools"}

# Package headers by package name; the first pattern that matches names the package.
PACKAGE_HEADERS = [
    ("sdl_keys", r"SDL/SDL_keysym\.h$"),
    ("sdl", r"SDL/|SDL\.h$"),
    ("gl", r"GL/"),
    ("tcl", r"(tcl|tclDecls|tk)\.h$"),
    ("rtaudio", r"rtaudio/|RtAudio\.h$"),
    ("rtmidi", r"rtmidi/|RtMidi\.h$"),
    ("kissfft", r"kissfft/|kiss_fft"),
    ("boost", r"boost/"),
    ("test tools", r"(gtest|gmock|benchmark)/"),
]

# The layers of the instruments, the layer below them that every instrument stands on, and the
# one file above them that names them (the composition root).
PLAYER_LAYERS = {"keyboard", "instruments"}
STAGE = "stage"
COMPOSITION_ROOT = "frame/globals.cpp"
# The concrete instruments' classes and globals.
CONCRETE_INSTRUMENTS = [
    "tir", "microtonal_keyboard_instrument",
    "keyboard_keyboard", "keyboard_keyboard_instrument",
    "mondrian", "mondrian_instrument",
    "sounding_board", "binaural_drones_instrument",
]
INSTRUMENT_NAME = re.compile(r"\b(%s)\b" % "|".join(CONCRETE_INSTRUMENTS))
# Comments and the texts of string and character literals, which may name anything.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = re.compile(r"\.(h|hpp|cpp|cc)$")


def read_table(path):
    """The layers in order: a list of (name, builds on, packages), and the faults of the table."""
    layers, faults = [], []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            left, _, right = line.partition("|")
            words = left.split()
            name, below = words[0], words[1:]
            seen = [l[0] for l in layers]
            for b in below:
                if b not in seen:
                    faults.append("%s:%d: %s builds on %s, which is not a layer listed before it"
                                  % (path, number, name, b))
            layers.append((name, below, right.split()))
    return layers, faults


def reachable(layers):
    """Per layer, the layers its files may include: itself and all it builds on."""
    closure = {}
    for name, below, _ in layers:
        r = {name}
        for b in below:
            r |= closure.get(b, {b})
        closure[name] = r
    return closure


def package_of(header):
    for package, pattern in PACKAGE_HEADERS:
        if re.search(pattern, header):
            return package
    return None


def check_file(root, path, layer, names, closure, packages):
    faults = []
    relative = os.path.relpath(path, root)
    with open(path, errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, header = m.groups()
            where = "%s:%d: " % (relative, number)
            first = header.split("/", 1)[0]
            if ".." in header.split("/"):
                faults.append(where + 'includes "%s": a path out of the folder reaches around the layers'
                              % header)
            elif "/" in header and first in names:
                if first not in closure[layer]:
                    faults.append(where + 'includes "%s": %s does not build on %s' % (header, layer, first))
            elif quote == '"' and "/" in header and first in NOT_LAYERS:
                faults.append(where + 'includes "%s": a layer includes nothing of %s/' % (header, first))
            else:
                package = package_of(header)
                if package and package not in packages[layer]:
                    faults.append(where + "includes <%s>: %s does not use %s" % (header, layer, package))
    return faults


def drives_instruments(layer, closure):
    """A layer above the stage that is no instrument's own: it must reach instruments through it."""
    return layer not in PLAYER_LAYERS and layer != STAGE and STAGE in closure[layer]


def check_names(root, path):
    """The includes of an instrument's header and the names of concrete instruments in a file of
    a layer that drives them."""
    faults = []
    relative = os.path.relpath(path, root)
    with open(path, errors="replace") as f:
        text = f.read()
    for number, line in enumerate(text.split("\n"), 1):
        m = INCLUDE.match(line)
        if m and m.group(2).split("/", 1)[0] in PLAYER_LAYERS:
            faults.append('%s:%d: includes "%s": only %s knows the concrete instruments'
                          % (relative, number, m.group(2), COMPOSITION_ROOT))
    # blank out comments and literals, keeping the line ends so line numbers hold
    code = NOT_CODE.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for number, line in enumerate(code.split("\n"), 1):
        if line.lstrip().startswith("#"):
            continue
        for m in INSTRUMENT_NAME.finditer(line):
            faults.append("%s:%d: names the instrument %s: only %s knows the concrete instruments"
                          % (relative, number, m.group(1), COMPOSITION_ROOT))
    return faults


def check(root):
    layers, faults = read_table(os.path.join(root, "layers.txt"))
    names = [l[0] for l in layers]
    closure = reachable(layers)
    packages = {name: set(p) for name, _, p in layers}
    for entry in sorted(os.listdir(root)):
        folder = os.path.join(root, entry)
        if not os.path.isdir(folder) or os.path.islink(folder) or entry.startswith((".", "build")):
            continue
        for dirpath, dirnames, filenames in os.walk(folder):
            dirnames.sort()
            for name in sorted(filenames):
                if not SOURCE.search(name):
                    continue
                path = os.path.join(dirpath, name)
                if entry in NOT_LAYERS:
                    continue
                if entry not in names:
                    faults.append("%s: code in %s/, which is no layer of layers.txt"
                                  % (os.path.relpath(path, root), entry))
                    continue
                faults += check_file(root, path, entry, names, closure, packages)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if drives_instruments(entry, closure) and relative != COMPOSITION_ROOT:
                    faults += check_names(root, path)
    return faults


def main():
    parser = argparse.ArgumentParser(description="Checks the includes against layers.txt.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    faults = check(os.path.abspath(args.root))
    for f in faults:
        print(f)
    if faults:
        print("%d include(s) break the layers of layers.txt" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
