// The wavetable oscillator and the curve crossfade. `play` reads a waveform curve, stepping x by
// a per-sample pitch and scaling by a per-sample volume; a change of pitch or volume is ramped
// linearly across one buffer. The audio-rate read goes through the curve's table (wave_table.h),
// which gives the solver's answers to within the curve's roughness at a fraction of the cost; a
// curve without a table is read through the solver as before. The ramps are kept as their two
// ends and computed in the loop, so a buffer of many oscillators streams no per-oscillator
// arrays. When a sounding curve is edited, its `curve_mixer` keeps reading a copy of the old
// shape in step and fades from it to the new one over curve_mixing_time; the renders leave its
// progress as numbers, which the UI side prints at its own tick (report_curve_mixing). Every
// block operation takes the arrays it works in (the audio output's scratch arrays) as
// arguments, so nothing here allocates per buffer. A `play` holds a pointer to a solver inside
// its owner: owners keep their oscillators and notes where addresses stay put (lists, members),
// and re-point `sol` after a copy.
#pragma once
#include <vector>
#include "sound/multi_curve.h"
#include "sound/solver.h"
#include "sound/wave_table.h"

/*
 * The values of one buffer running linearly from one value to another: element i = from +
 * (to - from) (step i), the last one exactly to; a held value has from == to. Kept as its two
 * ends; data() computes the elements into a buffer sized with the ramp, for readers that want
 * an array (never the oscillator's own loops).
 */
class buffer_ramp {
 public:
  float from = 0, to = 0;  // element 0 and the last element
  int count = 1;           // elements
  float step = 1;          // 1 / (count - 1); 1 for a single element

  void resize(int n);  // allocates; the ends stay
  void set(float a, float b) {
    from = a;
    to = b;
    stale = true;
  }
  float delta() const { return to - from; }
  int size() const { return count; }
  float operator[](int i) const;
  float first() const { return (*this)[0]; }
  float last() const { return (*this)[count - 1]; }
  const float* data() const;         // count elements; allocates nothing
  std::vector<float> elements() const;

 private:
  mutable std::vector<float> values;  // data()'s buffer
  mutable bool stale = true;          // values no longer match the ends
};

// Whatever reads a curve and can fade from its previous shape to the edited one.
class set_mixer {
 public:
  virtual void set_mix(multi_curve& previous) = 0;

 protected:
  ~set_mixer() = default;
};

class curve_mixer {
 public:
  multi_curve old_curve;  // copy of the shape before the edit
  int active = 0;         // 1 while crossfading
  float alpha = 0;        // weight of the new curve, 0 .. 1
  float dalpha = 0;       // alpha's increase per sample, fixed at setup
  solver old_solver;      // reads old_curve
  float x = 0, dx = 0;    // read position and step on the old curve

  curve_mixer() = default;
  // A crossfade belongs to the object that started it: a copy starts inactive, and assignment
  // leaves the target's own crossfade alone (old_solver must keep pointing at its own copy).
  curve_mixer(const curve_mixer&) {}
  curve_mixer& operator=(const curve_mixer&) { return *this; }
  ~curve_mixer();

  void setup(multi_curve& previous, float x, float dx);
  // gen_old: the old shape through its solver; the forms with handlers serve beat2value.
  void gen_old(float* out, int n);
  void gen_old(float* out, int n, xhandler* xmin, xhandler* xmax);
  void gen_old(float* out, int n, const float* mod);
  // read_old: the old shape as an oscillator reads it, through its table when it has one.
  void read_old(float* out, int n);
  void read_old(float* out, int n, const float* mod);
  void mix(float* out, const float* old, float* alphas, int n);
  void gen_alphas(float* alphas, int n);            // as mix: ends the crossfade at 1
  void gen_alphas_unclamped(float* alphas, int n);  // alpha runs on past 1
};

extern float curve_mixing_time;     // seconds of every crossfade started from now on; default 5
extern curve_mixer* newest_mixer;   // the crossfade started last, the one reported; or null
extern int newest_mix_ended;        // 1 once a render ended the newest crossfade, until reported
extern int mixes_rendered;          // 1 once a render mixed any crossfade, until the next report
extern double mix_report_time;      // UI-clock time of the next progress line

// report_mixes_complete: forgets the newest mixer and prints "All curve mixes are complete.".
void report_mixes_complete();
// report_curve_mixing: the UI side's report at its tick (now on the UI clock): "All curve mixes
// are complete." when a render ended the newest crossfade; else, when crossfades were rendered
// since the last report and at most every min(curve_mixing_time / 10, 1) s, "Curve mixing is N%
// complete" of the newest one.
void report_curve_mixing(double now);

class play final : public set_mixer {
 public:
  static constexpr int default_samples = 1024;  // the audio output's default buffer length

  solver* sol = nullptr;  // the waveform's solver; not owned
  float x = 0;            // read position (the phase, for a waveform over x 0..1)
  float pitch = 0;        // current per-sample step: Hz / SAMPLE_RATE
  buffer_ramp pitch_ramp;   // the steps of the next buffer
  float volume = 0;         // current volume
  buffer_ramp volume_ramp;  // the volumes of the next buffer
  float ramp_step = 0;    // 1 / (num_samples - 1)
  int num_samples = 0;    // length of both ramps
  int last_sample = 0;    // num_samples - 1
  curve_mixer mixer;
  bool fresh_pitch = true, fresh_volume = true;  // not yet set: the next set_* writes

  play() : play(nullptr) {}
  // n 0: the audio output's samples_per_channel (default_samples while there is none)
  explicit play(solver* s, int n = 0);

  void set_mix(multi_curve& previous) override;

  // Pitch and volume: a value that is not a finite number is refused (the old one stays).
  void set_pitch(float p);
  void set_volume(float v);
  void ramp_pitch(float p);
  void ramp_volume(float v);
  void fill_pitch(float p);
  void fill_volume(float v);
  void realloc(int n);         // new length, both ramps holding the current values
  void realloc_arrays(int n);  // new length, the ramps' ends left as they are
  void fill_ramp(float* out, float a, float b) const;  // a to b over num_samples elements

  // Generators: wave, mix_old and mix_alpha are scratch arrays of at least n floats whose
  // contents mean nothing afterwards (gen_wav leaves the samples in out); the crossfade needs
  // mix_old and mix_alpha, and is skipped without them. The forms without a volume argument
  // scale by the oscillator's own volume ramp.
  void gen_wav(float* out, int n, float* mix_old, float* mix_alpha);
  void gen_wav_and_mix(float* left, float* right, float* wave, int n, const float* volumes,
                       float* mix_old, float* mix_alpha);
  void gen_wav_and_mix(float* left, float* right, float* wave, int n, float* mix_old,
                       float* mix_alpha);
  void gen_wav_and_mix_const(float* left, float* right, float* wave, int n, float v,
                             float* mix_old, float* mix_alpha);
  void gen_wav_fm_am(float* out, int n, float* wave, const float* am, const float* fm,
                     float* mix_old, float* mix_alpha);
  void gen_wav_add(float* out, const float* volumes, int n, float* wave, float* mix_old,
                   float* mix_alpha);
  void gen_wav_add(float* out, int n, float* wave, float* mix_old, float* mix_alpha);
  void gen_wav_add_const(float* out, float v, int n, float* wave, float* mix_old,
                         float* mix_alpha);
  // gen_wav_add_line: the waveform times a volume that runs a + d i across the block, added into
  // out (an envelope that is one straight line within the block needs no array).
  void gen_wav_add_line(float* out, float a, float d, int n, float* wave, float* mix_old,
                        float* mix_alpha);
  void gen_wav_mod(float* out, int n, const float* mod);  // steps plus mod; no crossfade
  void gen_vol_am(float* out, const float* wave, const float* am, int n);

 private:
  int fit(int n);
  bool crossfading(float* mix_old, float* mix_alpha) const;
  const wave_table* table();
  const wave_table* last_table = nullptr;  // the table of the last block
  template <class Put>
  void read(int n, Put put);
  void read_mod(float* out, int n, const float* mod);
  template <class Put>
  void render(int n, float* wave, float* mix_old, float* mix_alpha, Put put);
};
