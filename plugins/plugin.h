// The base of the curve generators. A plug-in is a panel of controls (its parameters) that makes a
// list of points from them (render), shows the points as a preview line over the curve editor on
// screen, and writes them into that editor's picked curve (apply), every point a vertex with its
// tangents on it, so the segments are straight. The base owns what they all share: the point list
// and the name of the curve they make, the "Apply" button and the "Auto apply" checkbutton, the
// rules of applying (thinning of nearly collinear points, the editor's crossfade snapshot and undo
// record), showing and hiding the controls for the browser, the preview, and the parameter and
// layout files ("p_" + title and "d_" + the plug-in's word, in the user folder).
//
// Auto apply has two states. Off: every apply (Apply, r in an editor) makes a snapshot the sound
// crossfades from and an undo record. On: it applies once with both when switched on, then every
// parameter change applies with neither, so dragging a value is heard at once and one undo goes
// back past the whole run.
#pragma once
#include <sstream>
#include <string>
#include <vector>
#include "editors/curve_plugin.h"
#include "sound/multi_curve.h"
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/spinner.h"
#include "widgets/widget.h"

class curve_editor;

// The plug-ins' shared settings, which only set-var changes.
extern int plugin_resample;            // non-zero: apply thins nearly collinear points
extern float plugin_resample_limit;    // the distance below which a middle point goes

// The largest count a parameter file or a control may ask a plug-in for: the points of one figure.
constexpr int max_plugin_points = 1000000;

/*
 * thin_points: drops, in one pass, every middle point that lies closer than limit to the segment
 * between the point kept before it and the point after it; the first and last stay. Measured to
 * the segment, not the line through it: a figure that doubles back along itself keeps its turning
 * points. A distance that is not a number keeps the point.
 */
void thin_points(std::vector<xy>& points, float limit);

// One value of a parameter file: its key and where it lives. Ints and floats are held to
// [-max_plugin_points, max_plugin_points] when read; anything else is a damaged file.
struct plugin_param {
  const char* key;
  int* int_value;      // one of these two is set
  float* float_value;
};

class plugin : public widget,
               public click_listener,
               public change_listener<field>,
               public state_listener,
               public curve_plugin {
 public:
  std::vector<widget*> ctrls;  // auto_apply, apply_button, then the plug-in's own; the unit of
                               // showing, input, drawing and the layout file
  int num_ctrls = 0;           // ctrls.size() after each set of appends
  button apply_button;         // "Apply"
  int mix = 1;                 // apply asks the editor for a snapshot to crossfade from
  int undo = 1;                // apply asks the editor for an undo record
  checkbutton auto_apply;      // "Auto apply"; off at every start
  int ctrls_hidden = 0;        // the browser hid the controls
  std::vector<xy> points;      // the figure, in curve order; thinned in place by apply
  int shapeform = 1;           // the applied curve becomes a shape
  std::ostringstream out_name; // the applied curve's name, rewritten by every render
  std::string name;            // the title the browser lists; names the parameter file
  std::string layout_word;     // the layout file is "d_" + this; empty: none is kept
  std::vector<float> point_buffer;  // the preview in window units, two floats a point; only grows

  plugin();
  ~plugin() override = default;
  plugin(const plugin&) = delete;
  plugin& operator=(const plugin&) = delete;

  // handle_input: nothing while hidden; else every control's, all of them. Result: their OR.
  int handle_input() override;
  void draw() override;
  void update() override;

  // clicked: Apply: applies to the editor on screen.
  void clicked(button& b) override;
  // changed: a parameter was typed or stepped: render, then apply when Auto apply is on.
  void changed(field& f) override;
  // changed: Auto apply: on applies once as it is, then clears mix and undo; off sets them.
  void changed(checkbutton& cb) override;

  /*
   * setup: the start-up set-up, once the font is there: colour, the two base controls in ctrls,
   * their texts and listeners, the name's precision. Each plug-in's own calls this first, then
   * appends its controls, loads their positions and makes its first figure.
   */
  virtual void setup();
  // render: rebuilds points and out_name from the controls.
  virtual void render() = 0;
  // apply: points into the target (see the top of this file). Result: 1, or 0 and the target as
  // it was when there are no points (or none that is a number).
  int apply(multi_curve& target) override;
  void draw_preview(curve_editor& ed) override;
  int wants_crossfade() const override { return mix; }
  int wants_undo() const override { return undo; }

  // The parameter file, in its fixed order of keys (none in the base). load_params reads what the
  // file holds; a missing or short file keeps the values not read, a damaged one is kept aside.
  virtual std::vector<plugin_param> params() { return {}; }
  virtual void load_params();
  virtual void save_params();
  // save_files: the layout, then the parameters; the owner calls it just before destroying the
  // plug-in (the virtual parts are gone in a destructor).
  void save_files();

  // apply_if_auto: applies to the editor on screen when Auto apply is on.
  void apply_if_auto();
  // apply_to_editor: the editor on screen applies this plug-in, with mix and undo as they are.
  void apply_to_editor();
  void show_ctrls();
  void hide_ctrls();
  // param_file: "p_" + name (in the user folder); layout_file: "d_" + layout_word.
  std::string param_file() const { return "p_" + name; }
  std::string layout_file() const { return "d_" + layout_word; }

 protected:
  // add_ctrls: appends the plug-in's own controls and stores their count.
  void add_ctrls(std::initializer_list<widget*> w);
  // take_color: the plug-in's colour on every control listed.
  void take_color(std::initializer_list<widget*> w);
  // set_out_name: out_name emptied and given the text.
  void set_out_name(const std::string& text);
  // write_curve: the target emptied, named out_name and given the vertices with their tangents
  // (three lists of one length), then made a shape or evaluated as shapeform says.
  void write_curve(multi_curve& target, const std::vector<xy>& vertices, const std::vector<xy>& lefts,
                   const std::vector<xy>& rights);
};

// set_up_spinner: a plug-in's spinner: caption (also its widget name), limits, step, starting
// value, the plug-in as listener, the plug-in's colour.
template <class T>
void set_up_spinner(plugin& p, spinner<T>& s, const char* caption, T lo, T hi, T step, T value) {
  s.set_text(caption);
  s.set_name(caption);
  s.set_limits(lo, hi);
  s.set_delta(step);
  s.set_value(value);
  s.set_listener(&p);
  s.set_color(p.r, p.g, p.b);
}
