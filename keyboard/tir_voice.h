// The microtonal keyboard's voice: a plain record of the oscillator that follows the cursor, the
// waveform it reads, its AM and FM modulators and gater with their amounts, and the render of one
// buffer. The keyboard aims the voice (a pitch step and a level) from its cursor and board; the
// render takes the aim, computes numbers only and leaves them here for the screen to show. How the
// gater treats the block is chosen once per block, never per sample.
#pragma once
#include "sound/beat2value.h"
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/render_scratch.h"
#include "sound/solver.h"
#include "stage/instrument.h"


// Where the keyboard wants the voice for the next buffer.
struct voice_aim {
  float step = 0;   // per-sample pitch step
  float level = 0;  // the voice switch's fade times the cursor's volume; 0 silences
  int pitched = 0;  // 0 keeps the pitch it had (a board of no ranges has none to give)
};

// The gater's three ways with a block: not at all, gated, or crossfading between the plain and
// the gated voice along the gater switch's fade.
enum class gating { off, on, fading };

// The voice's depths stay within these, whether keys or scripts set them: an FM depth within
// hearing, an AM depth of a few times the voice's level.
constexpr float max_fm_depth = 20000;
constexpr float max_am_depth = 10;


class tir_voice {
 public:
  multi_curve waveform;         // "waveform1.crv"
  solver wave_solver;           // reads waveform; attached by setup
  play osc;                     // the oscillator
  beat2value fm;                // "fm" on "fm.crv"
  beat2value am;                // "am" on "am.crv"
  beat2value gr;                // the gater, "gr" on "gater.crv"
  float am_depth = 0;           // AM depth
  float fm_depth = 0;           // FM depth in Hz
  float fm_step = 0;            // fm_depth / SAMPLE_RATE
  float am_volume = 0;          // am_depth times the level of the last aim
  float step = 0;               // the pitch step of the last aim that had one
  float prev_gater_amount = 0;  // the gater fade's amount at the last fading block
  float gater_level = 0;        // the gater's last value in the last block, for its button to pulse

  // tir_voice: loads the waveform and the modulators' curves (the modulators save theirs when
  // destroyed).
  tir_voice();
  tir_voice(const tir_voice&) = delete;  // the solvers point into this record
  tir_voice& operator=(const tir_voice&) = delete;

  // setup: the oscillator reads the waveform, the modulators start over, both depths become 0.
  void setup();
  void set_fm_depth(float d);
  void sample_rate_changed();
  // resize: the oscillator's arrays for blocks of n; allocates only when n changed.
  void resize(int n);
  // apply: the aim, at once: pitch (when it has one) and volume ramp across the next block.
  void apply(const voice_aim& aim);
  // render: one block of n into left (the keyboard copies its whole block to the right once the
  // drones are in): the modulators' blocks (AM follows the
  // previous block's volume ramp), the aim, the oscillator with FM and AM, then the gater.
  // gater_amount is the gater switch's fade amount, read when g is fading. Result: the curve
  // crossfades still running.
  int render(float* left, int n, const render_scratch& s, const voice_aim& aim, gating g, float gater_amount);

 private:
  int modulate(int n, const render_scratch& s);
};
