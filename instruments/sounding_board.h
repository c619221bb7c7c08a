// The binaural drones instrument: a list of binaural drones (instruments/binaural_drone.h) over one
// shared waveform, and one fade that every change of volume follows, so drones created or edited
// together fade in, out and across together. Scripts drive it through the `sounder` command and
// the "sounding_board." variables, the menu's binaural tab through the operations below; when a
// fade ends the scripts hear of it through the Tcl procedure `after-fade`, through which they
// chain their steps. Its screen lists the drones with what each ear hears of them. The drones are
// kept in "binaural_drones" by the quit and read back at the end of start-up, fading in again.
//
// The render owns the tones' phases and the fade's progress; everything else (the list, the
// volumes, the end of a fade, the Tcl call) is the main thread's, under the world lock, and the
// screen draws from a copy of the fade that the main thread takes once per buffer or tick.
#pragma once
#include <string>
#include <vector>
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "instruments/binaural_drone.h"
#include "instruments/sounding_board_menu.h"
#include "sound/multi_curve.h"
#include "sound/solver.h"
#include "stage/instrument.h"
#include "widgets/help.h"

class sounding_board : public instrument, public waveform_user {
 public:
  // Bounds of what the instrument takes from scripts, the menu and its file.
  static constexpr int max_drones = 4096;
  static constexpr int max_pairs = max_drones / 2;  // the most pairs one creation may ask for
  static constexpr double max_hz = 100000;
  static constexpr double max_volume = 1;  // one drone alone reaches full scale
  static constexpr float default_fade_time = 1;  // seconds, until a script sets another
  static constexpr float min_fade_time = 0.001f, max_fade_time = 3600;
  static constexpr float max_quit_fade_time = 10;  // the quit's fade-out never takes longer

  std::vector<binaural_drone> drones;  // a drone's id is its place here
  multi_curve waveform;                // "swav.crv"
  binaural_waveform reader;            // the render's read of the waveform
  curve_editor editor{"swav.ed", "curve_editor.hlp"};  // screen 24
  wave_listener waveform_listener{wave_listener::binaural_drones};

  // The fade. The render moves fade_pos and fade_now on; the main thread starts and ends fades.
  int fading = 0;                   // a fade runs (the menu's buttons wait for it)
  float fadet = default_fade_time;  // seconds of every fade started (sounding_board.fadet)
  float fade_seconds = default_fade_time;  // seconds of the running fade
  multi_curve fade_curve;           // "fader.crv": the weight from the old volumes (0) to the new (1)
  solver fade_solver;               // reads fade_curve
  float fade_pos = 0;               // 0 .. 1: how far the running fade has gone
  float fade_step = 0;              // fade_pos per sample: 1 / (fade_seconds x SAMPLE_RATE)
  float fade_now = 1;               // the fade's value at fade_pos: what the ramps weigh now

  // Values kept for the scripts and the menu; the instrument itself only cycles the last two.
  int close_octave = 1;             // the octave closes the notes the drones are made on
  float master_volume = 0.5f;       // what the scripts share out among new drones
  float starting_pitch = 100;       // Hz of the first new pair
  float separation = 1;             // Hz between the tones of a pair
  int resize_separation = 0;        // the separation grows with the pitch
  int pairs = 1;                    // pairs to make
  float spacing = 50;               // Hz between pairs
  int justification = 0;            // 0 left, 1 right, 2 center
  int keynote = 0;                  // 0 the starting pitch, 1 the scale's tonic

  help helptext{"binaural-drones.hlp"};
  binaural_drones_listener menu_listener{*this};  // the menu's binaural tab

  // What the screen shows of the render, copied by the main thread (show_fade).
  float shown_fade = 1;      // the fade's value
  float shown_progress = 1;  // how far it has gone, 0 .. 1

  /*
   * sounding_board: loads "swav.crv" and "fader.crv" (a fade curve that does not run from 0 to 1
   * within 0 .. 1 is replaced by a straight one, with a log line), names the screen
   * "binaural-drones", places the waveform editor, offers the sounder command and adds its
   * set-var keys. No drones, no fade: the drones file is read at the end of start-up.
   */
  sounding_board();
  // ~sounding_board: saves "swav.crv"; logs "--- destroyed sounding_board ---". The drones file
  // is the quit's.
  ~sounding_board() override;
  sounding_board(const sounding_board&) = delete;
  sounding_board& operator=(const sounding_board&) = delete;

  // The operations of the sounder command and the menu's binaural tab.
  // create_drone: appends a drone that fades in with the fade it starts. Result: false (nothing
  // made) past max_drones or while quitting.
  bool create_drone(const std::string& name, float hz, float left, float right, int side);
  // start_fade: a fade of the seconds from the start: the ramps running start again from what
  // they sound now, so nothing jumps.
  void start_fade(float seconds);
  void start_fade() { start_fade(fadet); }
  // edit_drone: drone i, 0 <= i < count: "hz" retunes it at once; "l" makes it a left drone
  // (left ramping to value, right to 0) and "r" a right one, each with a fade; other words
  // nothing. Result: false for an i outside the list.
  bool edit_drone(int i, const std::string& what, float value);
  // delete_drone: drone i goes at once. Result: false for an i outside the list.
  bool delete_drone(int i);
  // delete_all: every drone fades out over the seconds and goes when the fade ends.
  void delete_all(float seconds);
  int num_drones() const { return (int)drones.size(); }
  // sync_all: every tone's next sample is read at phase 0.
  void sync_all();
  // maximise_volumes: with n drones, every left and right target becomes total / n (never above
  // max_volume) at once; a ramp running goes on towards them. Nothing without drones.
  void maximise_volumes(int total);
  // list_drones: "@NAMEHz, Nearest note = NOTE, L = %.3f, R = %.3f" for each drone, on the console
  // in green and in the log.
  void list_drones() const;
  // set_fade_time: fadet = seconds (0.001 at or below 0, max_fade_time at most); a running fade
  // takes the new length from where it is.
  void set_fade_time(float seconds);
  // change_justification: 0 .. 2, wrapping; change_key_note: 0 .. 1, wrapping. Result: the new value.
  int change_justification(int dir);
  int change_key_note(int dir);

  // The drones file. save: writes "binaural_drones" (the drones leaving are not kept); logs
  // "+++ saved all binaurals +++" or the failure. load: reads it, refusing a file that does not
  // read as a whole (kept as ".bad", never written over); the drones fade in together; logs
  // "+++ loaded N binaurals +++" for N > 0.
  void save();
  void load();

  // What the frame drives (instrument).
  // render: the fade's values for the buffer, then every drone. Result: 1 while the waveform
  // crossfades.
  int render(float* left, float* right, int n, const render_scratch& s) override;
  // buffer_step: a fade the render finished ends here: the ramps stop, the drones leaving go,
  // `after-fade` runs (not while quitting). The screen's copy of the fade follows.
  void buffer_step(int samples, int quitting) override;
  // sample_rate_changed: the drones keep their pitches and the fade its length at the new rate.
  void sample_rate_changed() override { retune(); }
  // save_state: the scale and the drones file.
  void save_state() override;
  // fade_out: the quit: every drone fades out (over fadet, at most max_quit_fade_time) and goes.
  void fade_out() override;
  int live_count() const override { return num_drones(); }
  // sounding: while a fade runs.
  int sounding() const override { return fading; }
  // quit_status: " | Fading Binaurals: N%" while drones exist.
  void quit_status(std::string& line) const override;
  // show_values: start-up's last word: the drones saved at the last quit come back, and the
  // menu's tab shows the values the scripts left.
  void show_values() override;
  // setup_screen: the editor gets the waveform with its listener and the shared waveforms library.
  void setup_screen() override;

  // The menu: the binaural tab (tab_binaural_tools), which opens as the instrument becomes
  // current, and the Editors tab's button of the waveform's editor.
  void menu_tabs(std::vector<int>& tabs) const override;
  int menu_tab() const override;
  void editor_buttons(std::vector<int>& items) const override;
  void attach_menu(menu_face& menu) override { menu_listener.attach(menu); }
  // show_in_menu: the tab's control of that item shows the value a script set.
  void show_in_menu(int item) { menu_listener.show(item); }

  // waveform_user: after an edit the tones read the waveform, crossfading from the old shape.
  void update_waveform(multi_curve& old) override;

  // Screen.
  // bg: when no buffer has been rendered for a while (no sound device), the fade goes on in the
  // UI clock's time and ends as it would, so a quit still ends.
  void bg() override;
  // handle_input: keeps the pointer for the next entry; F1 shows the help.
  int handle_input() override;
  // draw: the fade and a row per drone: its name, note, volumes and a bar for each ear.
  void draw() override;

 private:
  int tuned_rate = 0;          // the sample rate of the drones' steps; the render's
  unsigned long blocks = 0;    // buffers rendered; the render's
  unsigned long seen_blocks = 0;  // blocks at the last input tick that saw one rendered
  double seen_at = 0, tick_at = 0;  // UI-clock time of that tick, and of the last tick
  int ticked = 0;              // an input tick has come
  std::string refused_path;    // a drones file that did not load and could not be kept aside

  void retune();
  void set_fade_curve();
  // set_fade_seconds: the running fade's length, and its step at the stream's rate.
  void set_fade_seconds(float seconds);
  // advance_fade: fade_pos on by part of the fade (held at 1) and fade_now its value there.
  void advance_fade(double part);
  // fade_block: the fade's values of n samples into out, from fade_pos on.
  void fade_block(float* out, int n);
  // fade_value: the fade curve at a place 0 .. 1 of the fade.
  float fade_value(float pos);
  // end_fade: a fade that has gone all the way ends (buffer_step).
  void end_fade(int quitting);
  void show_fade();
};

extern sounding_board* binaural_drones_instrument;

/*
 * read_binaural_drones: the drones file's text: "num_binaural_drones N", then N lines "name hz
 * left right side", the name a printable word, every number inside the instrument's bounds (N at
 * most max_drones, side 1 or 2), nothing after. A file of no words holds no drones. Result: false
 * with the reason for the first thing that does not fit; out then holds nothing to be used.
 */
bool read_binaural_drones(std::istream& in, std::vector<binaural_drone>& out, std::string& reason);
