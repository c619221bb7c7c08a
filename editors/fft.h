// The FFT display: a floating group over the curve editors that shows the harmonic content of a
// waveform as a bar graph (the "fft_levels" graph), with a fold arrow and the title "FFT" that
// carries the group when dragged. It is analysed again when a waveform is edited or a curve
// editor becomes current, unless folded; the analysis is sound/fft_analysis.h. The layout of
// its three widgets lives in "d_fft".
#pragma once
#include "sound/fft_analysis.h"
#include "sound/multi_curve.h"
#include "widgets/button.h"
#include "widgets/label.h"
#include "widgets/levels.h"
#include "widgets/widget.h"

// Where unfolding finds the curve to analyse: the current curve editor's first curve, if any.
class fft_source {
 public:
  virtual multi_curve* first_curve() = 0;

 protected:
  ~fft_source() = default;
};

class fft : public widget, public click_listener {
 public:
  fft_analysis analysis;
  levels bars;               // "fft_levels"
  arrow_button fold;         // down while shown, right while folded
  label title;               // "FFT", empty until setup
  fft_source* source = nullptr;  // not owned; null while no curve editor can be current

  // fft: the bars read their settings; logs "+++ FFT setup complete +++ ".
  fft();
  // ~fft: writes the layout "d_fft"; logs "--- destroyed fft ---".
  ~fft() override;
  fft(const fft&) = delete;
  fft& operator=(const fft&) = delete;

  // setup: the layout from "d_fft" (arrow, bars, title), all yellow, unfolded, the title carrying
  // the arrow and the bars.
  void setup();
  // go: analyses the curve; the bars show harmonics 1 to 64, scaled from the smallest to the
  // largest, or keep what they showed when the curve has no harmonics to tell apart.
  void go(multi_curve& curve);
  // clicked: the fold arrow folds the group to its title and arrow, or unfolds it and analyses
  // the source's curve.
  void clicked(button& b) override;
  int is_folded() const { return fold.direction == 2; }

  int handle_input() override;
  void draw() override;
  void update() override;
};

extern fft* fft_display;
