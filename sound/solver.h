// Reading a sampled curve as a function y(x), sample after sample. The solver keeps the pair of
// neighbouring points that held the last x and answers from the line through them; it moves to a
// neighbouring pair only when x leaves the current one, searching from where it stands. What
// happens when x runs off either end is an x-handler's choice: hold, wrap, reflect or jump to a
// sustain point. The block generators read a whole buffer in one call; handlers run only at the
// curve's ends, so the per-sample cost is two compares and a multiply-add.
#pragma once
#include "sound/multi_curve.h"

class solver;

// The policy for an x outside the curve: may change x, dx and the solver's current pair.
class xhandler {
 public:
  virtual void handle(solver& s, float& x, float& dx) = 0;
  virtual ~xhandler() = default;
};

// Whoever shows a sustain point (a curve editor) and follows a gotog when it moves.
class sustain_marker {
 public:
  virtual void set_sustain(float x) = 0;

 protected:
  ~sustain_marker() = default;
};

class solver {
 public:
  multi_curve* curve = nullptr;  // the curve read; not owned
  int num_segments = 0;  // segment count when last attached
  int seg = 0;           // current segment
  int last_seg = 0;      // num_segments - 1
  int point = 0;         // first point of the current pair inside the segment's point vector
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the current pair
  float m = 0;           // slope of the current pair
  int inf = 0;           // its kind (1 vertical, 0 flat, -1 sloped)
  float b = 0;           // intercept: y = m x + b
  float startx = 0, starty = 0;  // first point of segment 0
  float endx = 0, endy = 0;      // last point of the last segment
  float last_y = 0;      // result of the last value call

  solver() = default;
  explicit solver(multi_curve& c) { attach(c); }

  void attach(multi_curve& c);
  void update();

  int search_forward(float x);
  int search_back(float x);
  int search_all(float x);
  float value(float x);
  float step(float& x, float& dx, xhandler* xmin, xhandler* xmax);

  // block generators: x advances before each value; handlers only at the curve's ends
  void generate(float& x, float& dx, int n, float* out, xhandler* xmin, xhandler* xmax);
  void gen_dx(float& x, const float* dx, int n, float* out, xhandler* xmin, xhandler* xmax);
  void gen_mod(float& x, float& dx, int n, const float* mod, float* out, xhandler* xmin,
               xhandler* xmax);
  void gen_dx_mod(float& x, const float* dx, int n, const float* mod, float* out, xhandler* xmin,
                  xhandler* xmax);
  void map(float* values, int n, xhandler* xmin, xhandler* xmax);
  /*
   * fill: as generate for a step dx above 0, each value times scale. The samples that stay inside
   * one pair are written as a ramp four at a time, so an envelope, whose pairs span many samples,
   * costs little more than its store; x crosses from pair to pair (and meets the handlers) as in
   * generate. Once a handler holds x where it stood (the end of the curve held, or a sustain
   * point on its last x) the rest of the block holds that value. A step that is not above 0 is
   * generate's. With line_a and line_d, a block that is one straight line (it stays inside one
   * pair, or is held from its first sample) is not written: value i is *line_a + *line_d i
   * (scale included), and the result is 1; otherwise out is written and the result is 0.
   */
  int fill(float& x, float& dx, int n, float* out, float scale, xhandler* xmin, xhandler* xmax,
           float* line_a = nullptr, float* line_d = nullptr);
  // gen_dx_with: as gen_dx, handing each value to put(i, y) instead of storing it, so a caller
  // can scale and add in the same pass.
  template <class Put>
  void gen_dx_with(float& x, const float* dx, int n, Put put, xhandler* xmin, xhandler* xmax);

  // pairs
  void set_pair(int s, int p);
  int set_pair_if(int s, int p, float x);  // only when that pair holds x; returns whether
  void first_pair() { set_pair(0, 0); }
  void last_pair();
  int has_pairs() const;        // whether the curve holds a single pair to read
  int first_pair_holds(float x) const;

 private:
  struct const_step;
  struct array_step;
  struct store;
  template <class Acc, class Step, class Put>
  void run(float& x, int n, xhandler* xmin, xhandler* xmax, Step& step, Put put);
  // The lines of every pair, the segments' points back to back, rebuilt by attach: the
  // generators walk this one array instead of the curve's lists (a segment's last point and the
  // next one's first form a pair of zero width that no x ever stops on).
  struct line {
    float x, m, b;  // a point's x and the line y = m x + b to the next point
  };
  std::vector<line> lines;
  std::vector<int> seg_start;  // index in lines of each segment's first point
  void build_lines();
  int line_index() const;       // the current pair in lines; -1 when it is not there
  void set_line(int f);         // the pair at index f of lines becomes current
  int segments_in_reach() const;
  // leave: x has left the current pair: search from it, else hand x to the handler.
  void leave(float& x, float& dx, xhandler* xmin, xhandler* xmax);
};

class atmin : public xhandler {
 public:
  void handle(solver& s, float& x, float& dx) override;
};
class atmax : public xhandler {
 public:
  void handle(solver& s, float& x, float& dx) override;
};
// wrap by the curve's end x (not its width): a curve over 0..1 wraps by one period
class tomin : public xhandler {
 public:
  void handle(solver& s, float& x, float& dx) override;
};
class loopmin : public atmin {
 public:
  void handle(solver& s, float& x, float& dx) override;
};
class loopmax : public tomin {
 public:
  void handle(solver& s, float& x, float& dx) override;
};
class pongmin : public atmin {
 public:
  void handle(solver& s, float& x, float& dx) override;
};
class pongmax : public atmax {
 public:
  void handle(solver& s, float& x, float& dx) override;
};

// The sustain jump: each time x passes the end, x goes back to g.
class gotog : public xhandler {
 public:
  float g;                 // the point x jumps to
  sustain_marker* editor;  // shows g; not owned; may be null

  gotog(float g, sustain_marker* editor);
  void set(float g);
  void handle(solver& s, float& x, float& dx) override;
};

// The seven shared, stateless handlers, built at start-up.
extern atmin* xh_atmin;
extern atmax* xh_atmax;
extern tomin* xh_tomin;
extern loopmin* xh_loopmin;
extern loopmax* xh_loopmax;
extern pongmin* xh_pongmin;
extern pongmax* xh_pongmax;

/*
 * The generators' per-sample body, inline so that each loop keeps the pair in registers: advance
 * x; when x leaves the pair, walk the lines to the first pair that holds it, forward or back
 * (exactly the pair the searches would find, without a call); only past the curve's ends does a
 * handler run. Counts and x reach other functions only as copies, so the loop's own stay in
 * registers.
 */
template <class Acc, class Step, class Put>
inline void solver::run(float& xr, int n, xhandler* xmin, xhandler* xmax, Step& step_ref,
                        Put put) {
  Step step = step_ref;
  Acc x = xr;
  float lo = x0, hi = x1, mm = m, bb = b;
  int f = line_index();
  const line* w = lines.data();
  int nf = f < 0 ? 0 : static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i) {
    x += step.delta(i);
    float xf = static_cast<float>(x);
    if (xf > hi || xf < lo) {
      int q;
      bool found;
      // below the pair first, as the searches decide: a pair running left can have x on both sides
      bool below = xf < lo;
      if (!below) {
        q = f + 1;
        while (q + 1 < nf && xf > w[q + 1].x) ++q;
        found = q + 1 < nf;
      } else {
        q = f - 1;
        while (q >= 0 && xf < w[q].x) --q;
        found = q >= 0 && nf;
      }
      if (found) {
        f = q;
        lo = w[q].x;
        hi = w[q + 1].x;
        mm = w[q].m;
        bb = w[q].b;
      } else {
        if (f != line_index()) set_line(f);  // the handler starts from the pair x left
        float d = step.handler_dx(i), hx = xf;
        xhandler* h = below ? xmin : xmax;
        if (h) h->handle(*this, hx, d);
        step.handled(d);
        x = xf = hx;
        f = line_index();
        nf = f < 0 ? 0 : static_cast<int>(lines.size());
        lo = x0, hi = x1, mm = m, bb = b;
      }
    }
    put(i, mm * xf + bb);
  }
  if (f != line_index()) set_line(f);
  xr = static_cast<float>(x);
  step_ref = step;
}

// The four ways x advances. A constant step that a handler changes keeps the change; a step
// taken from an array hands the handler a copy. A constant step is summed in double within the
// block: slow modulators take thousands of tiny steps per beat, and float sums drift off tempo.
struct solver::const_step {
  float dx;
  const float* mod;
  float delta(int i) const { return mod ? dx + mod[i] : dx; }
  float handler_dx(int) const { return dx; }
  void handled(float d) { dx = d; }
};
struct solver::array_step {
  const float* dx;
  const float* mod;
  float delta(int i) const { return mod ? dx[i] + mod[i] : dx[i]; }
  float handler_dx(int i) const { return dx[i]; }
  void handled(float) {}
};
struct solver::store {
  float* out;
  void operator()(int i, float y) const { out[i] = y; }
};

inline void solver::generate(float& x, float& dx, int n, float* out, xhandler* xmin,
                             xhandler* xmax) {
  const_step s{dx, nullptr};
  store put{out};
  run<double>(x, n, xmin, xmax, s, put);
  dx = s.dx;
}

inline void solver::gen_dx(float& x, const float* dx, int n, float* out, xhandler* xmin,
                           xhandler* xmax) {
  array_step s{dx, nullptr};
  store put{out};
  run<float>(x, n, xmin, xmax, s, put);
}

template <class Put>
inline void solver::gen_dx_with(float& x, const float* dx, int n, Put put, xhandler* xmin,
                                xhandler* xmax) {
  array_step s{dx, nullptr};
  run<float>(x, n, xmin, xmax, s, put);
}

inline void solver::gen_mod(float& x, float& dx, int n, const float* mod, float* out,
                            xhandler* xmin, xhandler* xmax) {
  const_step s{dx, mod};
  store put{out};
  run<double>(x, n, xmin, xmax, s, put);
  dx = s.dx;
}

inline void solver::gen_dx_mod(float& x, const float* dx, int n, const float* mod, float* out,
                               xhandler* xmin, xhandler* xmax) {
  array_step s{dx, mod};
  store put{out};
  run<float>(x, n, xmin, xmax, s, put);
}
