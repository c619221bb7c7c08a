// A bank of oscillators that all read one waveform, rendered as one block: the microtonal
// keyboard's drones, thousands of them. Each voice is a compact record of the few numbers a block
// needs (read position, pitch step, gain, level and fade), so a buffer streams one contiguous
// array instead of visiting every drone. A voice fades in and out in the time of the sound itself:
// its fade moves by a step per sample rendered, so a fade lasts its length in what is heard
// however unevenly the device asks for buffers. A voice's pitch and gain ramp linearly across the block
// from where the last block left them to the targets the owner set since, and then hold: a voice
// that nothing changes repeats no ramp. The way a block is read is chosen once for all voices:
// through the waveform's table, or while the waveform crossfades from an edited shape, or through
// a solver for a curve no table can stand for; the per-sample loops have no branch.
#pragma once
#include <vector>
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/solver.h"
#include "sound/wave_table.h"

// The loudest a voice of the bank sounds, before the master: its level is its height over the
// board's, which nothing holds on the board (a drone far above it, a wobble of a huge depth, a
// volume a script or a file gives); the sound holds it here, whatever way it came.
constexpr float max_voice_level = 1;

struct osc_voice {
  float x = 0;        // read position on the waveform
  float step = 0;     // per-sample pitch step reached at the end of the last block
  float step_to = 0;  // the step the next block ramps to
  float gain = 0;     // output gain reached at the end of the last block
  float level = 0;    // the voice's volume, within max_voice_level either way
  float fade = 0;     // its fade amount, 0 .. 1, reached at the end of the last block
  float fade_step = 0;  // the fade's change per sample: above 0 fading in, below fading out

  // aim: the pitch step and level the next block ramps to; a level beyond max_voice_level is
  // held to it, and a value that is not a finite number is refused and the old one stays.
  void aim(float s, float v);
  // fade_in, fade_out: the fade runs to 1, or to 0, taking the seconds given from where it is
  // (0 seconds: at once) at the sample rate.
  void fade_in(float seconds, int rate);
  void fade_out(float seconds, int rate);
  // advance_fade: the fade moves on by n samples, held inside 0 .. 1. Result: the new amount.
  float advance_fade(int n) {
    float f = fade + fade_step * static_cast<float>(n);
    return fade = f < 0 ? 0 : (f > 1 ? 1 : f);
  }
};

// The scratch arrays of one block, n floats each; their contents mean nothing afterwards.
struct bank_scratch {
  float *wave, *steps, *mix_old, *mix_alpha;
};

class osc_bank {
 public:
  std::vector<osc_voice> voices;  // the owner's order; the owner adds, removes and reorders them
  unsigned long blocks = 0;       // blocks rendered so far: the owner sees whether sound is made
  multi_curve* waveform = nullptr;  // read by every voice; not owned
  solver wave_solver;               // reads waveform when it has no table
  curve_mixer mixer;                // the crossfade from the waveform's shape before an edit

  osc_bank() = default;
  osc_bank(const osc_bank&) = delete;  // the solvers point into the curves
  osc_bank& operator=(const osc_bank&) = delete;

  // attach: every voice reads c from now on (after it was loaded or edited).
  void attach(multi_curve& c);
  // set_mix: every voice crossfades from the previous shape over curve_mixing_time.
  void set_mix(multi_curve& previous);
  // add: a silent voice at the end. Result: its index. Allocates when the array grows.
  int add();

  // render: every voice's block of n samples added into out, each scaled by its gain, which
  // ramps to master * fade * level with the fade moved on by n samples. Result: 1 while the
  // crossfade runs. No allocation.
  int render(float* out, int n, float master, const bank_scratch& s);

 private:
  void render_table(const wave_table& t, float* out, int n, float master);
  template <bool mixing>
  void render_any(float* out, int n, float master, const bank_scratch& s);
};
