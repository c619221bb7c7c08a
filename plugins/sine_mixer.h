// The sine mixer builds a curve from harmonics: harmonic h is one sine run h times over one
// period, and each bar of a levels graph gives one harmonic its weight. The weighted sum,
// normalised, becomes a waveform (x from 0 to 1, y the mixed sine) or, with "Make Shapeform", a
// closed figure whose x is the mixed cosine and y the mixed sine. The sine is the standard one or
// one period drawn by the user on an editor of its own ("Custom sin", "Edit"). The harmonic
// tables are built again when the samples per harmonic or the sine change; the mix when a bar
// changes. Switching the sine or editing it renders the preview but never applies.
#pragma once
#include <vector>
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "plugins/funktion.h"
#include "plugins/plugin.h"
#include "widgets/levels.h"
#include "widgets/options_list.h"

// Samples per harmonic table (the points of the figure): 100 at start, at least MIN_SINE_SAMPLES
// whenever set, and at most max_sine_samples.
extern int NUM_SINE_SAMPLES;
constexpr int MIN_SINE_SAMPLES = 4;
constexpr int max_sine_samples = 8192;
// The most harmonics mixed, whatever the levels file holds: far past what a table of the most
// samples resolves.
constexpr int max_sine_harmonics = 128;

class sine_mixer : public plugin, public change_listener<levels>, public curve_listener, public option_listener {
 public:
  custom_periodic custom_sin;           // "sine_mixer_sin.crv"
  sine standard_sin;
  funktion* sin;                        // standard_sin or custom_sin
  curve_editor custom_sin_editor;       // "sine_mixer_sin.ed", its curve custom_sin's
  int num_harmonics = 1;                // the bars of the levels, at least 1
  std::vector<std::vector<xy>> harmonics;  // table h - 1: NUM_SINE_SAMPLES (cos, sin) points
  std::vector<xy> mixed;                // the normalised sum
  spinner<int> sp_points{"Points"};
  ::levels harmonic_levels;             // "sine_levels"
  checkbutton make_shapeform;
  options_list sin_chooser;             // " Standard sin" or " Custom sin"
  int loaded_num_points = 0;            // from the parameter file
  int loaded_make_shapeform = 0;
  button edit;                          // "Edit": the custom sine's editor
  int custom = 0;                       // 1: the custom sine (the parameter file's type)

  // sine_mixer: "Sine_Mixer", a waveform maker (shapeform 0); the curve and levels read; the
  // parameter file is read at set-up.
  sine_mixer();
  // ~sine_mixer: "--- destroyed sine mixer ---"; then the levels, the editor and the curve
  // write their files.
  ~sine_mixer() override;

  void setup() override;
  // render: the mixed points as the figure.
  void render() override;
  void clicked(button& b) override;
  // changed (field): Points: the samples per harmonic (at least 4), the tables again, the figure,
  // and an apply with Auto apply on.
  void changed(field& f) override;
  // changed (checkbutton): Make Shapeform renders and, with Auto apply on, applies with a
  // snapshot and an undo record; Auto apply as every plug-in's.
  void changed(checkbutton& cb) override;
  // changed (levels): the mix, the figure, an apply with Auto apply on.
  void changed(::levels& l) override;
  // picked: the other sine; tables and figure again; no apply.
  void picked(label& l, int dir) override;
  // edited: the custom sine was drawn: its solver, the editor's displays, tables and figure.
  void edited(curve_editor* ed, int item) override;
  std::vector<plugin_param> params() override;
  // save_params: one line "num_points N make_shapeform B type T".
  void save_params() override;

  // set_num_samples: the samples per harmonic as set-var nss sets them: at least 4, shown in
  // Points, the tables and the figure again, no apply.
  void set_num_samples(int n);
  void make_harmonics();
  void mix();
  // update_sin: the sine in use, the chooser's text and the Edit button (grey and dead while
  // the standard sine is in use), placed beside the text.
  void update_sin();
  // shown: the controls are on screen (get-var sine_mixer).
  int shown() const { return !ctrls_hidden; }
};
