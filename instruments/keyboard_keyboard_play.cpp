// Playing the keyboard-keyboard: the keys of its screen, the notes struck by keys and by MIDI,
// their release, the mouse and MIDI pitch bend, the render of every sounding note and the
// per-tick removal of the notes that are done. Everything but render runs on the main thread
// under the world lock; render on the render thread, under the same lock, reads and writes only
// the notes' sound state.
#include <cmath>
#include <cstdio>
#include <cstring>
#include "base/console_sink.h"
#include "base/input.h"
#include "base/random.h"
#include "base/rates.h"
#include "instruments/keyboard_keyboard.h"
#include "sound/beat2value.h"
#include "stage/octave_shifts.h"
#include "stage/stage.h"

namespace {

// The colours of MIDI notes: white keys light, black keys dark.
const float midi_note_colors[2][3] = {{0.9f, 0.9f, 0.9f}, {0.2f, 0.2f, 0.2f}};

bool black_key(int semitone) {
  switch (semitone) {
    case 1: case 3: case 6: case 8: case 10: return true;
    default: return false;
  }
}

float random_unit() { return (float)(genrand_int32() / 4294967295.0); }

// The widest bend a note box shows, in pixels each side: a bend past it is off any screen.
const float max_bend_width = 1e6f;

// change_octave_shift_bpm: the octave shift's tempo a step of the panel's BPM spinner down (-1)
// or up (1), shown by the spinner and in the console.
void change_octave_shift_bpm(parameter_panel& panel, int dir) {
  if (!octave_shift) return;
  float bpm = octave_shift->set_bpm(octave_shift->get_bpm() + dir * panel.octave_bpm.delta);
  panel.octave_bpm.set_value(bpm);
  char line[64];
  std::snprintf(line, sizeof line, "octave shift bpm: %f", bpm);
  console_print(line, console_sink::current);
}

}  // namespace

/*
 * start_note: a note of n at the volume, drawn at (x, y) in the colour, appended to the notes
 * sounding and set up in its place (its oscillator points into it). It follows the mouse from
 * the pointer's x now.
 */
void keyboard_keyboard::start_note(const note& n, int key, float volume, int x, int y, float r, float g,
                                   float b) {
  triggered_notes.emplace_back(n, key, volume, (float)x, (float)y, r, g, b, mouse_x);
  triggered_notes.back().setup(waveform, attack, decay);
  num_triggered_notes = (int)triggered_notes.size();
}

void keyboard_keyboard::press_key(int k) {
  if (k < 0 || k > 255) return;
  int i = key_to_note[k];
  if (i < 0 || i >= (int)notes.size()) return;
  const note& n = notes[i];
  last_note_hz = n.hz;
  float r = random_unit(), g = random_unit(), b = random_unit();
  last_press_x = mouse_x;
  int x = key_x(i), y = i < (int)keys.size() ? keys[i].y : row_y;
  if (show_nearby_notes) {
    // the notes struck before keep the bend they have; the new one is played from the mouse
    detach_notes_from_mouse();
    x = mouse_x;
    y = mouse_y;
  }
  start_note(n, k, note_volume, x, y, r, g, b);
}

void keyboard_keyboard::note_on(int n, int vel) {
  if (n < 0 || n > 127) return;
  if (vel <= 0) {
    note_off(n);
    return;
  }
  last_press_x = mouse_x;
  int s = n % 12;
  const float* c = midi_note_colors[black_key(s) ? 1 : 0];
  // the velocity curve's ends hold velocities beyond them
  float volume = velocity_solver.value((float)(vel > 127 ? 127 : vel)) * note_volume;
  start_note(midi_notes[n], n, volume, row_x + s * semitone_spacing, row_y, c[0], c[1], c[2]);
}

void keyboard_keyboard::note_off(int key) { release_key(key); }

void keyboard_keyboard::release_key(int key) {
  for (triggered_note& t : triggered_notes)
    if (t.key == key) t.start_decay();
}

void keyboard_keyboard::bend_note(triggered_note& t, float bend) {
  float hz = t.start_hz + bend;
  t.set_freq(hz > 0 ? hz : 0);  // a bend below 0 Hz would read the waveform backwards
  float w = std::fabs(bend);
  t.bend_width = w < max_bend_width ? (int)w : (int)max_bend_width;
}

void keyboard_keyboard::pitch_bend(float amount) {
  if (!std::isfinite(amount)) return;
  for (triggered_note& t : triggered_notes) bend_note(t, amount * pitch_bend_range);
}

void keyboard_keyboard::detach_notes_from_mouse() {
  for (triggered_note& t : triggered_notes) t.follows_mouse = 0;
}

/*
 * handle_input: every input tick on this screen: the mouse bends the notes that follow it; the
 * layout's keys strike and release their notes; then the first of Space (the notes let go of the
 * mouse), z and x (octave shift), F11 and F12 (the octave shift's tempo), 9 and 0 (the waveform
 * library) and F1 (help) acts.
 */
int keyboard_keyboard::handle_input() {
  if (mouse_x != saved_mouse_x) {
    for (triggered_note& t : triggered_notes)
      if (t.follows_mouse) bend_note(t, (mouse_x - t.mouse_x) * pitch_bend_per_pixel);
    saved_mouse_x = mouse_x;
  }
  for (keyboard_key& k : keys) {
    int code = (unsigned char)k.key;
    // a press is up at the last tick and down now: a window system's repeat of a held key (a
    // release and a press within one tick) strikes nothing
    if (key_down(code) && !key_was_down(code)) {
      press_key(code);
      k.pressed = 1;
    } else if (k.pressed && !key_down(code)) {
      release_key(code);
      k.pressed = 0;
    }
  }
  handle_keys();
  return 1;
}

int keyboard_keyboard::handle_keys() {
  if (key_pressed(SDLK_SPACE)) {
    detach_notes_from_mouse();
  } else if (key_pressed(SDLK_z)) {
    octave_shift_down();
  } else if (key_pressed(SDLK_x)) {
    octave_shift_up();
  } else if (key_typed(SDLK_F11)) {
    change_octave_shift_bpm(panel, -1);
  } else if (key_typed(SDLK_F12)) {
    change_octave_shift_bpm(panel, 1);
  } else if (key_typed(SDLK_9)) {
    waveform_editor.load_library_curve(-1);
  } else if (key_typed(SDLK_0)) {
    waveform_editor.load_library_curve(1);
  } else if (key_pressed(SDLK_F1)) {
    helptext.show();
  } else {
    return 0;
  }
  return 1;
}

void keyboard_keyboard::enter() { ui::enter(); }

/*
 * render: the render thread's block. The notes add into one channel of scratch, which goes into
 * both halves once: the notes sound the same on both sides.
 */
int keyboard_keyboard::render(float* left, float* right, int n, const render_scratch& s) {
  if (triggered_notes.empty() || n <= 0 || !s.work1 || !s.envelope) return 0;
  float* sum = s.work1;
  std::memset(sum, 0, sizeof(float) * n);
  const float at = attack_time, dt = decay_time;
  int mixing = 0;
  for (triggered_note& t : triggered_notes) {
    t.render(sum, s.wave, s.envelope, s.mix_old, s.mix_alpha, n, at, dt, &sustain);
    mixing += t.crossfading();
  }
  for (int i = 0; i < n; ++i) {
    left[i] += sum[i];
    right[i] += sum[i];
  }
  return mixing;
}

void keyboard_keyboard::buffer_step(int, int) {
  for (triggered_note& t : triggered_notes) t.shown_level = t.level;
}

void keyboard_keyboard::show_sustain() {
  if (sustain.g == sustain_shown) return;
  sustain_shown = sustain.g;
  attack_editor.set_sustain(sustain.g);
}

void keyboard_keyboard::bg() {
  show_sustain();
  if (triggered_notes.empty()) return;
  triggered_notes.remove_if([](const triggered_note& t) { return t.state == triggered_note::done; });
  num_triggered_notes = (int)triggered_notes.size();
  // the boxes follow the notes' levels
  if (the_stage && the_stage->current == this) want_redraw();
}

void keyboard_keyboard::update_waveform(multi_curve& previous) {
  for (triggered_note& t : triggered_notes) t.update_waveform(previous);
  panel.waveform_view.calc_bbox();
}

void keyboard_keyboard::update_attack() {
  for (triggered_note& t : triggered_notes) t.attack_solver.update();
}

void keyboard_keyboard::update_decay() {
  for (triggered_note& t : triggered_notes) {
    t.decay_solver.update();
    t.set_decay_end();
  }
}
