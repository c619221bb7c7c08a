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

  // pairs
  void set_pair(int s, int p);
  int set_pair_if(int s, int p, float x);  // only when that pair holds x; returns whether
  void first_pair() { set_pair(0, 0); }
  void last_pair();
  int has_pairs() const;        // whether the curve holds a single pair to read
  int first_pair_holds(float x) const;

 private:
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
 * The generators' per-sample body, inline so that each loop keeps the pair in registers:
 * advance x, leave the pair only when x is outside it, output m x + b.
 */
// A constant step is summed in double within the block: slow modulators take thousands of
// tiny steps per beat, and float sums of them drift off the tempo.
inline void solver::generate(float& xr, float& dxr, int n, float* out, xhandler* xmin,
                             xhandler* xmax) {
  double x = xr;
  float dx = dxr, lo = x0, hi = x1, mm = m, bb = b;
  for (int i = 0; i < n; ++i) {
    x += dx;
    float xf = static_cast<float>(x);
    if (xf < lo || xf > hi) {
      leave(xf, dx, xmin, xmax);
      x = xf;
      lo = x0, hi = x1, mm = m, bb = b;
    }
    out[i] = mm * xf + bb;
  }
  xr = static_cast<float>(x);
  dxr = dx;
}

inline void solver::gen_dx(float& xr, const float* dx, int n, float* out, xhandler* xmin,
                           xhandler* xmax) {
  float x = xr, lo = x0, hi = x1, mm = m, bb = b;
  for (int i = 0; i < n; ++i) {
    x += dx[i];
    if (x < lo || x > hi) {
      float d = dx[i];
      leave(x, d, xmin, xmax);
      lo = x0, hi = x1, mm = m, bb = b;
    }
    out[i] = mm * x + bb;
  }
  xr = x;
}

inline void solver::gen_mod(float& xr, float& dxr, int n, const float* mod, float* out,
                            xhandler* xmin, xhandler* xmax) {
  double x = xr;
  float dx = dxr, lo = x0, hi = x1, mm = m, bb = b;
  for (int i = 0; i < n; ++i) {
    x += dx + mod[i];
    float xf = static_cast<float>(x);
    if (xf < lo || xf > hi) {
      leave(xf, dx, xmin, xmax);
      x = xf;
      lo = x0, hi = x1, mm = m, bb = b;
    }
    out[i] = mm * xf + bb;
  }
  xr = static_cast<float>(x);
  dxr = dx;
}

inline void solver::gen_dx_mod(float& xr, const float* dx, int n, const float* mod, float* out,
                               xhandler* xmin, xhandler* xmax) {
  float x = xr, lo = x0, hi = x1, mm = m, bb = b;
  for (int i = 0; i < n; ++i) {
    x += dx[i] + mod[i];
    if (x < lo || x > hi) {
      float d = dx[i];
      leave(x, d, xmin, xmax);
      lo = x0, hi = x1, mm = m, bb = b;
    }
    out[i] = mm * x + bb;
  }
  xr = x;
}
