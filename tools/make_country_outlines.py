#!/usr/bin/env python3
"""Turns Natural Earth's 1:110m admin-0 country outlines, as the npm package world-atlas ships them
(countries-110m.json, TopoJSON), into the Countries generator's data folder factory/country/: an
"index" file with the count and the names, and one outline file per country.

Natural Earth is public domain; world-atlas, which redistributes it as TopoJSON, is ISC licensed.
Neither is kept in the repository: install the package in a scratch folder and point this tool at
it. Regenerate with

    (mkdir -p /tmp/world-atlas && cd /tmp/world-atlas && npm init -y >/dev/null &&
        npm install world-atlas@2.0.2)
    python3 tools/make_country_outlines.py \\
        /tmp/world-atlas/node_modules/world-atlas/countries-110m.json factory/country

Each polygon of a country is one area: its outer ring only (holes are dropped), closed, the first
point repeated at the end. Longitudes are squeezed by the cosine of the area's own mean latitude,
then the area is scaled so that its larger side is 1 and centred on (0.5, 0), so x lies in 0..1 and
y in -0.5..0.5. Each area gets its own latitude because each is scaled on its own anyway: a
country's mean latitude would stretch France's mainland by its overseas part. Areas are sorted by
decreasing true area, so the first is the mainland. Names become plain file names: the data set's
abbreviations spelled out, accents dropped, blanks as '_'; a name that still is not one stops the
tool, as do two names equal but for case. The output replaces the folder whole.

Usage: make_country_outlines.py countries-110m.json out-folder
"""
import json
import math
import os
import re
import shutil
import sys
import tempfile
import unicodedata

# the data set's short forms, each a whole word, spelled out in this order
EXPANSIONS = [
    (r"\bDem\. Rep\. ", "Democratic Republic of the "),
    (r"\bRep\.", "Republic"),
    (r"\bHerz\.", "Herzegovina"),
    (r"\bFr\. S\. ", "French Southern and "),
    (r"\bEq\. ", "Equatorial "),
    (r"\bIs\.", "Islands"),
    (r"\bW\. ", "Western "),
    (r"\bN\. ", "Northern "),
    (r"\bS\. ", "South "),
]
# the names a player types that the data set spells longer
SHORT_NAMES = {"United States of America": "United States"}
# a period left over is an abbreviation the table does not know yet
PLAIN_NAME = re.compile(r"[A-Za-z0-9][A-Za-z0-9_-]*\Z")
MAX_POINTS = 4000    # every point taken becomes a curve vertex
MIN_RING = 4         # a closed ring of fewer points has no inside


def plain_name(name):
    """The file name for a country's name: abbreviations expanded, accents and apostrophes
    dropped, blanks as '_'. Raises ValueError for what still is not a plain file name."""
    name = SHORT_NAMES.get(name, name)
    for short, full in EXPANSIONS:
        name = re.sub(short, full, name)
    bare = "".join(c for c in unicodedata.normalize("NFKD", name) if not unicodedata.combining(c))
    ascii_name = bare.replace("'", "").replace(" ", "_")
    if not PLAIN_NAME.match(ascii_name) or ascii_name.lower() == "index":
        raise ValueError("not a plain file name: %r from %r (add an expansion)" % (ascii_name, name))
    return ascii_name


def decode_arcs(topology):
    """The arcs of a quantised TopoJSON topology as lists of (lon, lat)."""
    (kx, ky), (dx, dy) = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for qx, qy in arc:
            x, y = x + qx, y + qy
            points.append((x * kx + dx, y * ky + dy))
        arcs.append(points)
    return arcs


def ring_points(ring, arcs):
    """A ring given by arc indices (~i is arc i reversed) as one closed list of (lon, lat):
    consecutive arcs share their end point, which is kept once."""
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc[1:] if points else arc)
    if points and points[0] != points[-1]:
        points.append(points[0])
    return points


def outer_rings(geometry, arcs):
    """The outer ring of each polygon of a Polygon or MultiPolygon geometry."""
    if geometry["type"] == "Polygon":
        polygons = [geometry["arcs"]]
    elif geometry["type"] == "MultiPolygon":
        polygons = geometry["arcs"]
    else:
        return []
    return [ring_points(polygon[0], arcs) for polygon in polygons if polygon]


def across_the_date_line(ring):
    """The ring with its longitudes made continuous where it crosses the 180th meridian (Fiji,
    Chukotka), so it does not draw as a band round the world. A ring round the pole (Antarctica)
    crosses it once and cannot close that way: it stays as it is."""
    points, shift = [ring[0]], 0.0
    for (lon0, _), (lon, lat) in zip(ring, ring[1:]):
        if lon - lon0 > 180:
            shift -= 360
        elif lon0 - lon > 180:
            shift += 360
        points.append((lon + shift, lat))
    return points if shift == 0 else ring


def signed_area(points):
    return 0.5 * sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:]))


def mean_latitude(ring):
    """The latitude of the ring's centroid; the mean of its points where it encloses nothing."""
    a = signed_area(ring)
    if abs(a) < 1e-12:
        return sum(lat for _, lat in ring) / len(ring)
    return sum((y0 + y1) * (x0 * y1 - x1 * y0)
               for (x0, y0), (x1, y1) in zip(ring, ring[1:])) / (6 * a)


def normalised_area(ring):
    """One area: the ring projected, scaled so its larger side is 1 and centred on (0.5, 0),
    with its true size for sorting; None for a ring too small or flat to draw."""
    if len(ring) < MIN_RING:
        return None
    ring = across_the_date_line(ring)
    squeeze = math.cos(math.radians(mean_latitude(ring)))
    projected = [(lon * squeeze, lat) for lon, lat in ring]
    xs, ys = [p[0] for p in projected], [p[1] for p in projected]
    side = max(max(xs) - min(xs), max(ys) - min(ys))
    if not side > 0:
        return None
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    points = [(min(max(0.5 + (x - cx) / side, 0.0), 1.0), min(max((y - cy) / side, -0.5), 0.5))
              for x, y in projected]
    return abs(signed_area(projected)), points


def number(v):
    text = "%.6f" % v
    return "0.000000" if text == "-0.000000" else text


def country_text(areas):
    """The outline file: the area count, then per area its point count, box and points."""
    lines = ["num_areas %d" % len(areas)]
    for points in areas:
        rows = [(number(x), number(y)) for x, y in points]
        xs, ys = [float(r[0]) for r in rows], [float(r[1]) for r in rows]
        lines.append("num_points %d" % len(rows))
        lines.append("bbox %s %s %s %s" % (number(min(xs)), number(min(ys)), number(max(xs)),
                                           number(max(ys))))
        lines.extend("%s %s" % r for r in rows)
    return "\n".join(lines) + "\n"


def convert(topology):
    """{file name: outline file text} for every country with at least one drawable area, and
    the names that were changed on the way, as (data set name, file name)."""
    arcs = decode_arcs(topology)
    files, changed, folded = {}, [], {}
    for geometry in topology["objects"]["countries"]["geometries"]:
        source = geometry["properties"]["name"]
        name = plain_name(source)
        if name.lower() in folded:
            raise ValueError("%s and %s differ only in case" % (folded[name.lower()], name))
        folded[name.lower()] = name
        areas = [a for a in (normalised_area(r) for r in outer_rings(geometry, arcs)) if a]
        if not areas:
            continue
        areas.sort(key=lambda a: -a[0])
        for _, points in areas:
            if len(points) > MAX_POINTS:
                raise ValueError("%s has an area of %d points" % (name, len(points)))
        files[name] = country_text([points for _, points in areas])
        if name != source.replace(" ", "_"):
            changed.append((source, name))
    return files, changed


def write_folder(files, out):
    """Writes the index and the outline files into a new folder beside out and puts it in out's
    place, so a failed run leaves the old folder as it was and a new run leaves no stale file."""
    parent = os.path.dirname(os.path.abspath(out))
    os.makedirs(parent, exist_ok=True)
    fresh = tempfile.mkdtemp(prefix=".country-", dir=parent)
    names = sorted(files)
    try:
        with open(os.path.join(fresh, "index"), "w", newline="\n") as f:
            f.write("%d\n" % len(names) + "".join(n + "\n" for n in names))
        for name in names:
            with open(os.path.join(fresh, name), "w", newline="\n") as f:
                f.write(files[name])
    except OSError:
        shutil.rmtree(fresh)
        raise
    os.chmod(fresh, 0o755)
    if os.path.exists(out):
        old = out.rstrip("/") + ".old"
        shutil.rmtree(old, ignore_errors=True)
        os.rename(out, old)
        os.rename(fresh, out)
        shutil.rmtree(old)
    else:
        os.rename(fresh, out)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.split("Usage: ")[-1])
    with open(argv[1], encoding="utf-8") as f:
        topology = json.load(f)
    try:
        files, changed = convert(topology)
    except ValueError as e:
        sys.exit("make_country_outlines: %s" % e)
    write_folder(files, argv[2])
    largest = max(int(line.split()[1]) for text in files.values()
                  for line in text.splitlines() if line.startswith("num_points"))
    print("%d countries, largest area %d points" % (len(files), largest))
    for source, name in changed:
        print("  %s -> %s" % (source, name))


if __name__ == "__main__":
    main(sys.argv)
