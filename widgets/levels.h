// levels: a bar graph of N values between 0 and 1 on a common baseline. When editable the user
// draws the bars by dragging over them (Shift leaves one bar standing, Ctrl clears a bar); the
// owner is told through change_listener<levels>. Geometry, colour, flags and optionally the values
// live in a settings file named after the widget, read at construction and written at
// destruction: "fft_levels" (the FFT display's harmonics, set from code) and "sine_levels" (the
// sine mixer's harmonics, drawn by the user).
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>
#include "widgets/widget.h"

// The most bars a settings file may ask for; the largest graph shipped has 127.
constexpr int max_levels = 4096;

class levels : public widget {
 public:
  int element_width = 10;  // one bar's width in pixels
  int bar_height = 100;    // the graph's height in pixels; value 1 fills it
  int num_levels = 10;     // N
  int last = 9;            // N - 1
  int hovered = -1;        // the bar under the mouse; -1 for none
  float hovered_value = 0; // the value the mouse height stands for, 0..1
  int mouse_dy = 0;        // the mouse height above the baseline, 0..bar_height
  int editable = 0;
  int editing = 0;         // a drag is in progress
  int edited = 0;          // 1 after an input tick that edited the graph
  int saveable = 0;        // the values are stored in the settings file
  std::vector<float> values;
  std::vector<int> heights;  // the bars' heights in pixels
  float bar_color[4] = {1, 1, 1, 1};
  float back_alpha = 0.25f;  // the bar backgrounds' alpha, a / 4
  ::change_listener<levels>* listener = nullptr;
  std::string caption;       // "%d/%.3f": the hovered bar counted from 1 and its value
  std::vector<int> backs, bars;  // the drawn backgrounds' and bars' corners; only grow

  // levels: reads the settings file user_data_dir + name. Logs "+++ loaded NAME +++"; for a
  // missing file, or a broken one (a count, size or value out of bounds, or a truncated file)
  // with no factory copy to read instead, "!!! cant read settings for NAME, using defaults. !!!".
  // A broken file is kept aside as NAME.bad (its own log lines), so the exit's save loses nothing.
  explicit levels(const std::string& name);
  // ~levels: writes the settings file through a temporary file; "!!! couldnt save levels !!!"
  // when that fails.
  ~levels() override;
  levels(const levels&) = delete;
  levels& operator=(const levels&) = delete;

  // read: the settings from a stream; false (fields as before) when the text is not a whole,
  // sensible settings file.
  bool read(std::istream& in);
  void write(std::ostream& out) const;
  bool save_file() const;

  // clear: every value and height 0; nobody is told.
  void clear();
  // set: bar index takes the value (held to 0..1; not finite: ignored) and the height (-1: the
  // value times the graph height); the listener is told when the value changed. An index
  // outside the bars is ignored.
  void set(int index, float value, int height = -1);

  int handle_input() override;
  void draw() override;

 private:
  void use_defaults();
  void make_bars();
  void update_caption();
  void set_bar(int i, int height, float value);
};
