// Notes and triggered notes. A `note` is the record every instrument keeps per pitch: its name,
// its frequency with the text shown for it, and the oscillator step. A `triggered_note` is one
// struck note of the keyboard-keyboard or Mondrian: a copy of the note, an oscillator on the
// instrument's waveform and an envelope read from an attack curve, held at the curve's sustain
// stretch until released, then from a decay curve scaled by the level reached, so a note let go
// halfway up its attack decays in half the decay time. The owner keeps its notes in a list (the
// oscillator points at the note's own solver, so a note must not move once set up), renders the
// ones not done and drops the done ones.
#pragma once
#include <list>
#include <string>
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/solver.h"

class note {
 public:
  std::string name;      // as the instrument names it ("C", "Db / C#", ...)
  int name_length = 0;   // name.size()
  std::string hz_text;   // hz in the default stream notation (6 significant digits)
  float hz = 0;          // frequency in Hz
  float step = 0;        // hz / SAMPLE_RATE, the oscillator's per-sample step
  int tag = 0;           // the owner's; copied with the note

  // set_freq: hz, its text and its step. A value that is not finite changes nothing (false).
  bool set_freq(float hz);
  void set_name(const std::string& text);
};

// The fields of a triggered note, kept apart so that copying stays member-wise while the note
// itself fixes the one pointer a copy must not share.
struct triggered_note_fields {
  enum { attack = 0, decay = 1, done = 2 };

  note tone;              // a copy of the note played
  float start_hz = 0;     // tone.hz when struck
  solver wave_solver;     // on the instrument's waveform; attached by setup
  play player;            // reads wave_solver
  int state = attack;
  float level = 0;        // the last envelope value rendered (volume included)
  float volume = 0;       // the note's volume (key velocity or ball)
  float attack_x = 0, attack_dx = 0;
  solver attack_solver;   // on the attack curve
  float start_time = 0;   // UI-clock seconds at setup
  double age = 0;         // seconds of audio rendered since setup
  float decay_level = 0;  // the level the decay starts from: the last attack value
  float decay_x = 0, decay_dx = 0;
  solver decay_solver;    // on the decay curve
  float decay_end_x = 0;  // x of the decay curve's last vertex, where the decay ends
  float line_a = 0, line_d = 0;  // the last block's envelope, when it was one straight line

  // the owner's data, not read by the note itself
  int x = 0, y = 0;       // where the note is drawn
  float r = 1, g = 1, b = 1;  // its colour
  int mouse_x = 0;        // the pointer's x when struck (keyboard-keyboard's mouse bend)
  int bend_width = 0;     // the keyboard-keyboard's bend in pixels
  int follows_mouse = 1;  // bent by the mouse
  int key = 0;            // the computer key or MIDI note that struck it
  float shown_level = 0;  // level as the screen draws it: the owner's copy, taken on its own thread
};

class triggered_note : public triggered_note_fields {
 public:
  triggered_note(const note& n, int key, float volume, float x = 0, float y = 0, float r = 1,
                 float g = 1, float b = 1, int mouse_x = 0);
  // A copy reads its own solver, not the original's (the original may be gone).
  triggered_note(const triggered_note& o);
  triggered_note& operator=(const triggered_note& o);

  // setup: the waveform, attack and decay curves, the oscillator at the note's step; notes the
  // UI-clock time. Called once the note is in its final place.
  void setup(multi_curve& waveform, multi_curve& attack_curve, multi_curve& decay_curve);
  // set_decay_end: the decay ends at the x of the decay curve's last vertex (at 0 without one).
  void set_decay_end();

  /*
   * render: n samples of the note added into out (one channel); wave, env, mix_old and
   * mix_alpha are scratch arrays of n floats. The attack reads its curve over attack_time
   * seconds, the sustain handler (the owner's gotog) looping its last stretch; the decay lasts
   * decay_time times the share of the volume reached. Moves to done at the decay curve's end.
   * The envelope is one pass, the oscillator another that reads, scales and adds. Never
   * allocates (n within the oscillator's length) and never logs. Result: 1 when it added
   * samples (0: done before or at this block's start).
   */
  int render(float* out, float* wave, float* env, float* mix_old, float* mix_alpha, int n,
              float attack_time, float decay_time, xhandler* sustain);
  /*
   * eval: renders n samples of the note added into left, then copied into right; wave, env,
   * mix_old and mix_alpha are scratch arrays of n floats. The attack reads its curve over
   * attack_time seconds, the sustain handler (the owner's gotog) looping its last stretch; the
   * decay lasts decay_time times the share of the volume reached. Moves to done at the decay
   * curve's end. Never allocates (n within the oscillator's length) and never logs.
   */
  void eval(float* left, float* right, float* wave, float* env, float* mix_old, float* mix_alpha,
            int n, float attack_time, float decay_time, xhandler* sustain);

  // start_decay: in the attack, the decay starts; a silent note (volume 0) is done at once.
  void start_decay();
  // start_decay_after: the same once the note has sounded for at least that many seconds of
  // audio (the render counts them, so it needs no clock).
  void start_decay_after(float seconds);
  // set_freq: the note's new frequency, the oscillator ramping to it over the next block.
  void set_freq(float hz);
  // update_waveform: after an edit of the waveform. Crossfades from previous when it has
  // vertices. Returns whether the oscillator is crossfading.
  int update_waveform(multi_curve& previous);
  // crossfading: whether the oscillator's crossfade runs.
  int crossfading() const { return player.mixer.active; }

 private:
  void add_envelope(int line, float* out, float* wave, const float* env, float* mix_old, float* mix_alpha,
                    int n);
};

// realloc_notes: after a change of the buffer length, every note's oscillator takes n samples.
void realloc_notes(std::list<triggered_note>& notes, int n);
