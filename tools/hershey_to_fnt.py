#!/usr/bin/env python3
"""Turns a Hershey font (.jhf, e.g. /usr/share/hershey-fonts/futural.jhf from Debian's
hershey-fonts-data) into Tirrel's vector font file qor.fnt.

Hershey glyphs are strokes on a grid with y pointing down and the baseline at y = 9; the glyphs
of a .jhf file are the printable ASCII characters from the blank on, in order. Each point is
scaled by 1/scale, rounded to the integer grid of font cells and moved so that the baseline lies
at cell y = 2 (descenders reach down to 0) and each glyph starts at x = 0. Repeated points and
points in the middle of a straight run are dropped; a stroke that shrinks to one point or a closed
stroke within one cell (a dot) becomes a one-cell square, since a line strip of one vertex draws nothing.

Usage: hershey_to_fnt.py [--scale S] [--name NAME] input.jhf output.fnt
"""
import argparse
import sys

BASELINE = 9    # Hershey y of the baseline
LIFT = 2        # cell y of the baseline in the output
# Drawn by hand in cells: the grid is too coarse for the scaled-down originals.
HAND = {
    "{": [[(3, 10), (2, 10), (1, 9), (1, 6), (0, 5), (1, 4), (1, 1), (2, 0), (3, 0)]],
    "}": [[(0, 10), (1, 10), (2, 9), (2, 6), (3, 5), (2, 4), (2, 1), (1, 0), (0, 0)]],
    ",": [[(0, 3), (1, 3), (1, 1), (0, 0)]],
    ";": [[(0, 5), (1, 5), (1, 6), (0, 6), (0, 5)], [(0, 3), (1, 3), (1, 1), (0, 0)]],
}
# futural draws these dots three units above the baseline; they read better resting on it
Y_SHIFT = {".": 3, ",": 3, ":": 3, ";": 3}


def read_jhf(path):
    """The glyph records of a .jhf file: each a list of strokes of (x, y) points, in file order.
    Records may be wrapped over several lines; the vertex count says how long each one is."""
    text = open(path, encoding="latin-1").read().splitlines()
    glyphs, i = [], 0
    while i < len(text):
        line = text[i]
        i += 1
        if len(line) < 8 or not line.strip():
            continue
        count = int(line[5:8])
        data = line[8:]
        while len(data) < 2 * count and i < len(text):
            data += text[i]
            i += 1
        data = data[2:2 * count]  # the first pair is the left and right bearing
        strokes, cur = [], []
        for k in range(0, len(data) - 1, 2):
            pair = data[k:k + 2]
            if pair == " R":
                if cur:
                    strokes.append(cur)
                cur = []
                continue
            cur.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        if cur:
            strokes.append(cur)
        glyphs.append(strokes)
    return glyphs


def rnd(v):
    """Rounds half away from zero, the same on both sides of the axis."""
    return int(v + 0.5) if v >= 0 else -int(-v + 0.5)


def simplify(points):
    """Drops repeated points and the middle points of straight runs."""
    out = []
    for p in points:
        if out and out[-1] == p:
            continue
        if len(out) >= 2:
            (ax, ay), (bx, by) = out[-2], out[-1]
            cross = (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)
            same_way = (bx - ax) * (p[0] - bx) + (by - ay) * (p[1] - by) > 0
            if cross == 0 and same_way:
                out[-1] = p
                continue
        out.append(p)
    return out


def convert(strokes, scale, shift=0):
    lines = []
    for s in strokes:
        pts = simplify([(rnd(x / scale), LIFT + rnd((BASELINE - y - shift) / scale)) for x, y in s])
        xs, ys = [x for x, _ in pts], [y for _, y in pts]
        if s[0] == s[-1] and len(s) > 2 and max(xs) - min(xs) <= 1 and max(ys) - min(ys) <= 1:
            pts = [(min(xs), min(ys))]  # a closed stroke within one cell is a dot
        if len(pts) == 1:
            x, y = pts[0]
            pts = [(x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1), (x, y)]
        lines.append(pts)
    if not lines:
        return lines
    minx = min(x for l in lines for x, _ in l)
    return [[(x - minx, y) for x, y in l] for l in lines]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--scale", type=float, default=3.0, help="Hershey units per font cell")
    ap.add_argument("--name", default="simplex", help="the font's one-word name")
    ap.add_argument("input")
    ap.add_argument("output")
    a = ap.parse_args()
    glyphs = read_jhf(a.input)
    records = []
    for i, strokes in enumerate(glyphs):
        c = chr(32 + i)
        if c == " " or 32 + i > 126:
            continue  # a blank cannot be stored: the reader skips whitespace
        lines = HAND.get(c) or convert(strokes, a.scale, Y_SHIFT.get(c, 0))
        if not lines:
            continue
        rec = c + " " + str(len(lines)) + " "
        for l in lines:
            rec += str(len(l)) + " " + "".join("%d %d " % p for p in l)
        records.append(rec + "\n")
    with open(a.output, "w", newline="\n") as out:
        out.write("name " + a.name + "\n")
        out.write("num_chars %d\n" % len(records))
        out.writelines(records)
        out.write("num_kerns 0\n")
    print("%s: %d glyphs" % (a.output, len(records)), file=sys.stderr)


if __name__ == "__main__":
    main()
