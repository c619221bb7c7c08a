"""Where the on-screen menu's items are in the real program's window: the places of the layout
file d_menu (one record per item, in the order of stage/menu_items.h), moved as the menu moves
them so the tab row stands four text lines under the window's top, and within each item the part
a user clicks, laid out as the widgets lay themselves out in the shipped font. Points are in
window pixels with y counted up from the bottom (harness clicks take from_bottom=True)."""

import os
import re

import harness

FONT = harness.ScreenFont()
LIFT = 4                                  # twice the cell height: small buttons beside text
LINE = FONT.line_height + 4               # one text line


def item_ids():
    """The items' names (without "mi_") in the order of d_menu."""
    with open(os.path.join(harness.source_dir(), "stage", "menu_items.h")) as f:
        text = f.read()
    body = text[text.index("enum menu_item {"):text.index("num_menu_items")]
    body = re.sub(r"//[^\n]*", "", body)
    return [n[3:] for n in re.findall(r"\b(mi_\w+)\b", body)]


class MenuLayout:
    def __init__(self, height, layout_text=None):
        text = layout_text or harness.factory_text("d_menu")
        records = [line.split() for line in text.splitlines()]
        ids = item_ids()
        assert len(records) == len(ids) == 228
        self.places = {i: (int(r[1]), int(r[2])) for i, r in zip(ids, records)}
        file_y = self.places["tab_file"][1]
        self.dy = (height - 1 - 4 * LINE) - file_y

    def at(self, item):
        x, y = self.places[item]
        return x, y + self.dy

    # the parts of an item
    def caption(self, item):
        """A button, checkbutton or label: inside its text."""
        x, y = self.at(item)
        return x + 4, y + 8

    def square(self, item, size):
        """An arrow, plus or minus button of that side, or a tap pad."""
        x, y = self.at(item)
        return x + size // 2, y + size // 2

    def spinner_arrow(self, item, caption, up=True):
        """A spinner's increase (or decrease) arrow: after its caption, raised by the lift."""
        x, y = self.at(item)
        left = x + FONT.width(caption) + 5
        if up:
            left += 10 + 5 - 1
        return left + 5, y + LIFT + 5

    def spinner_field_end(self, item, caption, text):
        """The right end of a spinner's value field holding text."""
        x, y = self.at(item)
        field = x + FONT.width(caption) + 5 + 10 + 5 - 1 + 10 + 5
        return FONT.field_end(field, text), y + 5

    def options_arrow(self, item, right=True):
        """An options list's left or right arrow, raised by the lift."""
        x, y = self.at(item)
        return (x + 10 + 4 + 5 if right else x + 5), y + LIFT + 5

    def field_end(self, item, caption, text):
        """The right end of a label field's field holding text."""
        x, y = self.at(item)
        field = x + FONT.width(caption) + 10
        return FONT.field_end(field, text), y + 5

    def slider(self, item, fraction, width=128):
        x, y = self.at(item)
        return x + int(fraction * width), y + 5


def tab_points(layout, captions):
    """The tab row as the menu lays it out: File at its place, each next tab 20 pixels after the
    caption before it. Returns the click point of each caption, in order."""
    x, y = layout.at("tab_file")
    points = []
    for c in captions:
        points.append((x + 4, y + 8))
        x += FONT.width(c) + 20
    return points


def console_signature(t):
    """The lit pixels of the console's newest line (the folded console's one line, top left)."""
    shot = t.screenshot("console")
    x0, y0, _, _ = t.geometry()
    return tuple(shot.count_lit(x0 + x, y0, 1, 30, threshold=100) for x in range(0, 320))


def tcl_word(text):
    """The text as one bare Tcl word that reads back as it is: every sign backslashed."""
    return "".join(c if c.isalnum() else "\\" + c for c in text)


def assert_console_line(t, text):
    """The console's newest line reads text: echoed, the same text draws the same pixels (and
    another text other ones)."""
    shown = console_signature(t)
    t.tcl("echo " + tcl_word(text[::-1]))
    harness.wait_until(lambda: console_signature(t) != shown, what="another console line")
    t.tcl("echo " + tcl_word(text))
    harness.wait_until(lambda: console_signature(t) == shown, what="%r in the console" % text)
