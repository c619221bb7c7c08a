// The bpm modulator: a curve of its own read at a tempo, one pass of its x range per beat for a
// curve over x 0..1. It fills blocks of values (plain, scaled by a depth, or multiplied by another
// signal) and crossfades to an edited shape like the oscillator does. Style "loop" starts over at
// the end; "pong" runs back and forth. The curve is read from its file when the modulator is
// built and written back when it is destroyed.
#pragma once
#include <string>
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/solver.h"

class beat2value final : public set_mixer {
 public:
  // The fastest tempo: sixteen thousand beats a second, a beat in fewer than three samples at
  // 44100 Hz, the top of what can still be heard as a pattern. Faster asks are held to it (the
  // tempo command refuses them).
  static constexpr float max_bpm = 1e6f;

  std::string name;      // the modulator's name ("os", "gr", ...)
  std::string crv_file;  // its curve file in the user folder
  multi_curve curve;     // loaded at construction, saved at destruction
  solver sol;            // on curve
  curve_mixer mixer;
  std::string style;     // "loop" or "pong"
  xhandler* xmin;        // handler below the first x: xh_loopmin or xh_pongmin
  xhandler* xmax;        // handler past the last x: xh_loopmax or xh_pongmax
  float min_bpm = 0;     // the tempo's lower limit
  float bpm = 45;        // the tempo, min_bpm .. max_bpm
  float x = 0;           // read position on the curve, inside its x range once a block ran
  float dx = 0;          // per-sample step, bpm / 60 / SAMPLE_RATE; negative while running backwards

  beat2value(const std::string& name, const std::string& crv_file);
  beat2value(const beat2value&) = delete;  // sol points at this object's own curve
  beat2value& operator=(const beat2value&) = delete;
  ~beat2value();

  void reset();
  // set_bpm: the tempo, held to min_bpm .. max_bpm (a value that is not a number gives min_bpm);
  // the step keeps its sign. Result: the tempo set.
  float set_bpm(float v);
  // set_position: the read position, held inside the curve's x range (a value that is not a
  // number gives its first x).
  void set_position(float v);
  float get_bpm() const { return bpm; }
  // set_style: "loop" or "pong" with its pair of x-handlers; false, nothing changed, for another.
  bool set_style(const std::string& name);
  void set_mix(multi_curve& previous) override;

  // Block generators: out, old and alphas hold n floats (old and alphas the crossfade scratch).
  // Each returns whether a crossfade still runs after the block.
  int gen_values(float* out, float* old, float* alphas, int n);
  int gen_values_scaled(float* out, float* old, float* alphas, int n, float depth);
  int gen_values_modulated(float* out, float* old, float* alphas, int n, const float* mod);
};

// The names of the two styles, "loop" and "pong".
extern const char* style_names[2];

// The three global modulators: the octave shift's pattern and the drones' AM and FM patterns.
extern beat2value* octave_shift;
extern beat2value* drone_am;
extern beat2value* drone_fm;
