"""The shipped country outlines, factory/country/, read whole and strictly: the index's count and
names, one plain-named file per name and no other file, and every outline file in its exact form
(area count, point counts, boxes, closed rings of finite points inside 0..1 by -0.5..0.5).
The same checker is shown a few damaged folders, each of which it must refuse."""
import math
import os
import re
import shutil
import tempfile
import unittest

SOURCE = os.environ.get("TIRREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = os.path.join(SOURCE, "factory", "country")
PLAIN_NAME = re.compile(r"[A-Za-z0-9][A-Za-z0-9_.-]*\Z")
MAX_POINTS = 4000


class Malformed(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Malformed(what)


def fixed(item, what):
    """A number as the generator writes it: plain fixed notation, finite."""
    expect(re.fullmatch(r"-?\d+\.\d+", item) is not None, "%s: %r is not a plain number" % (what, item))
    value = float(item)
    expect(math.isfinite(value), "%s: %r is not finite" % (what, item))
    return value


def read_index(folder):
    """The names of the index, after checking its count against them."""
    with open(os.path.join(folder, "index"), encoding="ascii") as f:
        items = f.read().split()
    expect(items and items[0].isdigit(), "index: no count")
    names = items[1:]
    expect(int(items[0]) == len(names), "index: count %s for %d names" % (items[0], len(names)))
    return names


def read_country(path):
    """The areas of one outline file as lists of (x, y), after checking every count, box, ring
    and bound; nothing may follow the last area."""
    with open(path, encoding="ascii") as f:
        items = f.read().split()
    name = os.path.basename(path)
    expect(items[:1] == ["num_areas"] and len(items) > 1 and items[1].isdigit(), name + ": no area count")
    count, at, areas = int(items[1]), 2, []
    expect(count >= 1, name + ": no area")
    for a in range(count):
        where = "%s area %d" % (name, a + 1)
        expect(items[at:at + 1] == ["num_points"] and items[at + 1:at + 2] and items[at + 1].isdigit(),
               where + ": no point count")
        points = int(items[at + 1])
        expect(4 <= points <= MAX_POINTS, "%s: %d points" % (where, points))
        expect(items[at + 2:at + 3] == ["bbox"], where + ": no bbox")
        box = [fixed(v, where + " bbox") for v in items[at + 3:at + 7]]
        expect(len(box) == 4, where + ": short bbox")
        at += 7
        values = items[at:at + 2 * points]
        expect(len(values) == 2 * points, "%s: %d points said, %d numbers present"
               % (where, points, len(values)))
        ring = [(fixed(values[i], where), fixed(values[i + 1], where)) for i in range(0, len(values), 2)]
        at += 2 * points
        expect(ring[0] == ring[-1], where + ": ring not closed")
        for x, y in ring:
            expect(0 <= x <= 1 and -0.5 <= y <= 0.5, "%s: point %g %g out of bounds" % (where, x, y))
        xs, ys = [p[0] for p in ring], [p[1] for p in ring]
        expect(box == [min(xs), min(ys), max(xs), max(ys)], where + ": bbox is not the points' box")
        areas.append(ring)
    expect(at == len(items), "%s: %d items after the last area" % (name, len(items) - at))
    return areas


def check_folder(folder):
    """Every check over a country folder; the outline files by name."""
    names = read_index(folder)
    folded = set()
    for name in names:
        expect(PLAIN_NAME.match(name) and ".." not in name and name != "index",
               "%r is not a plain file name" % name)
        expect(name.lower() not in folded, name + ": twice, without regard to case")
        folded.add(name.lower())
    present = set(os.listdir(folder)) - {"index"}
    expect(present == set(names), "files without a name: %s, names without a file: %s"
           % (sorted(present - set(names)), sorted(set(names) - present)))
    return {name: read_country(os.path.join(folder, name)) for name in names}


class ShippedCountries(unittest.TestCase):

    def test_the_shipped_folder_reads_whole(self):
        countries = check_folder(FOLDER)
        self.assertGreater(len(countries), 150)
        for name in ("Italy", "United_Kingdom", "France", "Democratic_Republic_of_the_Congo",
                     "Bosnia_and_Herzegovina", "Cote_dIvoire"):
            self.assertIn(name, countries)
        # the mainland comes first: Italy's boot and Sicily before Sardinia, and more points
        self.assertGreaterEqual(len(countries["Italy"]), 2)
        self.assertGreater(len(countries["Italy"][0]), len(countries["Italy"][1]))

    def test_each_area_fills_its_frame(self):
        # scaled so its larger side is 1 and centred on (0.5, 0)
        for name, areas in check_folder(FOLDER).items():
            for a, ring in enumerate(areas):
                xs, ys = [p[0] for p in ring], [p[1] for p in ring]
                w, h = max(xs) - min(xs), max(ys) - min(ys)
                self.assertAlmostEqual(max(w, h), 1, delta=2e-6, msg="%s area %d" % (name, a + 1))
                self.assertAlmostEqual(max(xs) + min(xs), 1, delta=2e-6, msg=name)
                self.assertAlmostEqual(max(ys) + min(ys), 0, delta=2e-6, msg=name)


class DamagedFolders(unittest.TestCase):
    """Each damage must be refused, so the shipped folder's pass means something."""

    AREA = "num_points 4\nbbox 0.000000 -0.500000 1.000000 0.500000\n" \
           "0.000000 -0.500000\n1.000000 -0.500000\n0.500000 0.500000\n0.000000 -0.500000\n"

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="country_")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, name, text):
        with open(os.path.join(self.folder, name), "w") as f:
            f.write(text)

    def test_a_good_folder_passes(self):
        self.write("index", "2\nLand\nOther_Land\n")
        self.write("Land", "num_areas 1\n" + self.AREA)
        self.write("Other_Land", "num_areas 2\n" + self.AREA + self.AREA)
        self.assertEqual(sorted(check_folder(self.folder)), ["Land", "Other_Land"])

    def test_each_damage_is_refused(self):
        good = "num_areas 1\n" + self.AREA
        cases = [
            ("count above the names", "2\nLand\n", {}),
            ("name with a slash", "1\n../Land\n", {}),
            ("names equal but for case", "2\nLand\nLAND\n", {"LAND": good}),
            ("name without its file", "2\nLand\nGone\n", {}),
            ("file without a name", "1\nLand\n", {"Stray": good}),
            ("area count past the areas", "1\nLand\n", {"Land": "num_areas 2\n" + self.AREA}),
            ("point count past the points", "1\nLand\n", {"Land": good.replace("num_points 4", "num_points 5")}),
            ("numbers past the point count", "1\nLand\n", {"Land": good + "0.500000 0.000000\n"}),
            ("ring left open", "1\nLand\n", {"Land": good[:good.rindex("0.000000 -0.500000")] + "0.100000 -0.500000\n"}),
            ("not a number", "1\nLand\n", {"Land": good.replace("1.000000 -0.500000\n", "nan -0.500000\n")}),
            ("outside the frame", "1\nLand\n", {"Land": good.replace("0.500000 0.500000\n", "0.500000 0.700000\n")}),
            ("bbox not the points'", "1\nLand\n", {"Land": good.replace("bbox 0.000000", "bbox 0.100000")}),
        ]
        for label, index, files in cases:
            with self.subTest(label):
                for name in os.listdir(self.folder):
                    os.remove(os.path.join(self.folder, name))
                self.write("index", index)
                for name, text in dict({"Land": good}, **files).items():
                    self.write(name, text)
                with self.assertRaises(Malformed):
                    check_folder(self.folder)


if __name__ == "__main__":
    unittest.main()
