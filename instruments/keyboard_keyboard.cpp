// The keyboard-keyboard's construction and files, its key layouts, the notes of the keys and of
// MIDI, and the layout of its screen. Every index into the notes and keys is checked against
// both: a scale without a key layout (more than 12 notes an octave, or a single name) still has
// notes, and nothing reads a key it does not have.
#include "instruments/keyboard_keyboard.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "base/log.h"
#include "instruments/keyboard_keyboard_vars.h"
#include "sound/audio_output.h"
#include "sound/intervals.h"
#include "sound/western_notes.h"
#include "stage/screens.h"
#include "widgets/font.h"
#include "widgets/viewport.h"
#include "stage/menu_items.h"

keyboard_keyboard* keyboard_keyboard_instrument = nullptr;

const char keyboard_key_row[] = "trewqasdfghjkl;'][poiu";

std::vector<keyboard_key> keyboard_key_layout(int n) {
  std::vector<keyboard_key> layout;
  if (n < 1 || n > 12) return layout;
  int first = n <= 7 ? 7 - n : 7;
  int count = n <= 7 ? 3 * n + 1 : n + 1;
  for (int i = 0; i < count; ++i) layout.emplace_back(keyboard_key_row[first + i]);
  return layout;
}

// The editors' entries in the screen table.
static void place_editors(keyboard_keyboard& k, int on) {
  place_screen(SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR, on ? &k.waveform_editor : nullptr);
  place_screen(SCREEN_KEYBOARD_KEYBOARD_ATTACK_EDITOR, on ? &k.attack_editor : nullptr);
  place_screen(SCREEN_KEYBOARD_KEYBOARD_DECAY_EDITOR, on ? &k.decay_editor : nullptr);
  place_screen(SCREEN_KEYBOARD_KEYBOARD_VELOCITY_EDITOR, on ? &k.velocity_editor : nullptr);
}

keyboard_keyboard::keyboard_keyboard()
    : waveform("waveform2.crv"),
      attack("attack.crv"),
      decay("decay.crv"),
      velocity("velocity.crv"),
      note_volume(0.75f * voice_volume) {
  name = "keyboard-keyboard";
  live_name = "Keyboard-Keyboard";
  std::fill(key_to_note, key_to_note + 256, -1);
  scale.listener = this;
  keyboard_keyboard_sustain = &sustain;
  place_editors(*this, 1);
  add_keyboard_keyboard_var_rows();
  waveform_listener.user = this;
}

keyboard_keyboard::~keyboard_keyboard() {
  place_editors(*this, 0);
  if (keyboard_keyboard_sustain == &sustain) keyboard_keyboard_sustain = nullptr;
  waveform.save("waveform2.crv");
  attack.save("attack.crv");
  decay.save("decay.crv");
  velocity.save("velocity.crv");
  log_file << "--- destroyed keyboard-keyboard ---" << std::endl;
}

void keyboard_keyboard::menu_tabs_over_editors(std::vector<int>& tabs) const {
  tabs.push_back(tab_keyboard_parameters);
}

void keyboard_keyboard::editor_buttons(std::vector<int>& items) const {
  for (int i : {mi_edit_kkb_waveform, mi_edit_kkb_attack, mi_edit_kkb_decay, mi_edit_kkb_velocity})
    items.push_back(i);
}

/*
 * setup_screen: once at start-up, after the window file: the key layouts, the editors' curves
 * with their listeners and libraries (the shared waveforms, attacks and decays; its own
 * velocities), the velocity solver, the pointer's first place in the window's middle, and the
 * parameter panel.
 */
void keyboard_keyboard::setup_screen() {
  for (int n = 1; n <= 12; ++n) key_layouts[n] = keyboard_key_layout(n);
  waveform_editor.add(&waveform, &waveform_listener);
  waveform_editor.set_library(waveforms_library);
  attack_editor.add(&attack, &attack_lsnr);
  attack_editor.set_library(attack_library);
  decay_editor.add(&decay, &decay_lsnr);
  decay_editor.set_library(decay_library);
  velocity_solver.attach(velocity);
  velocity_editor.add(&velocity, &velocity_lsnr);
  velocity_editor.set_library(&velocity_library);
  show_sustain();
  if (view) {
    saved_mouse_x = view->xmax / 2;
    saved_mouse_y = view->ymax / 2;
  }
  panel.setup();
}

void keyboard_keyboard::tuning_changed() {
  scale.intervals = interval_ratios;
  setup(0);
}

void keyboard_keyboard::setup(int) {
  setup_notes(1);
  setup_midi_notes();
  layout();
}

void keyboard_keyboard::tonic_changed() {
  setup_notes(0);
  layout();
}

/*
 * setup_notes: see the header. Names are the interval names in numeric notation; in western
 * notation the note at (the tonic's western note + the interval's position in the intervals
 * file) modulo 12. A name missing from the scale's interval map sounds at 0 Hz.
 */
void keyboard_keyboard::setup_notes(int relayout) {
  notes.clear();
  int n = scale.num_notes - 1;  // the last name is the octave: the top key takes its place
  if (n < 0) n = 0;
  int octaves = n <= 7 ? 3 : 1;
  float base = n <= 7 ? 0.5f * scale.tonic : scale.tonic;
  const bool western = notation_name == "western";
  const int key = scale.key_index();
  const std::string top_name = western ? western_flat_name(key) : "1";
  for (int o = 0; o < octaves; ++o) {
    for (int j = 0; j < n; ++j) {
      const std::string& interval = scale.notes[j];
      note t;
      if (western) {
        auto pos = interval_index.find(interval);
        t.set_name(western_flat_name(key + (pos == interval_index.end() ? 0 : pos->second)));
      } else {
        t.set_name(interval);
      }
      auto ratio = scale.intervals.find(interval);
      if (!t.set_freq(base * (ratio == scale.intervals.end() ? 0 : ratio->second))) t.set_freq(0);
      notes.push_back(t);
    }
    base *= 2;
  }
  note top;
  top.set_name(top_name);
  if (!top.set_freq(base)) top.set_freq(0);
  notes.push_back(top);

  std::fill(key_to_note, key_to_note + 256, -1);
  if (relayout) {
    auto layout = key_layouts.find(n);
    keys = layout == key_layouts.end() ? std::vector<keyboard_key>() : layout->second;
  }
  int count = (int)std::min(keys.size(), notes.size());
  for (int i = 0; i < count; ++i) {
    keyboard_key& k = keys[i];
    key_to_note[(unsigned char)k.key] = i;
    if (notes[i].name == top_name) k.r = k.b = 0;
  }
}

void keyboard_keyboard::setup_midi_notes() {
  const std::vector<float>& r = interval_values;
  const int count = (int)r.size();
  double x = 8.175813;
  int i = 0;
  if (count < 2) {
    // no octave to climb by: equal temperament
    for (; i < 128; ++i) midi_notes[i].set_freq((float)(x * std::pow(2.0, i / 12.0)));
    return;
  }
  while (i < 128) {
    for (int j = 0; j < count - 1 && i < 128; ++j, ++i)
      if (!midi_notes[i].set_freq((float)(x * r[j]))) midi_notes[i].set_freq(0);
    x *= r[count - 1];
  }
}

/*
 * layout: in whole pixels from the window's size and the screen font's metrics: the key row
 * centred with the "Press  " caption before it at half the window's height, the rows of labels,
 * names and underlines at the bottom, the note boxes' scale, and the places of the twelve
 * semitones of MIDI notes from key 0 on.
 */
void keyboard_keyboard::layout() {
  const int xmax = view ? view->xmax : 0, ymax = view ? view->ymax : 0;
  const int avg = screen_font ? screen_font->avg_char_width : 0;
  // the font's average width is in pixels already (file units times the cell size)
  const int spacing = 2 * avg + 3;
  const int w = get_text_width("Press  ");
  const int nkeys = (int)keys.size();
  const int x0 = (xmax - (nkeys * spacing + w)) / 2;
  press_x = hear_x = x0;
  row_x = x0 + w;
  row_y = ymax / 2;
  for (int i = 0; i < nkeys; ++i) {
    keys[i].x = row_x + i * spacing;
    keys[i].y = row_y;
  }
  size_factor = note_volume > 0 ? (int)std::lround(ymax * 0.4 / note_volume) : 0;
  const int line = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  const int f = (int)std::lround(1.5 * line);
  underline_y = (int)std::lround(1.25 * f);
  name_row_y = (int)std::lround(underline_y + 0.75 * f);
  key_row_y = name_row_y + f;
  const int width = view ? view->width : 0;
  if (nkeys) {
    semitone_spacing = (width - 2 * row_x) / 12;
  } else {
    // no key to start from: the twelve places span the window's middle half
    row_x = width / 4;
    semitone_spacing = width / 24;
  }
}

int keyboard_keyboard::key_x(int i) const {
  return i >= 0 && i < (int)keys.size() ? keys[i].x : row_x;
}

void keyboard_keyboard::lay_out_widgets(int width, int height) {
  panel.lay_out();
  layout();  // the font may have changed
}

void keyboard_keyboard::save_state() { scale.save_scale(); }

// buffer_size_changed: each sounding note's oscillator takes blocks of the new length.
void keyboard_keyboard::buffer_size_changed(int frames) { realloc_notes(triggered_notes, frames); }

void keyboard_keyboard::sample_rate_changed() {
  setup_notes(0);
  setup_midi_notes();
  for (triggered_note& t : triggered_notes) {
    t.tone.set_freq(t.tone.hz);
    t.player.fill_pitch(t.tone.step);  // at once: a glide would be heard as a slide
  }
}
