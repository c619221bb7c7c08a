#!/usr/bin/env python3
"""Writes the factory layout of the on-screen menu, factory/d_menu: one record "name x y" per
menu item, 228 of them in the order of stage/menu_items.h, which the program reads by position.

The items themselves (their kinds, captions and sizes) are read from the program's own table in
control/menu_table.h, so the two cannot drift apart; their arrangement is the table TABS below:
each tab's items in rows, the rows in columns. Widths are measured with the screen font
factory/qor.fnt at its shipped size exactly as the widgets lay themselves out (for the texts that
change at run time, the widest they become), and the layout is checked to fit every window of
WINDOWS: the tab row four text lines under the window's top, each tab's panel clear of the bottom
row of buttons and inside the window's right edge. A layout that does not fit stops the script.
The places are written for a window of the first size; the program moves every item by the same
amount to its own window's height.

Usage: python3 tools/make_menu_layout.py [SOURCE_DIR]   (writes SOURCE_DIR/factory/d_menu)
"""
import os
import re
import sys

WINDOWS = [(1024, 768), (800, 600)]   # the window sizes every tab must fit
CELL = 2                  # the font's cell size in pixels
CHAR_SPACING = 4
WORD_SPACING = 2 * CHAR_SPACING
LINE_SPACING = 4
LIFT = 2 * CELL
X0 = 10                   # the File tab's left edge
ROW = 26                  # pixels from one row of items to the next
ROW_GAP = 10              # pixels between two items of a row
COLUMN_GAP = 20           # pixels between columns
BOTTOM_CLEAR = 52         # the lowest an item's bottom may be: the bottom row and the arrows above it
PANEL_MARGIN = 5          # the panel's margin around the items


# ---- the font

class Font:
    def __init__(self, path):
        words = open(path).read().split()
        i = 2
        assert words[i] == "num_chars"
        n = int(words[i + 1])
        i += 2
        self.glyphs = {}
        widths = []
        for _ in range(n):
            c = words[i]
            i += 1
            lines = int(words[i])
            i += 1
            xs, ys = [], []
            for _ in range(lines):
                points = int(words[i])
                i += 1
                for _ in range(points):
                    xs.append(int(words[i]) * CELL)
                    ys.append(int(words[i + 1]) * CELL)
                    i += 2
            w = max(xs) - min(xs) if xs else 3
            h = max(ys) if ys else 8
            self.glyphs[c] = (w, h)
            widths.append(w)
        self.kerns = {}
        if i < len(words) and words[i] == "num_kerns":
            k = int(words[i + 1])
            i += 2
            for _ in range(k):
                self.kerns[(words[i], words[i + 1])] = int(words[i + 2]) * CELL
                i += 3
        self.line_height = max(h for _, h in self.glyphs.values())
        self.avg_char_width = int(sum(widths) / len(widths) + 0.5)

    def width(self, text):
        x, prev = 0, " "
        for c in text:
            if c == " ":
                x += WORD_SPACING
                prev = " "
                continue
            x += self.kerns.get((prev, c), 0)
            x += self.glyphs.get(c, (3, 8))[0] + CHAR_SPACING
            prev = c
        return x

    def field_width(self, text):
        return self.width(text) + 2 * self.avg_char_width


# ---- the program's table of items

def item_names(source):
    """The item numbers' names in order, from stage/menu_items.h."""
    text = open(os.path.join(source, "stage", "menu_items.h")).read()
    body = text[text.index("enum menu_item {"):]
    body = body[:body.index("num_menu_items")]
    body = re.sub(r"//[^\n]*", "", body)
    return re.findall(r"\b(mi_\w+)\b", body)


def split_arguments(text):
    """The top-level comma-separated parts of text, strings and brackets kept whole."""
    parts, depth, current, i = [], 0, "", 0
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            current += text[i:j + 1]
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += c
        i += 1
    if current.strip():
        parts.append(current.strip())
    return parts


def table_rows(source):
    """The rows of menu_rows in control/menu_table.h, each (builder, arguments)."""
    text = open(os.path.join(source, "control", "menu_table.h")).read()
    start = text.index("menu_rows[num_menu_items] = {") + len("menu_rows[num_menu_items] = {")
    end = text.index("\n};", start)
    body = re.sub(r"//[^\n]*", "", text[start:end])
    rows = []
    for call in split_arguments(body):
        m = re.match(r"(\w+)\((.*)\)$", call, re.S)
        rows.append((m.group(1), split_arguments(m.group(2))))
    return rows


def literal(arg):
    return arg[1:-1] if arg.startswith('"') else None


TAB_CAPTIONS = ["File", "Instrument", "Editors", "Parameters", "Tools", "Tools", "Tools", "Parameters",
                "Misc", "Tools"]
TAB_NUMBERS = {"tab_file": 0, "tab_instrument": 1, "tab_editors": 2, "tab_keyboard_parameters": 3,
               "tab_keyboard_tools": 4, "tab_editor_tools": 5, "tab_binaural_tools": 9}
ARROW_NAMES = {"1": "_left", "2": "_right", "3": "_top", "4": "_bottom"}  # as widget::set_name makes them

# The texts that grow at run time: the widest each item shows.
WIDEST = {
    "mi_modulation_target": " Modulate Drones",
    "mi_am_depth": "Change AM Depth", "mi_fm_depth": "Change FM Depth",
    "mi_am_bpm": "Change AM BPM", "mi_fm_bpm": "Change FM BPM",
    "mi_drone_master_volume": " Drone Master Volume = 0.050000",
    "mi_gater_style": " Style = loop", "mi_voice_am_style": " Voice AM style = loop",
    "mi_voice_fm_style": " Voice FM style = loop",
    "mi_add_drones": "Stop adding drones", "mi_move_drones": "Stop moving drones",
    "mi_carry_tangents": " Vertices desert tangents", "mi_mirror_tangents": " Tangents are not mirrored",
    "mi_shapeform": " Waveform is classical", "mi_save_recording": "Saved 00:00 of 00:00",
    "mi_record": "Recorded 00:00", "mi_tapped_bpm": "000.000",
    "mi_binaural_justification": " Justification = Center", "mi_binaural_key_note": " Key note is start pitch",
    "mi_ball_type": "bouncers", "mi_split_horizontal_mode": " into N boxes",
    "mi_split_vertical_mode": " into N boxes",
}
FIELD_TEXT = "00.000"            # the widest number a spinner's field shows in the factory layout
NAME_FIELD_TEXT = "waveform-name"  # a name field's widest usual text


def set_name(text):
    """The widget's name of a caption, as widget::set_name makes it."""
    return "".join("_" + w for w in text.split())


class Item:
    def __init__(self, name, builder, args, font):
        self.id = name
        self.builder = builder
        caption = literal(args[0]) if args and args[0].startswith('"') else None
        text = WIDEST.get(name, caption or "")
        self.flags = " ".join(args)
        if builder in ("button_item", "check_item"):
            self.record = set_name(caption)
            self.width, self.height = font.width(text), font.line_height
        elif builder == "tab_item":
            self.tab = TAB_NUMBERS[args[0]]
            self.record = set_name(TAB_CAPTIONS[self.tab])
            self.width, self.height = font.width(TAB_CAPTIONS[self.tab]), font.line_height
        elif builder == "arrow_item":
            self.record = ARROW_NAMES[args[0]]
            self.width = self.height = int(args[1])
        elif builder == "sign_item":
            self.record = literal(args[1])
            self.width = self.height = int(args[3])
        elif builder == "label_item":
            self.record = literal(args[2]) if len(args) > 2 else set_name(caption)
            self.width, self.height = font.width(text), font.line_height
        elif builder == "field_item":
            self.record = set_name(caption)
            shown = literal(args[1]) or NAME_FIELD_TEXT
            if "plain" in self.flags and len(shown) < len(NAME_FIELD_TEXT):
                shown = NAME_FIELD_TEXT
            self.width = font.width(caption) + 10 + font.field_width(shown)
            self.height = font.line_height
        elif builder == "options_item":
            self.record = set_name(caption)
            self.width = 10 + 4 + 10 + 9 + font.width(text)
            self.height = font.line_height
        elif builder == "slider_item":
            self.record = literal(args[0])
            self.width, self.height = int(args[4]), 10
        elif builder == "tap_item":
            self.record = literal(args[0])
            self.width = self.height = int(args[2])
        elif builder in ("int_spinner_item", "float_spinner_item"):
            self.record = set_name(caption)
            parts = [font.width(text), 10, 10 - 1, font.field_width(FIELD_TEXT)]
            if "no_step" not in self.flags:
                parts.append(10 - 1)
            self.width = sum(parts) + 5 * (len(parts) - 1)
            self.height = font.line_height
        elif builder == "separator_item":
            self.record = "tab_separator"
            self.width, self.height = 480, 1
        else:
            raise SystemExit("unknown builder " + builder)
        self.place = None


# ---- the arrangement: per tab, columns of rows of items (names without "mi_")

COLUMN = "|"  # starts the next column
TABS = {
    "file": [["record", "clear_recording"], ["file_on_desktop", "save_recording"], ["show_oscilloscope"],
             ["scope_height"], ["scope_samples"], ["turn_off_ui"], ["exit"]],
    "instrument": [["microtonal_keyboard"], ["keyboard_keyboard"], ["mondrian"], ["binaural_drones"]],
    "keyboard_parameters": [
        ["octave_shift_label"], ["octave_shift_down", "octave_shift_up", "octave_shift_bpm"],
        ["gater_label", "gater_bpm"], ["gater_style"], ["voice_volume"], ["modulation_target"], ["am_depth"],
        ["fm_depth"], ["am_bpm"], ["fm_bpm"], ["voice_am_style"], ["voice_fm_style"], COLUMN,
        ["drone_master_volume"], ["drone_master_volume_step", "mute"], ["show_anchors", "show_velocity"],
        ["show_acceleration", "show_gravity"], ["drone_handle_size"], ["drone_trail_length"],
        ["drone_velocity"], ["drone_acceleration"], ["rotate_drone_velocity"], ["drones_per_minute"],
        ["drone_lifetime"], ["orbit_insertion_time"]],
    "keyboard_tools": [
        ["add_drones"], ["move_drones"], ["move_drones_under_gravity"], ["delete_selected_drones"],
        ["select_all_drones"], ["invert_selected_drones"], ["orbit_selected_drones"], ["select_attractees"],
        ["select_attractors"], ["launch_drones"], ["stop_launching_drones"], ["track_drones"],
        ["select_tracked_drones"], ["track_gravity"], ["set_targets"], ["clear_targets"], COLUMN,
        ["create_drone_mesh"], ["mesh_rows"], ["mesh_columns"], ["record_phrase", "clear_phrase"],
        ["phrase_position_label", "phrase_position"], ["range_size_label", "current_to_all"],
        ["default_to_current", "default_to_all"], ["snap_drones"], ["set_key_to_pitch"],
        ["tap_bpm_label", "tap_display", "tapped_bpm"], ["tap_am", "tap_fm", "tap_gater", "tap_octave_shift"],
        ["tap_auto_reset"], ["bounces"], ["rebound_speed"]],
    "editor_tools": [
        ["pan_left", "pan_right", "pan_up", "pan_down", "zoom_in", "zoom_out"],
        ["snap_label", "snap_x", "snap_y", "snap_both", "snap_none"], ["pick_curve"],
        ["insert_vertex", "delete_vertex"], ["fold_tangents", "unfold_tangents"], ["mirror_about_x"],
        ["carry_tangents"], ["mirror_tangents"], ["selection_only"], ["undo", "redo", "copy", "paste"],
        ["library_label", "library_previous", "library_next"], ["library_add", "library_replace", "library_delete"],
        ["curve_name"], COLUMN,
        ["shapeform"], ["draw_replace"], ["capture_label", "capture_start", "capture_assign", "capture_delete"],
        ["curve_roughness"], ["label_vertices"], ["draw_curve_only"], ["show_waveform"], ["cycles"], ["hz"],
        ["rpm", "stop_rotation"]],
    "mondrian_tools": [
        ["add_balls", "ball_type"], ["move_balls"], ["select_all_balls"], ["select_balls_in_box"],
        ["delete_all_balls"], ["freeze_balls", "thaw_balls"], ["clear_modulations"], ["modulate_balls_up"],
        ["flip_ball_direction"], ["split_n"], ["delete_box"], ["delete_all_boxes"], ["make_note_grid"],
        ["make_box_grid"], ["add_remove_slits"], ["remove_slits_in_box"], ["remove_all_slits"], COLUMN,
        ["delete_selected_balls"], ["invert_ball_selection"], ["modulate_balls_down"],
        ["auto_rotate_clockwise"], ["auto_rotate_anticlockwise"], ["stop_auto_rotate"],
        ["randomize_box_color"], ["split_box_horizontally", "split_horizontal_mode"],
        ["split_box_vertically", "split_vertical_mode"], ["select_wreckers"], ["select_healers"],
        ["swap_healers_wreckers"], ["toggle_wreckers"], ["toggle_healers"], ["toggle_bouncers"]],
    "mondrian_parameters": [
        ["octave_shift_label"], ["octave_shift_down", "octave_shift_up", "octave_shift_bpm"], ["min_voices"],
        ["ball_attack_time"], ["ball_decay_time"], ["ball_speed"], ["ball_direction"], ["ball_trail_length"],
        ["note_polygon_points"], ["note_polygon_radius"], ["slit_size"], ["auto_adjust_voices"], ["ball_volume"]],
    "mondrian_misc": [
        ["view_pan_left", "view_pan_right", "view_pan_up", "view_pan_down", "view_zoom_in", "view_zoom_out"],
        ["draw_boxes"], ["fill_boxes"], ["draw_notes"], ["label_notes"], ["draw_balls"]],
    "binaural_tools": [
        ["binaural_on_notes"], ["binaural_from_pitch"], ["binaural_list"], ["binaural_sync"],
        ["binaural_delete_all"], ["binaural_master_volume"], ["binaural_separation"], ["binaural_pairs"],
        ["binaural_start_pitch"], ["binaural_spacing"], ["binaural_fade_time"], ["binaural_justification"],
        ["binaural_key_note"], ["binaural_resize_separation"], ["binaural_close_octave"]],
}
# The Editors tab: the buttons every instrument shows, then one column of the current
# instrument's, each instrument's set in the same place.
EDITORS_SHARED = ["edit_delays", "edit_octave_shift", "edit_compressor", "edit_morse_code"]
EDITORS_OWN = [["edit_waveform", "edit_drone_waveform", "edit_drone_modulation", "edit_voice_modulation",
                "edit_gater"],
               ["edit_kkb_waveform", "edit_kkb_attack", "edit_kkb_decay", "edit_kkb_velocity"],
               ["edit_mondrian_waveform", "edit_mondrian_attack", "edit_mondrian_decay"],
               ["edit_binaural_waveform"]]
UNSHOWN = ["spare_arrow_1", "spare_arrow_2", "spare_cross"]  # of no tab


def place(item, x, y):
    if item.place is not None and item.place != (x, y):
        raise SystemExit("%s is placed twice, at %s and at %s" % (item.id, item.place, (x, y)))
    item.place = (x, y)


def lay_out(items, font):
    """Places every item for the first window; returns the lowest bottom and rightmost edge per tab."""
    by = {i.id: i for i in items}
    get = lambda n: by["mi_" + n]
    ymax = WINDOWS[0][1] - 1
    line = font.line_height + LINE_SPACING
    tab_y = ymax - 4 * line
    first_row = tab_y - 32  # the first row's top just under the separator
    # the tab row: File at its place, the others as the menu's own tab row puts them
    x = X0
    for name in ("tab_file", "tab_instrument", "tab_editors", "tab_keyboard_parameters", "tab_keyboard_tools"):
        place(get(name), x, tab_y)
        x += get(name).width + 20
    place(get("tab_editor_tools"), X0 + get("tab_file").width + 20 + get("tab_instrument").width + 20 +
          get("tab_editors").width + 20, tab_y)
    place(get("tab_binaural_tools"), get("tab_editor_tools").place[0], tab_y)
    place(get("tab_separator"), X0, tab_y - 6)
    for n in UNSHOWN:
        place(get(n), X0, first_row)
    extents = {}

    def columns_of(rows):
        cols, col = [], []
        for r in rows:
            if r == COLUMN:
                cols.append(col)
                col = []
            else:
                col.append(r)
        cols.append(col)
        return cols

    tabs = dict(TABS)
    for tab, rows in tabs.items():
        left = X0
        lowest, rightmost = tab_y, X0
        for col in columns_of(rows):
            y = first_row
            width = 0
            for row in col:
                x = left
                for n in row:
                    place(get(n), x, y)
                    x += get(n).width + ROW_GAP
                width = max(width, x - ROW_GAP - left)
                lowest = min(lowest, y)
                y -= ROW
            rightmost = max(rightmost, left + width)
            left += width + COLUMN_GAP
        extents[tab] = (lowest, rightmost)
    # the Editors tab
    y = first_row
    for n in EDITORS_SHARED:
        place(get(n), X0, y)
        y -= ROW
    shared_width = max(get(n).width for n in EDITORS_SHARED)
    lowest, rightmost = y + ROW, X0 + shared_width
    for own in EDITORS_OWN:
        y = first_row
        for n in own:
            place(get(n), X0 + shared_width + COLUMN_GAP, y)
            rightmost = max(rightmost, X0 + shared_width + COLUMN_GAP + get(n).width)
            lowest = min(lowest, y)
            y -= ROW
    extents["editors"] = (lowest, rightmost)
    return tab_y, extents


def check_fit(tab_y, extents, font):
    line = font.line_height + LINE_SPACING
    for w, h in WINDOWS:
        dy = (h - 1 - 4 * line) - tab_y
        for tab, (lowest, rightmost) in extents.items():
            if lowest + dy < BOTTOM_CLEAR:
                raise SystemExit("the %s tab reaches %d pixels below the bottom row in a window %d high"
                                 % (tab, BOTTOM_CLEAR - (lowest + dy), h))
            if rightmost + PANEL_MARGIN > w - 1:
                raise SystemExit("the %s tab is %d pixels too wide for a window %d wide"
                                 % (tab, rightmost + PANEL_MARGIN - (w - 1), w))


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    font = Font(os.path.join(source, "factory", "qor.fnt"))
    names = item_names(source)
    rows = table_rows(source)
    if len(names) != 228 or len(rows) != 228:
        raise SystemExit("expected 228 items, found %d names and %d rows" % (len(names), len(rows)))
    items = [Item(n, b, a, font) for n, (b, a) in zip(names, rows)]
    tab_y, extents = lay_out(items, font)
    missing = [i.id for i in items if i.place is None]
    if missing:
        raise SystemExit("not placed: " + " ".join(missing))
    check_fit(tab_y, extents, font)
    out = os.path.join(source, "factory", "d_menu")
    with open(out + ".tmp", "w") as f:
        for i in items:
            f.write("%s %d %d\n" % (i.record, i.place[0], i.place[1]))
    os.replace(out + ".tmp", out)
    for tab, (lowest, rightmost) in sorted(extents.items()):
        print("%-20s right %4d  lowest %4d" % (tab, rightmost, lowest))


if __name__ == "__main__":
    main()
