// The oscilloscope: a floating view of the output that draws the newest samples of each channel
// as vertical lines from a base line, left channel then right side by side, with each channel's
// minimum and maximum written beneath and every sample beyond full scale in red. Its place,
// size, sample count, visibility and folding are kept per instrument in a file of the user folder
// ("scope.osc"), read when it is built and written when it is destroyed. It can be dragged by its
// base line and folded by its arrow. The samples come from the render through scope_samples.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>
#include "sound/scope_samples.h"
#include "widgets/button.h"
#include "widgets/ui.h"
#include "widgets/widget.h"

// One instrument's view of the scope, as the file keeps it.
struct scope_view {
  int left = 10;           // window pixels of the first left-channel line
  int base = 100;          // y of the base line
  int height = 50;         // half the height of the scope's extents
  int num_samples = 256;   // samples drawn per channel, 1 .. 1024
  int visible = 0;         // shown
  int folded = 0;          // only the texts, base lines and arrow are drawn
};

// read_scope_views: count records of six "key value" lines. A missing or damaged file, or one
// with fewer records, leaves the records it did not hold at their defaults; values are held to
// what can be drawn. Returns the number of whole records read.
int read_scope_views(std::istream& in, std::vector<scope_view>& views, int count);
void write_scope_views(std::ostream& out, const std::vector<scope_view>& views);

class oscilloscope : public ui, public click_listener, public widget {
 public:
  static constexpr int num_views = 4;  // one per instrument, in the instruments' table order

  scope_samples samples;          // fed by the render while shown
  std::vector<scope_view> params; // per instrument
  std::string file_name;          // in the user folder
  int left = 0, base = 0, height = 0, num_samples = 0, shown = 0, folded = 0;  // the current view
  arrow_button fold;              // points right while folded, up while unfolded
  float left_color[3], right_color[3];  // the traces' colours
  box<int> grab;                  // the band along the base line that picks the view up
  int left_x = 0, right_x = 0, end_x = 0;  // where the traces start and end
  int num_vertices = 0;           // 4 x num_samples
  std::vector<int> vertices;      // trace lines: two ints a point
  std::vector<float> colors;      // RGBA a point
  int draw_count = 1000000;       // draws since the texts were written
  int text_y = 0;
  std::string left_text, right_text;  // "min %2.2f, max %2.2f" of each channel
  int dragging = 0;               // the view follows the mouse
  int button_was_down = 0;        // the left button at the previous tick
  int last_x = 0, last_y = 0;     // the mouse at the previous tick

  // oscilloscope: reads the file, a record per instrument. A missing file leaves the defaults; a
  // damaged one is kept aside as "<name>.bad" and the factory's copy read instead.
  explicit oscilloscope(const std::string& file_name);
  // ~oscilloscope: writes the file through a temporary one; silent when it cannot.
  ~oscilloscope() override;
  oscilloscope(const oscilloscope&) = delete;
  oscilloscope& operator=(const oscilloscope&) = delete;

  int handle_input() override;
  // snapshot: under the world lock, the render's samples become the traces and texts to draw.
  void snapshot() override;
  // draw: without the world lock, what the last snapshot built.
  void draw() override;
  void clicked(button& b) override;

  // load_params, save_params: the instrument's record into the current view, and back.
  void load_params(int instrument);
  void save_params(int instrument);
  void set_height(int h);
  void set_num_samples(int n);   // at most 1024; the ring starts over
  void set_visible(int v);
  void set_colors(const float* l, const float* r);  // either may be null to keep it

  // layout: extents, trace starts, grab band, text row and arrow after a change of the view.
  void layout();
  // build_traces: the vertex and colour arrays from the ring (the draw's work without GL).
  void build_traces();
  // update_texts: counts a frame; every FPS frames the min/max texts take the running extremes,
  // which start over at 0.
  void update_texts();
};

extern oscilloscope* scope;  // "scope.osc"
