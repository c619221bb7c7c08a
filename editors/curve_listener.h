// How an edit in a curve editor reaches the object that owns the curve. The owner registers each
// curve with its editor together with a listener; the editor tells the listener when the user
// picks the curve and after every change. The base only keeps the editor's own displays up to
// date and drops the editor's snapshot of the curve as it was (mix_curve); the listeners of
// sounding curves first re-read the curve into the solvers that play it and start a crossfade
// from that snapshot, so a one-step edit fades in over the curve-mixing time while a drag,
// which takes no snapshot, is heard at once.
#pragma once
#include "sound/beat2value.h"
#include "sound/compressor.h"
#include "sound/delay.h"
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/solver.h"

class curve_editor;

class curve_listener {
 public:
  // selected: the item was picked or a drag on it started.
  virtual void selected(int item) {}
  // edited: the item's curve was changed by the editor. Base: the sampled-waveform display is
  // computed again when on, the editor's shapeform flag follows the curve and a pending snapshot
  // is dropped.
  virtual void edited(curve_editor* ed, int item);
  virtual ~curve_listener() = default;
};

// Whoever plays a waveform with oscillators of its own (notes, drones) and re-reads it after an
// edit, crossfading from the old shape when it has vertices.
class waveform_user {
 public:
  virtual void update_waveform(multi_curve& old) = 0;

 protected:
  ~waveform_user() = default;
};

// The listener of an oscillator waveform. Kind 0 (the microtonal keyboard's voice) re-reads the
// waveform into the voice's solver and crossfades its oscillator; the other kinds (1 the
// keyboard-keyboard's notes, 2 the drones, 3 Mondrian's notes, 4 the binaural drones) hand the
// snapshot to the instrument that plays them. Then the FFT display follows, then the base.
class wave_listener : public curve_listener {
 public:
  enum { voice = 0, keyboard_keyboard = 1, drones = 2, mondrian = 3, binaural_drones = 4 };
  int kind;
  solver* sol = nullptr;           // kind 0: the voice's solver on the waveform
  set_mixer* mixer = nullptr;      // kind 0: the voice's oscillator
  waveform_user* user = nullptr;   // the other kinds: the instrument

  explicit wave_listener(int k) : kind(k) {}
  wave_listener(solver* s, set_mixer* m) : kind(voice), sol(s), mixer(m) {}
  void edited(curve_editor* ed, int item) override;
};

// Whoever plays notes shaped by an attack and a decay curve (the keyboard-keyboard, Mondrian)
// and re-reads the curve into every sounding note after an edit; an envelope takes an edit at
// once, with no crossfade.
class envelope_user {
 public:
  virtual void update_attack() = 0;
  virtual void update_decay() = 0;

 protected:
  ~envelope_user() = default;
};

// The listeners of the attack and the decay curve: the owner's notes re-read it, then the base.
class attack_listener : public curve_listener {
 public:
  envelope_user* owner = nullptr;
  explicit attack_listener(envelope_user* u = nullptr) : owner(u) {}
  void edited(curve_editor* ed, int item) override;
};
class decay_listener : public curve_listener {
 public:
  envelope_user* owner = nullptr;
  explicit decay_listener(envelope_user* u = nullptr) : owner(u) {}
  void edited(curve_editor* ed, int item) override;
};

// The listener of the velocity curve: its solver reads the edited curve, then the base.
class velocity_listener : public curve_listener {
 public:
  solver* sol = nullptr;
  explicit velocity_listener(solver* s) : sol(s) {}
  void edited(curve_editor* ed, int item) override;
};

// The listener of a bpm modulator's pattern (gater, AM, FM, octave shift, drone modulation):
// the modulator's solver re-reads the curve and crossfades from the snapshot. It must be bound
// to its modulator before it is registered; unbound it only does the base's part.
class beat2value_listener : public curve_listener {
 public:
  beat2value* owner = nullptr;

  beat2value_listener() = default;
  explicit beat2value_listener(beat2value* b) : owner(b) {}
  void edited(curve_editor* ed, int item) override;
};

// The listener of one of a delay's curves: the curve is sampled again along the line.
class delay_listener : public curve_listener {
 public:
  delay* owner = nullptr;
  int which = 0;  // 0 the feedback curve, 1 the volume curve

  delay_listener(delay* d, int w) : owner(d), which(w) {}
  void edited(curve_editor* ed, int item) override;
};

// The listener of a compressor's transfer curve: its solver reads it again.
class compressor_listener : public curve_listener {
 public:
  compressor* owner = nullptr;

  explicit compressor_listener(compressor* c) : owner(c) {}
  void edited(curve_editor* ed, int item) override;
};

// The listener of the morse-code generator's building blocks: they are read when a text is
// spelled, so an edit needs nothing re-read.
class morse_code_listener : public curve_listener {
 public:
  void edited(curve_editor* ed, int item) override {}
};
