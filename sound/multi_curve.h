// The editable Bezier curve: a chain of cubic segments through vertices, each vertex with a left
// and a right control point held as absolute positions. A curve is sampled once per edit by
// adaptive subdivision into point lists that every reader (solver, editors, exporters) works on;
// only segments marked dirty are sampled again. With shapeform on, a second pass lays the points
// out by normalised arc length, so a closed shape can be read by distance travelled along it.
// The text form (.crv) is written and read here too.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

class wave_table;

// One sampled point and the line from it to the next one.
struct curve_point {
  float x = 0, y = 0;  // position
  float t = 0;         // Bezier parameter; the chord length to the next point after a length pass
  float m = 0;         // slope of the line to the next point (0 when vertical or flat)
  int inf = 0;         // kind of that line: 1 vertical, 0 flat, -1 sloped; 0 on the last point
};

// set_slope: sets p's slope and kind towards next.
void set_slope(curve_point& p, const curve_point& next);

// A vertex or tangent position.
struct xy {
  float x = 0, y = 0;
};

// A coordinate, tangent or colour past this is a damaged file: curves live around 0 to 1, and
// squares of such values must stay finite in float. Edits keep inside it, so a saved curve reads.
constexpr double max_curve_coordinate = 1e6;
// Roughness at or below 0 would never end the subdivision; smaller requests become this.
constexpr float min_curve_roughness = 1e-6f;
// No segment is split into more points than this, whatever its size or roughness.
constexpr int max_segment_points = 16384;
// Nor a whole curve into more than this: segments sampled past it keep little more than their ends.
constexpr int max_curve_points = 1 << 20;
// The largest curve file (or library of curves) a reader takes: what editing can make (a paste of
// a long Morse text gives tens of thousands of vertices, a hundred bytes each) reads back.
constexpr std::size_t max_curve_file_bytes = std::size_t(256) << 20;
// clamp_roughness: r, or the smallest accepted roughness when r is below it (or not a number).
float clamp_roughness(float r);

struct bezier_segment {
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;      // start and end point
  float cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0;  // first and second control point
  std::list<curve_point> pts;                // working list of the subdivision
  std::vector<curve_point> vpts;             // subdivided points, parameter increasing
  std::vector<curve_point> dpts;             // arc-length points; filled only while shapeform is on
  float limit2 = 1;                          // square of the subdivision tolerance
  int evaluated = 0;                         // 1 after evaluate, 0 after a change of tolerance

  bezier_segment() = default;
  bezier_segment(float x0, float y0, float x1, float y1, float cx0, float cy0, float cx1, float cy1,
                 float roughness);

  void set_roughness(float r);
  void evaluate(int max_points = max_segment_points);
  float length();
  void calc_shape_points(float& running, float total);
};

class multi_curve {
 public:
  std::string name = "noname";      // one token: no blank or control character (set_name)
  float r = 1, g = 1, b = 1;        // colour 0..1
  float hr = 0.5f, hg = 0.5f, hb = 0.5f;  // half colour: always the colour times 0.5
  float centre_x = 0, centre_y = 0;  // middle of the sampled points' bounding box at the last calc_centre
  std::vector<xy> vertices;
  std::vector<xy> left_tangents;    // absolute control point positions, one per vertex
  std::vector<xy> right_tangents;
  std::vector<bezier_segment> segments;  // segment j runs from vertex j to vertex j + 1
  std::vector<int> dirty;           // one flag per segment: 1 = sample again
  int shapeform = 0;                // 1: readers use the arc-length points
  float curve_roughness = 0.001f;   // subdivision tolerance in curve units
  // The points resampled for the oscillators, rebuilt whenever the points change and shared by
  // every copy of the curve; null when the curve has no table (see wave_table::build).
  std::shared_ptr<const wave_table> table;

  multi_curve() = default;
  explicit multi_curve(const std::string& fname);
  multi_curve(const multi_curve& c) { copy(c); }
  multi_curve& operator=(const multi_curve& c) {
    if (this != &c) copy(c);
    return *this;
  }
  ~multi_curve() = default;
  void copy(const multi_curve& c);
  void clear(int reset = 1);

  // building
  void add_vertex(float x, float y);
  void add_left_tangent(float x, float y);
  void add_right_tangent(float x, float y);
  void create_polyline(const std::vector<xy>& points);

  // reading
  int num_vertices() const { return static_cast<int>(vertices.size()); }
  void get_vertex(int i, float& x, float& y) const;
  void get_left_tangent(int i, float& x, float& y) const;
  void get_right_tangent(int i, float& x, float& y) const;
  float get_roughness() const { return curve_roughness; }
  const std::vector<curve_point>& get_points(int i) const {
    return shapeform ? segments[i].dpts : segments[i].vpts;
  }
  int get_total_points() const;
  void get_all_points(std::vector<curve_point>& out) const;
  void point_at(double fraction, float& x, float& y) const;
  void calc_centre();
  // calc_bbox: the bounding box of all sampled points into any box with left, bottom, right, top
  // and a calc() that orders them and derives the rest; with no points only calc() runs.
  template <class B>
  void calc_bbox(B& bx) const {
    float l, bt, rt, tp;
    if (bounds(l, bt, rt, tp)) {
      bx.left = l;
      bx.bottom = bt;
      bx.right = rt;
      bx.top = tp;
    }
    bx.calc();
  }

  // editing; the caller evaluates afterwards unless noted
  int set_vertex(int i, float x, float y, int carry = 1);
  int set_left_tangent(int i, float x, float y);
  int set_right_tangent(int i, float x, float y);
  int insert_vertex(float x, float y);
  int remove_vertex(int i);
  void set_roughness(float rough);
  void set_shapeform(int on);  // evaluates when on
  void set_name(const std::string& text);  // blanks and control characters become '_'
  void set_color(float cr, float cg, float cb);
  void rotate(float angle);        // evaluates
  void scale(float sx, float sy);  // evaluates
  void convert_to_polyline();      // evaluates
  void convert_to_catmull_rom(float f);  // evaluates
  void evaluate();

  // small helpers
  void set_dirty();
  void calc_half_color();
  void rotate_point(float& x, float& y, float angle) const;
  void scale_point(float& x, float& y, float sx, float sy) const;
  void log_points() const;
  void update_table();  // rebuilds table from the points as they are

  // the .crv text
  void write(std::ostream& out);
  bool read(std::istream& in);
  bool load(const std::string& fname);
  bool save(const std::string& fname);

 private:
  bool bounds(float& l, float& bt, float& rt, float& tp) const;
  void mark(int seg) {
    if (seg >= 0 && seg < static_cast<int>(dirty.size())) dirty[seg] = 1;
  }
};

// find_curve: the first of the curves whose name is the text; null when none is.
multi_curve* find_curve(const std::vector<multi_curve*>& curves, const std::string& name);

// The curve that the editors copy into and paste from; built at start-up, empty until a copy.
extern multi_curve* curve_clipboard;
