#!/usr/bin/env python3
"""The words of the script commands, as a libFuzzer dictionary for the command-table fuzz target:
every long and short name of the command table (control/commands.cpp), every key and alias of the
set-var and get-var rows wherever they are (a `var_row` table in any source file), and the
sub-words the commands take. Read from the sources at each run, so a command or key added later
is in it at once.

    python3 tools/command_words.py > commands.dict
"""

import os
import re
import sys

SUB_WORDS = """left l right r a all os gr am fm loop pong first last v lt rt volume n num_drones selected
s us usa gb uk western w west numeric piano mkb kkb mon sbd rate amount x y add d delete u update i
insert next p prev + - . {} {os gr am fm} {1 2 3} {0.5 0.25} microtonal_keyboard.scale""".split()


def words(top):
    found = set(SUB_WORDS)
    with open(os.path.join(top, "control", "commands.cpp")) as f:
        for m in re.finditer(r'\{"([^"]+)", "([^"]+)", ', f.read()):
            found.update(m.groups())
    row = re.compile(r'^\s*\{"([A-Za-z_.0-9]+)", (?:"([A-Za-z_.0-9]+)"|nullptr), [01],', re.M)
    for folder, _, names in os.walk(top):
        if any(part.startswith(("build", ".")) for part in os.path.relpath(folder, top).split(os.sep)):
            continue
        for name in names:
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(folder, name), errors="replace") as f:
                text = f.read()
            if "var_row" not in text:
                continue
            for m in row.finditer(text):
                found.update(w for w in m.groups() if w)
    return sorted(found)


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for w in words(top):
        print('"%s"' % w.replace("\\", "\\\\").replace('"', '\\"'))


if __name__ == "__main__":
    main()
