// The base of the four instruments: a screen that owns a tuning. It carries the instrument's
// scale state, the octave shift in progress, and the operations through which the rest of the
// program drives an instrument without knowing which one it is: its life in named stages (set up
// its screen, render, the per-buffer step, save its state, fade out, report what still sounds),
// the widgets its screen brings, and the table of the four. Instruments that follow their scale
// derive from scale_listener too and point the scale state's listener at themselves.
#pragma once
#include <string>
#include <vector>
#include "sound/render_scratch.h"
#include "sound/scale_state.h"
#include "widgets/ui.h"

class menu_face;
class widget;

// An octave shift of the instrument's tonic along the octave-shift curve; the main loop advances
// it once per rendered buffer.
struct octave_shift_state {
  float start_tonic = 0;  // the tonic when the shift started
  int direction = 1;      // 1 up, 0 down
  int active = 0;         // 1 while the shift runs
  int percent = 0;        // progress in percent, 0 to 100
  float x = 0;            // position on the octave-shift curve
};

// An instrument is a screen (ui) with a tuning.
class instrument : public ui {
 public:
  scale_state scale;               // the instrument's scale, tonic and interval map
  octave_shift_state shifting;     // the octave shift in progress, when active
  std::string live_name;           // what the quitting status line calls its live sounds; empty: none

  virtual ~instrument();
  // update_attack, update_decay: re-read the attack or decay envelope after its curve was
  // edited. Base: nothing.
  virtual void update_attack();
  virtual void update_decay();
  // setup: rebuild the instrument from its scale; reload 1 also re-reads its saved state.
  // Base: nothing.
  virtual void setup(int reload);

  // setup_screen: the screen's wiring, once at start-up, after the window file was read and
  // before the scripts run. Base: nothing.
  virtual void setup_screen();
  // resized: the window is now width by height pixels; current is 1 when this is the screen
  // shown. Base: nothing.
  virtual void resized(int width, int height, int current);
  // render: adds n frames of the instrument's sound into left and right, working in the scratch
  // arrays the frame hands it. A render computes numbers only: no text, no console, no Tcl, no UI
  // clock; what the user sees of it is read from those numbers on the UI side. Result: the curve
  // crossfades still running. Base: adds nothing.
  virtual int render(float* left, float* right, int n, const render_scratch& scratch);
  // buffer_step: the main thread's share of one rendered buffer of samples per channel, once for
  // each buffer in order, under the world lock: what a render may not do (allocate, unlink,
  // start a fade). quitting: the quit sequence has begun. Base: nothing.
  virtual void buffer_step(int samples, int quitting);
  // save_state: what the quit sequence saves of the instrument. Base: nothing.
  virtual void save_state();
  // fade_out: the quit sequence starts every fade that silences the instrument. Base: nothing.
  virtual void fade_out();
  // live_count: the sounds the instrument still plays (drones, notes). Base: 0.
  virtual int live_count() const;
  // quit_status: appends the instrument's part of the quitting status line; the base writes
  // " | " + live_name + ": " + live_count() when live_name is set.
  virtual void quit_status(std::string& line) const;
  // stop_modes: ESC ends the edit modes the instrument has running. Result: 1 when one was
  // running, which ends the ESC there. Base: 0.
  virtual int stop_modes();
  // sounding: 1 while the program must wait for the instrument before it ends: a live sound or
  // a fade still running. Base: live_count() > 0.
  virtual int sounding() const;
  // notation_changed: the note names follow the notation (western or numeric). Base: nothing.
  virtual void notation_changed();
  // num_octaves_changed: NUM_OCTAVES changed (stage/board_settings.h). Base: nothing.
  virtual void num_octaves_changed();
  // tuning_changed: another intervals file was read (set-var tuning); an instrument that plays
  // the tuning takes its ratios and retunes what it plays. Base: nothing.
  virtual void tuning_changed();

  // The audio stream reopened (set-audio), always while the render thread is stopped, so these
  // may allocate and rebuild what the render reads.
  // buffer_size_changed: every per-buffer array of the instrument's voices takes blocks of
  // frames samples, the count the device granted. Base: nothing.
  virtual void buffer_size_changed(int frames);
  // sample_rate_changed: every per-sample step (pitches, modulator rates, fades) follows the new
  // SAMPLE_RATE, so nothing changes pitch or tempo. Base: nothing.
  virtual void sample_rate_changed();

  // MIDI input, whatever the screen shown, on the main thread under the world lock.
  // midi_note_on: note 0..127 struck at velocity 1..127; velocity 0 releases it as midi_note_off
  // does. midi_pitch_bend: amount -1 (full down) to 1 (full up). Base: nothing.
  virtual void midi_note_on(int note, int velocity);
  virtual void midi_note_off(int note);
  virtual void midi_pitch_bend(float amount);

  // The widgets the screen brings, shown beside the ones every instrument shares.
  // bottom_row: appends the widgets that open the bottom row, left to right, before the shared
  // buttons. Base: none.
  virtual void bottom_row(std::vector<widget*>& row);
  // own_widgets: appends every widget of the screen's own, the bottom row's among them, in input
  // and drawing order. Base: none.
  virtual void own_widgets(std::vector<widget*>& list);
  // lay_out_widgets: after a change of the window's size or of the font, before the bottom row
  // is laid out (its widths follow the captions set here); the row stands at bottom_row_y().
  // Base: nothing.
  virtual void lay_out_widgets(int width, int height);
  // update_widgets: once per input tick, after every screen's bg: the widgets show what moved
  // (switch fades). Base: nothing.
  virtual void update_widgets();
  // show_values: start-up's last word: the controls take the values the scripts left. Base:
  // nothing.
  virtual void show_values();

  // What the on-screen menu asks of the instrument (stage/menu_face.h, stage/menu_items.h).
  // menu_tabs: the tabs its screen offers after File, Instrument and Editors, in order. Base: none.
  virtual void menu_tabs(std::vector<int>& tabs) const;
  // menu_tabs_over_editors: the tabs an editor screen offers while it is the current instrument,
  // before the editors' Tools. Base: none.
  virtual void menu_tabs_over_editors(std::vector<int>& tabs) const;
  // menu_tab: the tab that opens as it becomes current. Base: the Instrument tab.
  virtual int menu_tab() const;
  // editor_buttons: its buttons of the Editors tab, in order (a button whose screen is not built
  // is not offered). Base: none.
  virtual void editor_buttons(std::vector<int>& items) const;
  // attach_menu: once, as the menu is set up: the instrument's listeners go to its items. Base:
  // nothing.
  virtual void attach_menu(menu_face& menu);
  // menu_opened: the menu opens (on any screen): the instrument leaves what the pointer was doing
  // (modes, notes held by the mouse). menu_closed: it closed. Base: nothing.
  virtual void menu_opened();
  virtual void menu_closed();
  // menu_idle: an input tick of the open menu in which none of its items took the pointer, with
  // that tab open. Base: nothing.
  virtual void menu_idle(int open_tab);
  // plays_by_pointer: the pointer plays the instrument now (the keyboard's voice is on): a value
  // changed from the menu keeps the menu open, and closing it gives the pointer back. Base: 0.
  virtual int plays_by_pointer() const;
};

// A screen that stands in for an instrument not built yet: named like the instrument's screen
// (and like its live sounds in the quitting status line), draws nothing, takes no input, sounds
// nothing.
class placeholder_instrument : public instrument {
 public:
  explicit placeholder_instrument(const std::string& screen_name, const std::string& sounds_name = "") {
    name = screen_name;
    live_name = sounds_name;
  }
};

enum { NUM_INSTRUMENTS = 4 };
extern instrument* instruments[NUM_INSTRUMENTS];  // keyboard-keyboard, microtonal keyboard, Mondrian, binaural drones
extern const char* instrument_names[NUM_INSTRUMENTS];        // long names
extern const char* instrument_short_names[NUM_INSTRUMENTS];  // short names
extern int current_instrument;                               // index into instruments; 0 at start
extern std::string current_instrument_name;                  // long name of that entry

instrument* get_current_instrument();
// find_instrument: the first instrument whose long or short name is the text; else the current one.
instrument* find_instrument(const std::string& name);
// next_instrument: the next entry becomes current (wrapping), with its long name.
void next_instrument();
// update_instrument_index: current_instrument from current_instrument_name; unchanged when unknown.
void update_instrument_index();
int is_instrument(ui* screen);
// instrument_index: the entry of the table that is the screen; -1 for none.
int instrument_index(ui* screen);

// The order in which the instruments sound, set up, lay out, save and fade out at quit, and
// stand in the quitting status line: the microtonal keyboard, the keyboard-keyboard, Mondrian,
// the binaural drones (indices into instruments).
constexpr int playing_order[NUM_INSTRUMENTS] = {1, 0, 2, 3};

// for_each_instrument: f(instrument*) for every instrument that exists, in playing order.
template <class F>
void for_each_instrument(F f) {
  for (int i : playing_order)
    if (instruments[i]) f(instruments[i]);
}

// set_instrument_tonic: the instrument's scale takes the tonic; the current instrument shows it.
void set_instrument_tonic(instrument* ins, float hz);
float get_instrument_tonic(instrument* ins);

// midi_port_open: 1 while the MIDI input port is open (the frame's MIDI input keeps it), so a
// screen can show that MIDI notes may come.
extern int midi_port_open;

// The voice's volume (set-var voice_volume); the keyboard-keyboard's notes start at 0.75 of it.
extern float voice_volume;
// The voice's volume at its last aim: the cursor's height over the board's (the Tcl variable
// "volume").
extern float volume;
