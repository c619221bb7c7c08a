// The binaural drones' menu tab: its buttons, value items, checkbuttons and lists, and what each
// control shows of the instrument.
#include "instruments/sounding_board_menu.h"
#include <algorithm>
#include <sstream>
#include <vector>
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "instruments/sounding_board.h"
#include "stage/command.h"
#include "stage/menu_face.h"
#include "stage/menu_items.h"
#include "widgets/spinner.h"

// Turns clicks and edits on the binaural tab into changes of the instrument and calls of script
// procedures, and paints the instrument's values back onto the controls. Two tables carry most of
// it: buttons ties a menu item to the action behind it, and controls ties an item to the function
// that shows its value. Data runs both ways through the board: the listener's handlers write to
// it, and show and show_all read from it. attach has to run once the tab's items exist, since it
// registers the listener on them and fills them.
const char* const justification_names[3] = {"Left", "Right", "Center"};
const char* const key_note_names[2] = {"start pitch", "from scale"};

namespace {

template <class W>
W* item(int id) {
  // Callers test the result for null, so a control that is not found is skipped and the
  // instrument's value stays as it is.
  return the_menu().find<W>(id);
}

// number_text: as the default stream writes a number, six significant digits (261.626, 100, 0.5).
std::string number_text(double v) {
  // The script receives the rounded number: 1234.5678 goes out as 1234.57.
  std::ostringstream s;
  s << v;
  return s.str();
}

void hint(const char* text) { console_print(text, console_sink::yellow); }

// call: one call of the scripts, every word as it is; an error of the call shows in red.
void call(const std::vector<std::string>& words) {
  if (command_scripts) command_scripts->call_showing_error(words);
}

std::string field_text(int id) {
  auto* lf = item<label_field>(id);
  // A field that is not found gives an empty word, which still takes its place in the call, so the
  // words after it do not shift.
  return lf ? lf->field.text : std::string();
}

// ---- the buttons

void create_on_notes(sounding_board& b) {
  hint("Creating binaural drones [fading in], please wait!");
  // Key note 1 is "from scale" and takes the tonic; otherwise the pitch is the last Start Pitch
  // text that parsed within bounds, not necessarily what the field reads now.
  const float key = b.keynote == 1 ? get_instrument_tonic(&b) : b.starting_pitch;
  size_t count = b.scale.notes.size();
  // The test of count matters because it is unsigned: an empty scale would otherwise wrap round to
  // a huge count. With eight notes and Close octave off, the first seven are used.
  if (!b.close_octave && count) --count;  // the octave, which repeats the first note
  std::string notes;
  // All the notes travel as a single word of the call, each followed by a space: C and E become "C
  // E ".
  for (size_t i = 0; i < count; ++i) notes += b.scale.notes[i] + ' ';
  call({"create-binaurals-on-notes", number_text(key), number_text(b.separation), notes,
        std::to_string(b.resize_separation)});
}

// create_from_pitch: the two field texts go as they stand, each one word whatever it holds.
void create_from_pitch(sounding_board& b) {
  hint("Creating binaural drones [fading in], please wait!");
  call({"create-binaurals-from-pitch", field_text(mi_binaural_start_pitch), number_text(b.separation),
        std::to_string(b.pairs), field_text(mi_binaural_spacing)});
}

void list_all(sounding_board& b) {
  // With no drones the console stays folded and no procedure is called, though clicked still
  // closes the menu.
  if (!b.num_drones()) return;
  console_unfold();
  call({"list-all-binaurals"});
}

// The parameter is unused and unnamed; it is there so that the function fits the act pointer of
// the table.
void sync_all(sounding_board&) {
  hint("Syncing all binaural drones [fade out + sync + fade in], please wait!");
  call({"sync-all-binaurals"});
}

void delete_all(sounding_board& b) {
  // Only the hint depends on there being drones; the procedure is called either way.
  if (b.num_drones()) hint("Deleting all binaural drones [fade out], please wait!");
  call({"delete-all-binaurals"});
}

struct binaural_button {
  int item;
  void (*act)(sounding_board& b);
};
// Both attach and clicked walk this table, so a new row is enough to have a button registered and
// dispatched.
const binaural_button buttons[] = {
    {mi_binaural_on_notes, create_on_notes}, {mi_binaural_from_pitch, create_from_pitch},
    {mi_binaural_list, list_all},            {mi_binaural_sync, sync_all},
    {mi_binaural_delete_all, delete_all},
};

// take_values: what the buttons' procedures read of the instrument, as the tab shows it.
void take_values(sounding_board& b) {
  // Start Pitch and Spacing are not copied here: create_from_pitch sends their texts directly, and
  // changed keeps the board's numbers for them.
  if (auto* s = item<spinner<float>>(mi_binaural_separation)) b.separation = s->value;
  if (auto* s = item<spinner<float>>(mi_binaural_master_volume)) b.master_volume = s->value;
  if (auto* s = item<spinner<int>>(mi_binaural_pairs)) b.pairs = s->value;
  if (auto* c = item<checkbutton>(mi_binaural_close_octave)) b.close_octave = c->state;
  if (auto* c = item<checkbutton>(mi_binaural_resize_separation)) b.resize_separation = c->state;
}

// ---- the controls

void show_float(int id, float v) {
  if (auto* s = item<spinner<float>>(id)) s->set_value(v);
}

void show_check(int id, int on) {
  if (auto* c = item<checkbutton>(id)) set_checkbutton(*c, on);
}

void show_option(int id, const char* prefix, const char* const* names, int count, int i) {
  // The index is clamped before the lookup, so a value outside the names still shows one: with
  // three names, 5 shows the last, " Justification = Center".
  if (auto* o = item<options_list>(id)) o->set_text(prefix + std::string(names[std::clamp(i, 0, count - 1)]));
}

// show_number_field: a label field shows v with three decimals, unless its text already reads
// as v (the "100" it was built with stays "100").
void show_number_field(int id, float v) {
  auto* lf = item<label_field>(id);
  if (!lf) return;
  float shown = 0;
  // The comparison is exact. A field reading "261.626" while v is 261.6256 counts as different and
  // is rewritten, whereas "100" and "100.0" both match 100 and stay. The wide limits sit just
  // inside the range of a float, so they admit negative spacings too.
  if (parse_float(lf->field.text, -3.0e38, 3.0e38, shown) && shown == v) return;
  lf->field.set_text(v);
  lf->update();
}

// A control of the tab and how it shows the instrument's value.
struct binaural_control {
  int item;
  void (*show)(const sounding_board& b);
};
// The lambdas capture nothing, which lets them convert to plain function pointers; that is why
// each repeats its item id instead of reading it from the row.
const binaural_control controls[] = {
    {mi_binaural_master_volume, [](const sounding_board& b) { show_float(mi_binaural_master_volume, b.master_volume); }},
    {mi_binaural_separation, [](const sounding_board& b) { show_float(mi_binaural_separation, b.separation); }},
    {mi_binaural_pairs,
     [](const sounding_board& b) {
       if (auto* s = item<spinner<int>>(mi_binaural_pairs)) s->set_value(b.pairs);
     }},
    {mi_binaural_start_pitch, [](const sounding_board& b) { show_number_field(mi_binaural_start_pitch, b.starting_pitch); }},
    {mi_binaural_spacing, [](const sounding_board& b) { show_number_field(mi_binaural_spacing, b.spacing); }},
    {mi_binaural_fade_time, [](const sounding_board& b) { show_float(mi_binaural_fade_time, b.fadet); }},
    {mi_binaural_justification,
     [](const sounding_board& b) {
       show_option(mi_binaural_justification, " Justification = ", justification_names, 3, b.justification);
     }},
    {mi_binaural_key_note,
     [](const sounding_board& b) { show_option(mi_binaural_key_note, " Key note is ", key_note_names, 2, b.keynote); }},
    {mi_binaural_resize_separation,
     [](const sounding_board& b) { show_check(mi_binaural_resize_separation, b.resize_separation); }},
    {mi_binaural_close_octave, [](const sounding_board& b) { show_check(mi_binaural_close_octave, b.close_octave); }},
};

}  // namespace

void binaural_drones_listener::clicked(button& b) {
  if (board.fading) {
    hint("Still executing last command, please try again later!");
    return;
  }
  menu_face& m = the_menu();
  // This has to come before the action, because the actions take their numbers and flags from the
  // board and not from the controls.
  take_values(board);
  for (const binaural_button& c : buttons)
    if (m.is(c.item, b)) {
      c.act(board);
      break;
    }
  // toggle works both ways, so the test keeps it from opening a menu that is already closed.
  if (m.is_open()) m.toggle();
}

void binaural_drones_listener::changed(field& f) {
  menu_face& m = the_menu();
  const double hz = sounding_board::max_hz;
  if (m.is(mi_binaural_start_pitch, f)) {
    parse_float(f.text, 0, hz, board.starting_pitch);
  } else if (m.is(mi_binaural_spacing, f)) {
    // Spacing may be negative, unlike the starting pitch, whose lower bound is 0.
    parse_float(f.text, -hz, hz, board.spacing);
  } else if (m.is(mi_binaural_master_volume, f)) {
    // The volume is handed to the script procedure and not assigned here; the board's own copy is
    // next taken from the spinner by take_values.
    if (auto* s = item<spinner<float>>(mi_binaural_master_volume)) call({"set-binaurals-volume", number_text(s->value)});
  } else if (m.is(mi_binaural_fade_time, f)) {
    if (auto* s = item<spinner<float>>(mi_binaural_fade_time)) board.set_fade_time(s->value);
    show(mi_binaural_fade_time);
  } else if (m.is(mi_binaural_separation, f)) {
    if (auto* s = item<spinner<float>>(mi_binaural_separation)) board.separation = s->value;
  } else if (m.is(mi_binaural_pairs, f)) {
    if (auto* s = item<spinner<int>>(mi_binaural_pairs)) board.pairs = s->value;
  }
}

void binaural_drones_listener::changed(checkbutton&) {
  // The sender is not examined: both boxes are read, and the one that did not change just writes
  // its present state again.
  if (auto* c = item<checkbutton>(mi_binaural_close_octave)) board.close_octave = c->state;
  if (auto* c = item<checkbutton>(mi_binaural_resize_separation)) board.resize_separation = c->state;
}

void binaural_drones_listener::picked(label& l, int dir) {
  auto* justification = item<options_list>(mi_binaural_justification);
  // A list is recognised by the address of its option label. Everything else counts as the key
  // note, so a third list would need a branch of its own before the else.
  if (justification && &l == &justification->option) {
    board.change_justification(dir);
    show(mi_binaural_justification);
  } else {
    board.change_key_note(dir);
    show(mi_binaural_key_note);
  }
}

void binaural_drones_listener::attach(menu_face& m) {
  for (const binaural_button& c : buttons) m.on_click(c.item, this);
  for (int i : {mi_binaural_master_volume, mi_binaural_separation, mi_binaural_pairs, mi_binaural_start_pitch,
                mi_binaural_spacing, mi_binaural_fade_time})
    m.on_field(i, this);
  m.on_state(mi_binaural_close_octave, this);
  m.on_state(mi_binaural_resize_separation, this);
  m.on_option(mi_binaural_justification, this);
  m.on_option(mi_binaural_key_note, this);
  // a typed value the instrument would not take is refused by the spinner itself
  if (auto* s = m.find<spinner<float>>(mi_binaural_master_volume))
    s->set_limits(0, static_cast<float>(sounding_board::max_volume));
  if (auto* s = m.find<spinner<float>>(mi_binaural_separation)) s->set_limits(0, static_cast<float>(sounding_board::max_hz));
  if (auto* s = m.find<spinner<int>>(mi_binaural_pairs)) s->set_limits(1, sounding_board::max_pairs);
  if (auto* s = m.find<spinner<float>>(mi_binaural_fade_time)) s->set_limits(0, sounding_board::max_fade_time);
  // show_all finds its controls through the_menu() and not through m, so the_menu() must already
  // give this same menu for them to be filled. It runs after the limits are set.
  show_all();
}

void binaural_drones_listener::show(int id) {
  for (const binaural_control& c : controls)
    if (c.item == id) c.show(board);
}

void binaural_drones_listener::show_all() {
  for (const binaural_control& c : controls) c.show(board);
}
