// What the editor benchmarks build a voice waveform editor from: a viewport, the x-handlers the
// curve needs, the waveform with the solver and oscillator that play it and the listener through
// which the editor's edits reach them.
#pragma once
#include "editors/curve_listener.h"
#include "sound/multi_curve.h"
#include "sound/play.h"
#include "sound/solver.h"
#include "widgets/viewport.h"

struct voice_parts {
  viewport screen;
  atmin a;
  tomin t;
  multi_curve waveform;
  solver sol;
  play voice;
  wave_listener listener{&sol, &voice};
};
