// The menu's items as one table: a row per item in the order of "d_menu" (stage/menu_items.h
// numbers them), each giving its kind, caption, colour and numbers; and the tabs' lists of items
// in the order they are drawn and take input. The menu builds its widgets from the table at once,
// each kind in an array of its own sized by the table, so nothing is allocated per item.
#pragma once
#include "stage/menu_items.h"
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/label.h"
#include "widgets/options_list.h"
#include "widgets/slider.h"
#include "widgets/spinner.h"
#include "widgets/tap_display.h"

// Describes every menu item at compile time and derives the widgets' storage from that
// description. A builder function for each kind fills an item_row, leaving what the kind does not
// use at zero, null or empty, and menu_rows strings the rows together. count_of counts them by
// kind to size the arrays of menu_store, so a new row makes room for its own widget. A row's
// position is its item number, so rows and numbering must change together. build_items runs first,
// then set_up_items. The separator must stay the last kind, because build_items sizes its counters
// by it.
enum class item_kind : unsigned char {
  button, check, tab, arrow, plus, minus, cross, label, label_field, options, slider, tap,
  int_spinner, float_spinner, separator,
};

// A colour as fractions from 0 to 1, with a mark for whether there is one at all. A default-made
// one is black with set false, and colour() in the .cpp then leaves the widget alone.
struct item_colour {
  float r = 0, g = 0, b = 0;
  bool set = false;  // false: the toolkit's colour
};
// The default argument of the builders whose colour may be left out.
constexpr item_colour no_colour{};
// Takes channels from 0 to 255 and marks the colour as set. Dividing by 255.0f rather than 255
// keeps the division in floats: 202 becomes about 0.79, where integers would give 0.
constexpr item_colour rgb8(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, true}; }
// For channels already given from 0 to 1; nothing is scaled or checked.
constexpr item_colour fractions(float r, float g, float b) { return {r, g, b, true}; }

// Each flag is a bit of its own, so they combine with |: limited | no_step is 5. The combination
// is a plain unsigned, which is why item_row keeps flags as one. A flag acts only on kinds whose
// case in set_up_items looks at it: on only for checkbuttons, plain only for label fields,
// limited, no_step and carried only for spinners.
enum item_flag : unsigned {
  limited = 1,   // a typed value outside [low, high] is refused
  // A spinner reads this too: it sets its arrows' delays to 5 ms.
  repeat = 2,    // the button (an options list's arrows) repeats while held
  // The step itself is still set from the row; only its display is turned off.
  no_step = 4,   // the spinner's "by" part is taken away
  on = 8,        // the checkbutton is on when built
  plain = 16,    // the field's text is a name, not an expression
  carried = 32,  // the left button picks the control up by its caption and drops it
};

// A plain aggregate that the builders fill by position, all twelve members in this order. Adding,
// removing or moving a member means going through every builder, since neighbours of the same
// type, such as low and high, would swap without an error. The strings are only pointed to, so
// they must live as long as the table; literals do.
struct item_row {
  item_kind kind;
  const char* caption;    // a button's, label's or spinner's caption, an options list's first
                          // text, a tab's caption; "" for none
  const char* name;       // the record's name where the caption gives none; nullptr otherwise
  item_colour colour;
  // A slider uses low and high whatever its flags are; a spinner uses them only when limited is
  // set. value and step are read for spinners alone.
  float value, step, low, high;  // a spinner's numbers, a slider's limits
  unsigned flags;
  // size has further uses: the side of a plus, minus or cross, the width of the separator and, for
  // a tab row, the tab number. direction is read for arrows only.
  int size, direction;    // an arrow's side and direction (1 left, 2 right, 3 up, 4 down); a pad's
                          // side; a slider's width
  const char* text;       // a label field's field
};

// The builders of the rows, by kind.
constexpr item_row button_item(const char* caption, item_colour c = no_colour, unsigned flags = 0) {
  // The name stays null because a button is named by its caption. Captions may repeat: several
  // buttons are called "Waveform", so the item number is the sure way to reach one.
  return {item_kind::button, caption, nullptr, c, 0, 0, 0, 0, flags, 0, 0, nullptr};
}
// The on flag is the one that matters here; "Auto reset" is the row that uses it.
constexpr item_row check_item(const char* caption, item_colour c = no_colour, unsigned flags = 0) {
  return {item_kind::check, caption, nullptr, c, 0, 0, 0, 0, flags, 0, 0, nullptr};
}
// The tab number travels in size, where build_items reads it to file the checkbutton. The caption
// is left empty because set_up_items takes it from tab_captions, which also serves the tabs
// without a row.
constexpr item_row tab_item(int tab) {
  return {item_kind::tab, "", nullptr, no_colour, 0, 0, 0, 0, 0, tab, 0, nullptr};
}
// The arguments come as direction, then size, but the row stores size first. In arrow_item(1, 24,
// ...) the arrow points left and has a side of 24.
constexpr item_row arrow_item(int direction, int size, item_colour c, unsigned flags = 0) {
  return {item_kind::arrow, "", nullptr, c, 0, 0, 0, 0, flags, size, direction, nullptr};
}
// Serves three kinds, so the caller passes which: plus, minus or cross. Any other kind would send
// the row to a case that expects different members. These have no caption, hence the name.
constexpr item_row sign_item(item_kind k, const char* name, item_colour c, int size) {
  return {k, "", name, c, 0, 0, 0, 0, 0, size, 0, nullptr};
}
// A name is needed only where the caption is empty, as for "tapped_bpm"; when null, set_up_items
// leaves the label's name as set_text left it.
constexpr item_row label_item(const char* caption, item_colour c = no_colour, const char* name = nullptr) {
  return {item_kind::label, caption, name, c, 0, 0, 0, 0, 0, 0, 0, nullptr};
}
// text must not be null, since set_up_items makes a std::string of it. Without the plain flag the
// field's text is taken as an expression.
constexpr item_row field_item(const char* caption, const char* text, item_colour c, unsigned flags = 0) {
  return {item_kind::label_field, caption, nullptr, c, 0, 0, 0, 0, flags, 0, 0, text};
}
// The text goes into the row's caption member; the text member belongs to label fields and stays
// null.
constexpr item_row options_item(const char* text, item_colour c, unsigned flags = 0) {
  return {item_kind::options, text, nullptr, c, 0, 0, 0, 0, flags, 0, 0, nullptr};
}
// value comes last here though it is first in the row, so that most callers can leave it out. The
// numbers are floats and are cast to int when the spinner is set up. "Rows" passes step 1,
// limited, low 1, high big and a starting value of 2.
constexpr item_row int_spinner_item(const char* caption, item_colour c, float step, unsigned flags = 0,
                                    float low = 0, float high = 0, float value = 0) {
  return {item_kind::int_spinner, caption, nullptr, c, value, step, low, high, flags, 0, 0, nullptr};
}
// Same order of arguments as for int spinners. low and high need the limited flag to count: "AM
// Depth" gives neither and has no limits set, while "Voice Volume" is limited to 0 to 1 and moves
// by 0.025.
constexpr item_row float_spinner_item(const char* caption, item_colour c, float step, unsigned flags = 0,
                                      float low = 0, float high = 0, float value = 0) {
  return {item_kind::float_spinner, caption, nullptr, c, value, step, low, high, flags, 0, 0, nullptr};
}
// Takes no flags and no starting value. The limits are always applied, so both must be given.
constexpr item_row slider_item(const char* name, item_colour c, float low, float high, int width) {
  return {item_kind::slider, "", name, c, 0, 0, low, high, 0, width, 0, nullptr};
}
// size is the side of a square pad.
constexpr item_row tap_item(const char* name, item_colour c, int size) {
  return {item_kind::tap, "", name, c, 0, 0, 0, 0, 0, size, 0, nullptr};
}
// Has no arguments because there is a single separator, 480 wide and white.
constexpr item_row separator_item() {
  return {item_kind::separator, "", "tab_separator", rgb8(255, 255, 255), 0, 0, 0, 0, 0, 480, 0, nullptr};
}

// The colours of the families of items.
constexpr item_colour menu_colour = rgb8(250, 202, 130);   // most items
// For the oscilloscope's height and samples.
constexpr item_colour scope_colour = rgb8(255, 164, 0);
// Shared by the octave shift's label, its two arrows and its BPM, so that they read as one group.
constexpr item_colour octave_colour = rgb8(253, 99, 57);
constexpr item_colour gater_colour = rgb8(153, 253, 99);
constexpr item_colour voice_colour = rgb8(85, 154, 207);
// For the drones' parameters; the buttons that act on drones take drone_tools_colour.
constexpr item_colour drone_colour = rgb8(249, 232, 38);
constexpr item_colour drone_tools_colour = rgb8(100, 200, 255);
constexpr item_colour phrase_colour = rgb8(200, 100, 255);
constexpr item_colour range_colour = rgb8(200, 240, 80);
// Written as fractions; 0.6 is the same as 153 out of 255.
constexpr item_colour tap_colour = fractions(1, 0.6f, 0.6f);

// A float holds whole numbers exactly up to 16777216, so this survives the cast to int in int
// spinners unchanged. It is also used negated, as the lower bound of the ball volume.
constexpr float big = 1000000;  // the bound written 1000000

// The rows, in the order of "d_menu".
inline constexpr item_row menu_rows[num_menu_items] = {
    // 0: the instrument buttons: checkbuttons that the instrument switch alone turns on
    check_item("Keyboard Keyboard", menu_colour), check_item("Microtonal Keyboard", menu_colour),
    check_item("Mondrian", menu_colour), check_item("Binaural Drones", menu_colour),
    // 4: the editor buttons
    button_item("Waveform", menu_colour), button_item("Drone Waveform", menu_colour),
    button_item("Drone Modulation", menu_colour), button_item("Voice Modulation", menu_colour),
    button_item("Gater", menu_colour), button_item("Waveform", menu_colour), button_item("Attack", menu_colour),
    button_item("Decay", menu_colour), button_item("MIDI Velocity", menu_colour), button_item("Delays", menu_colour),
    button_item("Octave Shift", menu_colour), button_item("Compressor", menu_colour),
    button_item("Morse Code", menu_colour), button_item("Waveform", menu_colour), button_item("Attack", menu_colour),
    button_item("Decay", menu_colour), button_item("Waveform", menu_colour),
    // 21
    button_item("Exit Tirrel", menu_colour), label_item("Octave Shift", octave_colour),
    arrow_item(1, 24, octave_colour), arrow_item(2, 24, octave_colour),
    float_spinner_item("BPM", octave_colour, 1, limited, 0, big),
    float_spinner_item("BPM", gater_colour, 1, limited, 0, big),
    float_spinner_item("Voice Volume", voice_colour, 0.025f, limited, 0, 1),  // as set-var vv: no louder than full
    check_item("Show anchors"),
    int_spinner_item("Change drone handle size", drone_colour, 1),
    int_spinner_item("Change drone trail length", drone_colour, 1),
    options_item(" Modulate Voice", voice_colour),
    float_spinner_item("AM Depth", voice_colour, 1), float_spinner_item("FM Depth", voice_colour, 1),
    float_spinner_item("AM BPM", voice_colour, 1), float_spinner_item("FM BPM", voice_colour, 1),
    // 36
    separator_item(), tab_item(tab_instrument), tab_item(tab_editors), tab_item(tab_keyboard_parameters),
    tab_item(tab_file), options_item(" Drone Master Volume: ", drone_colour, repeat),
    field_item("@", "0.010", drone_colour), button_item("Mute", drone_colour),
    options_item(" style = ", gater_colour), label_item("Gater", gater_colour),
    options_item(" Voice AM style = ", voice_colour), options_item(" Voice FM style = ", voice_colour),
    tab_item(tab_keyboard_tools),
    // 49
    button_item("Add drones", drone_tools_colour), button_item("Move drones", drone_tools_colour),
    button_item("Delete selected drones", drone_tools_colour), button_item("Select all drones", drone_tools_colour),
    button_item("Invert selected drones", drone_tools_colour), button_item("Record a phrase", phrase_colour),
    button_item("Clear phrase", phrase_colour), label_item("Phrase position ", phrase_colour),
    slider_item("phrase_position", phrase_colour, 0, 1, 128), label_item("Range size?", range_colour),
    button_item("Current to all", range_colour), button_item("Default to current", range_colour),
    button_item("Default to all", range_colour), check_item("Snap drones to notes"),
    button_item("Set key to pitch at cursor", menu_colour),
    // 64
    check_item("Show oscilloscope", menu_colour),
    int_spinner_item("Height", scope_colour, 16, limited, 0, big),
    int_spinner_item("Samples", scope_colour, 16, limited, 1, 1024),
    label_item("Tap BPM", tap_colour), tap_item("tap_display", tap_colour, 20),
    label_item("", tap_colour, "tapped_bpm"), check_item("AM"), check_item("FM"), check_item("Gater"),
    check_item("Octave Shift"), check_item("Auto reset", no_colour, on),
    // 75
    tab_item(tab_editor_tools), arrow_item(1, 12, menu_colour), arrow_item(2, 12, menu_colour),
    arrow_item(3, 12, menu_colour), arrow_item(4, 12, menu_colour), arrow_item(1, 12, menu_colour),
    arrow_item(2, 12, menu_colour), sign_item(item_kind::cross, "cross", rgb8(255, 255, 255), 8),
    check_item("X", menu_colour), check_item("Y", menu_colour), check_item("Both", menu_colour),
    check_item("None", menu_colour), label_item("Snap:", menu_colour),
    sign_item(item_kind::plus, "zoom_in", menu_colour, 12), sign_item(item_kind::minus, "zoom_out", menu_colour, 12),
    // 90
    button_item("Insert vertex", menu_colour), button_item("Delete vertex", menu_colour),
    button_item("Fold tangents", menu_colour), button_item("Unfold tangents", menu_colour),
    button_item("Mirror about X", menu_colour), options_item(" Vertices carry tangents", menu_colour),
    options_item(" Tangents are mirrored", menu_colour), check_item("Selection only"),
    button_item("Undo", menu_colour, repeat), button_item("Redo", menu_colour, repeat),
    button_item("Copy", menu_colour), button_item("Paste", menu_colour),
    button_item("Draw & replace curve", menu_colour), label_item("Library", menu_colour),
    arrow_item(1, 12, menu_colour, repeat), arrow_item(2, 12, menu_colour, repeat),
    field_item("Curve name", "", menu_colour, plain), button_item("Add", menu_colour),
    button_item("Replace", menu_colour), button_item("Delete", menu_colour),
    // 110
    label_item("Capture", menu_colour), button_item("Start", menu_colour), button_item("Assign", menu_colour),
    button_item("Delete", menu_colour), check_item("Label vertices", menu_colour),
    check_item("Show waveform", menu_colour), float_spinner_item("Hz", menu_colour, 1, limited, 0.01f, big),
    button_item("Pick curve", menu_colour),
    float_spinner_item("Curve roughness", menu_colour, 0.001f, limited, 0.001f, big),
    int_spinner_item("Cycles", menu_colour, 1, limited, 1, big), options_item("Waveform is Classical", menu_colour),
    int_spinner_item("RPM", menu_colour, 1, limited, 0, big), button_item("Stop", menu_colour),
    check_item("Draw curve only", menu_colour),
    // 124
    check_item("Record"), button_item("Clear", menu_colour),
    field_item("File on Desktop:", "tir.wav", menu_colour, plain), button_item("Save", menu_colour),
    // 128
    button_item("Select attractees", drone_tools_colour), button_item("Select attractors", drone_tools_colour),
    button_item("Orbit selected drones", drone_tools_colour), check_item("Show velocity"),
    check_item("Show acceleration"), float_spinner_item("Change drone velocity", drone_colour, 0.25f),
    float_spinner_item("Change drone acceleration", drone_colour, 0.1f), check_item("Show gravity"),
    button_item("Move drones under gravity", drone_tools_colour),
    int_spinner_item("Rotate drone velocity", drone_colour, 2),
    int_spinner_item("Change drones per minute", drone_colour, 5),
    button_item("Launch drones", drone_tools_colour), button_item("Stop launching drones", drone_tools_colour),
    button_item("Create drone mesh", drone_tools_colour),
    int_spinner_item("Rows", drone_tools_colour, 1, limited, 1, big, 2),
    int_spinner_item("Columns", drone_tools_colour, 1, limited, 1, big, 2),
    button_item("Track drones", drone_tools_colour), button_item("Select tracked drones", drone_tools_colour),
    int_spinner_item("Bounces", drone_tools_colour, 1, limited, 0, big, 0),
    int_spinner_item("Speed %", drone_tools_colour, 1, limited, 0, big, 99),
    button_item("Track gravity", drone_tools_colour),
    // 149
    button_item("Add ", menu_colour), button_item("Move balls", menu_colour),
    button_item("Delete selected balls", menu_colour), button_item("Delete all balls", menu_colour),
    button_item("Select all balls", menu_colour), button_item("Invert ball selection", menu_colour),
    button_item("Select balls in box", menu_colour), button_item("Split box horizontally", menu_colour),
    button_item("Split box vertically", menu_colour), button_item("Delete box", menu_colour),
    int_spinner_item("Min Voices", menu_colour, 1, limited | no_step, 1, big),
    float_spinner_item("Change ball attack time", menu_colour, 0.1f),
    float_spinner_item("Change ball decay time", menu_colour, 0.1f),
    float_spinner_item("Change ball speed", menu_colour, 1), button_item("Freeze balls", menu_colour),
    button_item("Thaw balls", menu_colour),
    // 165
    arrow_item(1, 12, menu_colour), arrow_item(2, 12, menu_colour), arrow_item(3, 12, menu_colour),
    arrow_item(4, 12, menu_colour), sign_item(item_kind::plus, "view_zoom_in", menu_colour, 12),
    sign_item(item_kind::minus, "view_zoom_out", menu_colour, 12), button_item("Turn Off UI", menu_colour),
    button_item("Set targets", drone_tools_colour), button_item("Clear targets", drone_tools_colour),
    float_spinner_item("Change drone lifetime", drone_colour, 0.25f),
    float_spinner_item("Change orbit insertion time", drone_colour, 0.25f),
    button_item("Clear modulations", menu_colour), button_item("Modulate balls up", menu_colour),
    button_item("Modulate balls down", menu_colour),
    // 179
    tab_item(tab_binaural_tools), float_spinner_item("Master volume", menu_colour, 0.01f, limited, 0, big),
    float_spinner_item("Separation (Hz)", menu_colour, 1, limited, 0, big, 1),
    button_item("Create binaural drones on the notes of the scale", menu_colour),
    button_item("Create binaural drones using parameters above", menu_colour),
    button_item("Sync all binaural drones", menu_colour), button_item("Delete all binaural drones", menu_colour),
    button_item("List all binaural drones", menu_colour), field_item("Start Pitch (Hz)", "100", menu_colour),
    int_spinner_item("Number of Pairs", menu_colour, 1, limited, 1, big, 1),
    field_item("Spacing (Hz)", "50", menu_colour), check_item("Close octave"),
    float_spinner_item("Fade time", menu_colour, 1, limited, 0, big),
    // 192
    float_spinner_item("Change ball direction", menu_colour, 1, repeat),
    int_spinner_item("Change ball trail length", menu_colour, 1),
    int_spinner_item("Change note polygon points", menu_colour, 1),
    float_spinner_item("Change note polygon radius", menu_colour, 1),
    button_item("Auto-change ball direction clockwise", menu_colour),
    button_item("Stop auto-changing ball direction", menu_colour),
    button_item("Auto-change ball direction anti-clockwise", menu_colour),
    button_item("Flip ball direction", menu_colour), button_item("Randomize box color", menu_colour),
    options_item(" Justification = Left", menu_colour), check_item("Resize separation"),
    options_item(" Key note is start pitch", menu_colour),
    // 204
    button_item("Add / Remove slits", menu_colour), button_item("Select wreckers", menu_colour),
    button_item("Select healers", menu_colour), button_item("Healers <> Wreckers", menu_colour),
    button_item("Toggle wreckers", menu_colour), button_item("Toggle healers", menu_colour),
    button_item("Toggle bouncers", menu_colour), float_spinner_item("Change slit size", menu_colour, 1),
    button_item("Remove slits in box", menu_colour), button_item("Remove all slits", menu_colour),
    check_item("Auto adjust voices", menu_colour),
    float_spinner_item("Change ball volume", menu_colour, 0.05f, limited | carried, -big, big, 0),
    check_item("Draw boxes", menu_colour), check_item("Fill boxes", menu_colour), check_item("Draw notes", menu_colour),
    check_item("Label notes", menu_colour), check_item("Draw balls", menu_colour),
    options_item("bouncers", menu_colour), options_item(" into 2 boxes", menu_colour),
    options_item(" into 2 boxes", menu_colour), int_spinner_item("N", menu_colour, 1, limited | no_step, 0, big),
    button_item("Make note grid", menu_colour), button_item("Make N x N grid", menu_colour),
    button_item("Delete all boxes", menu_colour),
};

// The tabs' captions, by tab number.
extern const char* const tab_captions[num_menu_tabs];

// count_of: the rows of a kind (the size of its array of widgets).
constexpr int count_of(item_kind k) {
  // Runs at compile time, as array sizes need a constant. For that menu_rows must be complete
  // above this point and every builder must stay constexpr.
  int n = 0;
  // The comparison is a bool and adds 0 or 1. For tabs the sum is 7: the instrument, editors,
  // keyboard parameters, file, keyboard tools, editor tools and binaural tools rows.
  for (const item_row& r : menu_rows) n += r.kind == k;
  return n;
}

// The items themselves: an array for each kind, the tabs among the checkbuttons, and the three
// tabs of Mondrian that have no record in "d_menu" (the tab row places them).
struct menu_store {
  // The widgets live inside the store, and build_items hands out pointers into these arrays. The
  // store must therefore outlive items and tabs and must not be moved or copied over to another
  // place once they are filled.
  button buttons[count_of(item_kind::button)];
  // Holds the rows of kind check only. Tabs are checkbuttons as well, but their rows have a kind
  // of their own and so are counted apart.
  checkbutton checks[count_of(item_kind::check)];
  // In the order of the tab rows, not of the tab numbers: the first belongs to tab_instrument. Use
  // the tabs array to find one by number.
  checkbutton tab_buttons[count_of(item_kind::tab)];
  // The 3 is written by hand, as there are no rows to count. build_items names each of the three
  // by index, so a further tab without a row needs a change in both places.
  checkbutton unrecorded_tabs[3];  // Mondrian's Tools, Parameters and Misc
  // All arrows share this array whatever their size or direction: the octave shift's two of side
  // 24 and the twelve of side 12.
  arrow_button arrows[count_of(item_kind::arrow)];
  plus_button pluses[count_of(item_kind::plus)];
  minus_button minuses[count_of(item_kind::minus)];
  // There is a single cross, as there is a single slider, tap display and separator. Standard C++
  // has no arrays of length zero, so removing the last row of a kind means removing its array
  // here, and its case in build_items, too.
  cross_button crosses[count_of(item_kind::cross)];
  label labels[count_of(item_kind::label)];
  label_field label_fields[count_of(item_kind::label_field)];
  options_list options[count_of(item_kind::options)];
  slider<float> sliders[count_of(item_kind::slider)];
  tap_display taps[count_of(item_kind::tap)];
  // Int and float spinners are different types, hence two kinds and two arrays; set_up_spinner
  // handles both through its template argument.
  spinner<int> int_spinners[count_of(item_kind::int_spinner)];
  spinner<float> float_spinners[count_of(item_kind::float_spinner)];
  separator separators[count_of(item_kind::separator)];
};

// The tabs' lists, in drawing and input order (the menu appends the separator to each).
struct tab_list {
  // Item numbers, to be used as indexes into items. The array belongs to the .cpp and is not to be
  // freed.
  const int* ids;
  // The length has to travel with the pointer, which does not carry it; there is no end mark in
  // the lists.
  int count;
};
// A const object at namespace scope is private to its source file unless declared extern first, so
// the .cpp has to include this header before defining the array.
extern const tab_list tab_lists[num_menu_tabs];

/*
 * build_items: the widget of every row into items (by number) and the tab checkbuttons into tabs
 * (by tab number). set_up_items: each row's caption, name, colour, numbers and flags.
 */
void build_items(menu_store& s, widget* (&items)[num_menu_items], checkbutton* (&tabs)[num_menu_tabs]);
// The arrays are passed by reference with their lengths in the type, so one of another length does
// not compile. The pointers are const, but the widgets behind them are changed.
void set_up_items(widget* const (&items)[num_menu_items], checkbutton* const (&tabs)[num_menu_tabs]);
