// A binaural drone: one steady tone of the binaural drones on their shared waveform, with a volume
// of its own in each ear. Binaural beats come from two such drones a few Hz apart, one in each
// ear. A drone is two table oscillators at one pitch, one per ear, each keeping its own phase; a
// change of volume ramps from what is heard to the new volumes along the instrument's one fade,
// whose values for the buffer every ramping drone reads, so drones fade in, out and across
// together. The render adds each tone into its own ear and skips the silent ones (a binaural drone
// mostly sounds in one ear), moving their phase on as if they had sounded; how it reads the
// waveform (its table, its solver, or a crossfade from its shape before an edit) is chosen once
// per buffer, and the per-sample loops are the table's own.
#pragma once
#include <string>
#include <vector>
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/render_scratch.h"
#include "sound/solver.h"

enum { binaural_left = 1, binaural_right = 2 };  // a drone's side

struct binaural_drone {
  std::string name;           // the frequency as text, given at creation
  float hz = 0;               // frequency
  float step = 0;             // hz / SAMPLE_RATE: the phase step per sample; the render keeps it
                              // at the stream's rate
  float left = 0, right = 0;  // target volumes of the left and right ear
  float prev_left = 0, prev_right = 0;  // the volumes the current ramp starts from
  int side = binaural_left;   // the ear of the last volume change (or of the creation); saved
  int ramping = 1;            // 1 while the volumes ramp from prev to the targets along the fade
  int leaving = 0;            // 1: fading out, to be deleted when the fade ends
  float x[2] = {0, 0};        // read positions of the left and the right tone; the render's alone

  // binaural_drone: silent at first (previous volumes 0), ramping to left and right.
  binaural_drone(const std::string& name, float hz, float left, float right, int side);
  // set_volume: new targets and side; the ramp starts from what is heard at the fade's value
  // fade (the caller starts the fade).
  void set_volume(float l, float r, int s, float fade);
  // rebase: the ramp starts again from what is heard at the fade's value fade, towards the
  // same targets (the fade is about to start again from its beginning).
  void rebase(float fade) { set_volume(left, right, side, fade); }
  // set_hz: the pitch at once, without a glide; the ramps go on.
  void set_hz(float f);
  void end_ramp() { ramping = 0; }
  // heard: the volume of ear c (0 left, 1 right) at the fade's value fade.
  float heard(int c, float fade) const;
};

// The fade of one buffer as the drones read it: the value of every sample, or, without an array
// for them, the first and the last value with a straight line between.
struct binaural_fade {
  const float* values = nullptr;
  float first = 1, last = 1;
};

// The binaural drones' shared waveform as the render reads it: its table, or its solver for a
// curve no table stands for, and the crossfade from its shape before an edit.
class binaural_waveform {
 public:
  multi_curve* curve = nullptr;  // not owned
  solver wave_solver;            // reads curve when it has no table
  curve_mixer mixer;             // the crossfade of every tone after an edit

  binaural_waveform() = default;
  binaural_waveform(const binaural_waveform&) = delete;  // the solvers point into the curves
  binaural_waveform& operator=(const binaural_waveform&) = delete;

  // attach: the tones read c from now on (after it was loaded or edited).
  void attach(multi_curve& c);
  // set_mix: every tone crossfades from the previous shape over curve_mixing_time.
  void set_mix(multi_curve& previous);

  /*
   * render: every drone's tones of n samples added into left and right, each tone into its own
   * ear, scaled by its volume: the target, or while it ramps prev + (target - prev) times the
   * fade's value. Scratch: wave for the solver's read, wave, mix_old and mix_alpha while
   * crossfading. Result: 1 while the crossfade runs. No allocation; a waveform with nothing to
   * read renders silence.
   */
  int render(std::vector<binaural_drone>& drones, float* left, float* right, int n, const binaural_fade& fade,
             const render_scratch& s);
};
