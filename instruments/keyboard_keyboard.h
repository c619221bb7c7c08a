// The keyboard-keyboard: the computer keyboard and MIDI notes play the notes of a scale with
// attack, decay and velocity curves. One row of computer keys (t r e w q a s d f g h j k l ; ' ]
// [ p o i u) is laid out over the scale: three octaves and the top note for scales of up to seven
// notes an octave, one octave and the top note for eight to twelve; larger scales have no key
// layout and play by MIDI alone. Each note struck is a triggered note (sound/note.h) that holds
// at the attack curve's sustain point until its key goes up and then decays; computer keys and
// MIDI note numbers share one key space, so a release of either releases both. The mouse and
// MIDI pitch bend bend the notes sounding. The render adds every note into one channel of
// scratch and that once into both halves of the buffer; the screen draws from what the main
// thread owns, the notes' levels copied once per rendered buffer. Its parameter panel
// (instruments/parameter_panel.h) sets the envelope times, the volume of a note and the bend.
#pragma once
#include <list>
#include <map>
#include <string>
#include <vector>
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_listener.h"
#include "instruments/parameter_panel.h"
#include "sound/multi_curve.h"
#include "sound/note.h"
#include "sound/solver.h"
#include "stage/instrument.h"
#include "widgets/help.h"

// One label of the key row: a computer key and where its notes appear.
struct keyboard_key {
  char key = 0;        // the window library's key code of the key, equal to its character
  char label = 0;      // the character drawn; the same as key
  int x = 0, y = 0;    // window pixels: the label's column and the height of its notes
  float r = 1, g = 1, b = 1;  // the label's colour; the top note's is green
  int pressed = 0;     // 1 while the key is held

  keyboard_key() = default;
  explicit keyboard_key(char k) : key(k), label(k) {}
};

// The key row, left to right, and the layout of a scale of n notes an octave (1 to 12): n 1 to 7
// take 3 n + 1 keys from position 7 - n, n 8 to 12 take n + 1 keys from position 7.
extern const char keyboard_key_row[];  // 22 characters
std::vector<keyboard_key> keyboard_key_layout(int notes_per_octave);

class keyboard_keyboard : public instrument,
                          public scale_listener,
                          public waveform_user,
                          public envelope_user {
 public:
  multi_curve waveform;  // "waveform2.crv": the sound of every note
  curve_editor waveform_editor{"waveform2.ed", "curve_editor.hlp"};
  wave_listener waveform_listener{wave_listener::keyboard_keyboard};
  std::vector<note> notes;                              // one per key of the layout, in key order
  std::map<int, std::vector<keyboard_key>> key_layouts;  // by notes per octave, 1 to 12
  int key_to_note[256];                                 // by key character: its note in notes;
                                                        // -1 for a key not in the layout
  multi_curve attack, decay;                            // "attack.crv", "decay.crv"
  std::vector<keyboard_key> keys;                       // the layout in use; empty past 12 notes
  curve_editor attack_editor{"attack.ed", "curve_editor.hlp"};
  curve_editor decay_editor{"decay.ed", "curve_editor.hlp"};
  attack_listener attack_lsnr{this};
  decay_listener decay_lsnr{this};
  // The attack's sustain point (the shared keyboard_keyboard_sustain while this exists): each
  // time a note's attack passes the curve's end it goes back here. Its marker is the attack
  // editor's, moved by the main thread (show_sustain), never by the handler: the render moves
  // the point itself when no part of the curve holds it, and must not touch an editor.
  gotog sustain{1, nullptr};
  float sustain_shown = -1;  // where the attack editor's marker stands, in the curve's x

  std::list<triggered_note> triggered_notes;  // sounding, in order of start; a list: a note's
                                              // oscillator points into the note, which must stay put
  int num_triggered_notes = 0;                // triggered_notes.size()
  float last_note_hz = 0;                     // the note last struck by a key
  int last_press_x = 0;                       // mouse_x at the last key press or MIDI note on

  // The layout (layout()), window pixels.
  int press_x = 0, hear_x = 0;  // the captions "Press  " and " Hear "
  int size_factor = 0;          // half a note box's side per unit of its level
  int underline_y = 0, key_row_y = 0, name_row_y = 0;
  int row_x = 0, row_y = 0;     // key 0's place; with no key, a quarter of the window's width
  int semitone_spacing = 0;     // between the places of MIDI notes a semitone apart

  help helptext{"keyboard-keyboard.hlp"};
  note midi_notes[128];               // by MIDI note number, from the tuning
  multi_curve velocity;               // "velocity.crv": velocity 0 to 127 (x) to a factor (y)
  solver velocity_solver;             // reads velocity
  velocity_listener velocity_lsnr{&velocity_solver};
  curve_editor velocity_editor{"velocity.ed", "curve_editor.hlp"};
  curve_library velocity_library{"velocity.lib", 0};

  float attack_time = 0.05f;     // seconds; never below 0.01 from the panel
  float decay_time = 5;          // seconds; never negative from the panel
  float note_volume;             // 1 / the number of voices; 0.75 x voice_volume at start
  float pitch_bend_per_pixel = 0;  // mouse pitch bend in Hz per pixel
  int pitch_bend_range = 0;      // Hz of bend for a full MIDI bend; 100 x the rate, truncated
  int show_nearby_notes = 0;     // a key's note starts at the mouse, and the notes about it show
  parameter_panel panel{*this};  // "Parameters", with the min/max dialog

  /*
   * keyboard_keyboard: loads "waveform2.crv", "attack.crv", "decay.crv" and "velocity.crv" and
   * the editors their ".ed" files; names the screen "keyboard-keyboard"; listens to its scale;
   * places its editors in the screen table; makes its sustain point the shared one; adds its
   * set-var keys.
   */
  keyboard_keyboard();
  // ~keyboard_keyboard: saves the four curves, logs "--- destroyed keyboard-keyboard ---"; the
  // editors and the velocity library save their own files. (The scale is the quit's to save:
  // leaving at once with Alt+F4 saves no instrument's scale.)
  ~keyboard_keyboard() override;
  keyboard_keyboard(const keyboard_keyboard&) = delete;
  keyboard_keyboard& operator=(const keyboard_keyboard&) = delete;

  // scale_listener
  void scale_loaded() override { setup(0); }
  void scale_changed() override { setup(0); }
  void tonic_changed() override;

  // setup: the notes with their layout, the MIDI notes and the layout (the argument is not read).
  void setup(int reload) override;
  /*
   * setup_notes: the notes of the keys from the scale and its tonic: three octaves from half the
   * tonic for scales of up to 7 notes an octave, else one from the tonic, then the top note. With
   * relayout the keys become the layout for the scale (none past 12 notes, or for fewer than 2
   * names). Keys whose note is named as the top note turn green.
   */
  void setup_notes(int relayout);
  // setup_midi_notes: the 128 MIDI notes from 8.175813 Hz up the tuning's interval list, an
  // octave (its last ratio) at a time; with fewer than two intervals, equal temperament.
  void setup_midi_notes();
  // layout: every position for the window and the font (and the size of the note boxes).
  void layout();

  // Playing (keyboard_keyboard_play.cpp), on the main thread.
  // press_key: the note of a layout key starts.
  void press_key(int key);
  // note_on: MIDI note n (0..127) at velocity through the velocity curve; velocity 0 is note_off.
  void note_on(int n, int velocity);
  // note_off: every sounding note of that key (MIDI note number or key character) decays.
  void note_off(int key);
  // pitch_bend: every sounding note moves amount x pitch_bend_range Hz off its start.
  void pitch_bend(float amount);
  // release_key: every sounding note struck by the key decays.
  void release_key(int key);
  // detach_notes_from_mouse: the mouse bends none of the notes sounding now.
  void detach_notes_from_mouse();
  // bend_note: the note sounds bend Hz off its start frequency (never below 0 Hz).
  static void bend_note(triggered_note& t, float bend);

  // What the frame drives (instrument).
  void setup_screen() override;
  void resized(int width, int height, int current) override { layout(); }
  void own_widgets(std::vector<widget*>& list) override { panel.own_widgets(list); }
  void lay_out_widgets(int width, int height) override;
  void update_widgets() override { panel.update(); }
  void show_values() override { panel.show_values(); }
  // render: every note not done into scratch work1, then that into both halves. Result: the
  // notes whose waveform crossfades.
  int render(float* left, float* right, int n, const render_scratch& scratch) override;
  // buffer_step: the screen's copy of every note's level.
  void buffer_step(int samples, int quitting) override;
  // save_state: the quit saves the scale.
  void save_state() override;
  int live_count() const override { return num_triggered_notes; }
  void notation_changed() override { setup_notes(0); }
  // tuning_changed: the scale takes the tuning's ratios; the keys, the MIDI notes and the
  // labels are built again.
  void tuning_changed() override;
  void buffer_size_changed(int frames) override;
  // sample_rate_changed: the notes, the MIDI notes and every sounding note take their steps at
  // the new rate.
  void sample_rate_changed() override;
  void midi_note_on(int n, int velocity) override { note_on(n, velocity); }
  void midi_note_off(int n) override { note_off(n); }
  void midi_pitch_bend(float amount) override { pitch_bend(amount); }
  void update_attack() override;
  void update_decay() override;
  // update_waveform: every sounding note crossfades from the previous shape (waveform_user).
  void update_waveform(multi_curve& previous) override;

  // The screen.
  void enter() override;
  int handle_input() override;
  // bg: the attack editor's marker follows the sustain point; the notes that are done go.
  void bg() override;
  // show_sustain: the attack editor's marker moves to the sustain point, when it stands elsewhere.
  void show_sustain();
  void draw() override;
  // key_x: the column of key i of the layout, or of the place it would take.
  int key_x(int i) const;

 private:
  void start_note(const note& n, int key, float volume, int x, int y, float r, float g, float b);
  void draw_notes();
  void draw_guides();
  void draw_labels();
  int handle_keys();

 public:
  // The menu's asks: over the editors the microtonal keyboard's Parameters tab (the tempo and
  // octave shift rows); its editor buttons; opening it lets the mouse go of the notes sounding.
  void menu_tabs_over_editors(std::vector<int>& tabs) const override;
  void editor_buttons(std::vector<int>& items) const override;
  void menu_opened() override { detach_notes_from_mouse(); }
};

extern keyboard_keyboard* keyboard_keyboard_instrument;
