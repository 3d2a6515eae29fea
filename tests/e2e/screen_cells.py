#!/usr/bin/env python3
"""Compares two screens as tmux's capture-pane -p -e gives them, cell by cell: the
character, its background, its attributes, and its foreground where it shows (not on
a blank). A cell past the end of a line in either capture is one tmux left unwritten
or cleared, and is not compared. Prints each difference; exits 1 when there is one."""
import re
import sys

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def cells(text):
    screen = []
    state = {"fg": "default", "bg": "default", "attrs": frozenset()}
    for line in text.split("\n"):
        row = []
        position = 0
        for match in list(SGR.finditer(line)) + [None]:
            end = match.start() if match else len(line)
            for character in line[position:end]:
                row.append((character, state["fg"], state["bg"], state["attrs"]))
            if not match:
                break
            position = match.end()
            parts = match.group(1).split(";") if match.group(1) else ["0"]
            i = 0
            while i < len(parts):
                code = int(parts[i] or 0)
                if code == 0:
                    state = {"fg": "default", "bg": "default", "attrs": frozenset()}
                elif code in (38, 48):
                    key = "fg" if code == 38 else "bg"
                    state[key] = parts[i + 2] if parts[i + 1] == "5" else ":".join(parts[i + 2:i + 5])
                    i += 2 if parts[i + 1] == "5" else 4
                elif code == 39:
                    state["fg"] = "default"
                elif code == 49:
                    state["bg"] = "default"
                elif 30 <= code <= 37 or 90 <= code <= 97:
                    state["fg"] = str(code)
                elif 40 <= code <= 47 or 100 <= code <= 107:
                    state["bg"] = str(code)
                elif code in (22, 25, 27):
                    off = {22: {1, 2}, 25: {5}, 27: {7}}[code]
                    state["attrs"] = frozenset(a for a in state["attrs"] if a not in off)
                else:
                    state["attrs"] = state["attrs"] | {code}
                i += 1
        screen.append(row)
    return screen


def shown(cell):
    character, fg, bg, attrs = cell
    return (character, "" if character == " " and 7 not in attrs else fg, bg, sorted(attrs))


def main():
    first, second = (cells(open(name, encoding="utf-8").read()) for name in sys.argv[1:3])
    differences = 0
    for r, (a, b) in enumerate(zip(first, second)):
        for c, (x, y) in enumerate(zip(a, b)):
            if shown(x) != shown(y):
                differences += 1
                if differences <= 20:
                    print(f"row {r + 1} column {c + 1}: {shown(x)} against {shown(y)}")
    if len(first) != len(second):
        print(f"{len(first)} rows against {len(second)}")
        differences += 1
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
