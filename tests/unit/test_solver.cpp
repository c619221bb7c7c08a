// Reading curves through the solver: the generators' step-first rule, every x-handler at the
// curve's ends, the sustain jump, and curves with no pair to read.
#include <gtest/gtest.h>
#include <random>
#include <vector>
#include "sound/solver.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

struct counting_handler : xhandler {
  int calls = 0;
  void handle(solver&, float&, float&) override { ++calls; }
};

struct marker : sustain_marker {
  std::vector<float> moves;
  void set_sustain(float x) override { moves.push_back(x); }
};

struct Solver : ::testing::Test {
  shared_handlers handlers;
  multi_curve ramp = polyline({{0, 0}, {1, 1}});
};

std::vector<float> run(solver& s, float& x, float& dx, int n, xhandler* lo, xhandler* hi) {
  std::vector<float> out(n);
  s.generate(x, dx, n, out.data(), lo, hi);
  return out;
}

TEST_F(Solver, GenerateStepsFirstAndWrapsByTheEndX) {
  solver s(ramp);
  float x = 0, dx = 0.25f;
  EXPECT_EQ(run(s, x, dx, 5, xh_atmin, xh_tomin), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.25f}));
  EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(Solver, TominSubtractsTheEndXNotTheWidth) {
  struct {
    std::vector<xy> pts;
    float x, dx, expect_x;
  } cases[] = {
      {{{0, 0}, {2, 2}}, 1.8f, 0.5f, 0.3f},        // 2.3 - 2
      {{{0.5f, 0}, {1.5f, 1}}, 1.4f, 0.2f, 0.5f},  // 1.6 - 1.5 = 0.1 lies before the start: to startx
      {{{1, 0}, {3, 1}}, 2.9f, 1.2f, 1.1f},        // 4.1 - 3 = 1.1, inside the first pair
  };
  for (auto& c : cases) {
    multi_curve crv = polyline(c.pts);
    solver s(crv);
    s.value(c.x);
    float x = c.x, dx = c.dx;
    run(s, x, dx, 1, xh_atmin, xh_tomin);
    EXPECT_NEAR(x, c.expect_x, 1e-6) << c.x;
    EXPECT_FLOAT_EQ(dx, c.dx);
  }
}

TEST_F(Solver, LoopHandlersTurnABackwardModulatorForward) {
  solver s(ramp);
  float x = 1, dx = -0.25f;
  EXPECT_EQ(run(s, x, dx, 6, xh_loopmin, xh_loopmax),
            (std::vector<float>{0.75f, 0.5f, 0.25f, 0, 0, 0.25f}));
  EXPECT_FLOAT_EQ(dx, 0.25f);
  EXPECT_EQ(run(s, x, dx, 4, xh_loopmin, xh_loopmax), (std::vector<float>{0.5f, 0.75f, 1, 0.25f}));
  EXPECT_FLOAT_EQ(dx, 0.25f);
}

TEST_F(Solver, PongReflectsAtEitherEndAndTurnsTheStep) {
  solver s(ramp);
  struct {
    xhandler* h;
    float x, dx, expect_x, expect_dx;
  } cases[] = {{xh_pongmax, 1.1f, 0.3f, 0.9f, -0.3f},
               {xh_pongmin, -0.1f, -0.3f, 0.1f, 0.3f},
               {xh_atmax, 1.1f, 0.3f, 1, 0.3f},
               {xh_atmin, -0.1f, -0.3f, 0, -0.3f}};
  for (auto& c : cases) {
    float x = c.x, dx = c.dx;
    c.h->handle(s, x, dx);
    EXPECT_FLOAT_EQ(x, c.expect_x);
    EXPECT_FLOAT_EQ(dx, c.expect_dx);
    EXPECT_FLOAT_EQ(s.value(x), c.expect_x);  // the current pair holds the new x
  }
  // a pong pass through a block: forward, reflected, backward
  float x = 0.5f, dx = 0.25f;
  EXPECT_EQ(run(s, x, dx, 5, xh_pongmin, xh_pongmax),
            (std::vector<float>{0.75f, 1, 0.75f, 0.5f, 0.25f}));
  EXPECT_LT(dx, 0);
}

TEST_F(Solver, ValueHoldsTheEndsAndNeverCallsAHandler) {
  multi_curve c = polyline({{0, 2}, {1, 3}, {2, -1}});
  solver s(c);
  EXPECT_EQ(s.value(-5), 2);
  EXPECT_EQ(s.value(7), -1);
  EXPECT_FLOAT_EQ(s.value(1.5f), 1);
  EXPECT_EQ(s.last_y, 1);
  EXPECT_EQ(s.seg, 1);
  counting_handler h;
  float x = 1.9f, dx = 0.05f;
  EXPECT_FLOAT_EQ(s.step(x, dx, &h, &h), -0.6f);  // y at x first, then the step
  EXPECT_FLOAT_EQ(x, 1.95f);
  std::vector<float> v = {0.5f, 1.5f, 0.25f};
  s.map(v.data(), 3, &h, &h);
  EXPECT_FLOAT_EQ(v[0], 2.5f);
  EXPECT_FLOAT_EQ(v[1], 1);
  EXPECT_FLOAT_EQ(v[2], 2.25f);
  EXPECT_EQ(h.calls, 0);
}

TEST_F(Solver, VerticalPairsAnswerTheSecondYAndFlatPairsTheFirst) {
  multi_curve c = polyline({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
  solver s(c);
  ASSERT_TRUE(s.set_pair_if(1, 0, 1));
  EXPECT_EQ(s.inf, 1);
  EXPECT_EQ(s.m * 1 + s.b, 5);
  s.set_pair(0, 0);
  EXPECT_EQ(s.inf, 0);
  EXPECT_EQ(s.b, 0);
  EXPECT_FALSE(s.set_pair_if(2, 0, 0.5f));
}

TEST_F(Solver, GenDxKeepsTheCallersStepsWhateverTheHandlerDoes) {
  solver s(ramp);
  std::vector<float> steps(6, -0.25f), out(6);
  float x = 0.5f;
  s.gen_dx(x, steps.data(), 6, out.data(), xh_loopmin, xh_loopmax);
  // loopmin turns its copy of the step forward; the array's next step still goes back
  EXPECT_EQ(out, (std::vector<float>{0.25f, 0, 0, 0, 0, 0}));
  EXPECT_EQ(steps[5], -0.25f);
  std::vector<float> mod = {0.25f, 0.25f, 0.25f};
  float d = 0.1f;
  x = 0;
  s.gen_mod(x, d, 3, mod.data(), out.data(), xh_atmin, xh_tomin);
  EXPECT_NEAR(out[2], 0.05f, 1e-6);  // 1.05 wraps to 0.05
  x = 0;
  s.gen_dx_mod(x, steps.data(), 2, mod.data(), out.data(), xh_atmin, xh_tomin);
  EXPECT_FLOAT_EQ(x, 0);
}

TEST_F(Solver, SearchesKeepTheirPlaceAndFollowAShapeAlongItsCourse) {
  // a zigzag: right along y 0, back left, right again along y 1; x alone has two answers
  multi_curve c = polyline({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  solver s(c);
  EXPECT_FLOAT_EQ(s.value(0.5f), 0);
  EXPECT_EQ(s.seg, 0);
  s.set_pair(2, 0);
  EXPECT_FLOAT_EQ(s.value(0.75f), 1);  // answered where the solver stands, not from the start
  EXPECT_FLOAT_EQ(s.value(0.25f), 1);
  EXPECT_EQ(s.seg, 2);
  EXPECT_TRUE(s.search_all(0.5f));
  EXPECT_EQ(s.seg, 0);
  EXPECT_FALSE(s.search_all(3));
  EXPECT_EQ(s.seg, 2);  // the last pair

  multi_curve sine = sine_curve();
  solver w(sine);
  w.value(0.9f);
  int seg = w.seg, point = w.point;
  w.value(0.9001f);
  EXPECT_EQ(w.seg, seg);
  EXPECT_LE(w.point - point, 1);
}

// The generators walk their own copy of the curve's lines; whatever the steps, they must answer
// exactly what the searches and handlers answer, sample by sample.
TEST_F(Solver, GeneratorsAgreeWithTheSearchesSampleBySample) {
  multi_curve sine = sine_curve();
  multi_curve zigzag = polyline({{0, 0}, {1, 0.5f}, {0.25f, 1}, {1.5f, 0}, {2, 2}});
  multi_curve loop = sine_curve();
  loop.set_shapeform(1);
  multi_curve leftward = polyline({{0.5f, 0}, {0, 1}, {1, 0}});  // its first pair runs left
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> step(-0.05f, 0.08f);
  xhandler* pairs[][2] = {{xh_atmin, xh_tomin}, {xh_pongmin, xh_pongmax}, {xh_loopmin, xh_loopmax},
                          {xh_atmin, xh_atmax}};
  for (multi_curve* c : {&sine, &zigzag, &loop, &leftward}) {
    for (auto& h : pairs) {
      solver gen(*c), ref(*c);
      std::vector<float> steps(4096), out(4096);
      for (float& d : steps) d = step(rng);
      float x = 0.1f;
      for (int b = 0; b < 4; ++b) gen.gen_dx(x, steps.data() + b * 1024, 1024, out.data() + b * 1024, h[0], h[1]);
      float rx = 0.1f;
      for (int i = 0; i < 4096; ++i) {
        rx += steps[i];
        float d = steps[i];
        if (rx < ref.x0) {
          if (!ref.search_back(rx)) h[0]->handle(ref, rx, d);
        } else if (rx > ref.x1) {
          if (!ref.search_forward(rx)) h[1]->handle(ref, rx, d);
        }
        ASSERT_EQ(out[i], ref.m * rx + ref.b) << i;
      }
      EXPECT_EQ(x, rx);
      EXPECT_EQ(gen.seg, ref.seg);
      EXPECT_EQ(gen.point, ref.point);
    }
  }
}

// fill writes the stretches inside a pair as ramps; sample for sample it must read what generate
// reads, scaled, across pairs, vertical pairs, handlers, sustain loops and a held end, for steps
// from far below a float's spacing at 1 to several pairs a sample.
TEST_F(Solver, FillReadsWhatGenerateReadsScaled) {
  multi_curve sine = sine_curve();
  multi_curve steps = polyline({{0, 0}, {0.3f, 0.2f}, {0.3f, 0.9f}, {0.7f, 1}, {1, 0.4f}});  // a vertical pair
  multi_curve attack = factory_curve("attack.crv");
  gotog loop(0.5f, nullptr), held(1, nullptr);
  xhandler* ends[][2] = {{xh_atmin, xh_atmax}, {xh_atmin, &loop}, {xh_atmin, &held}, {xh_atmin, xh_tomin}};
  const float dxs[] = {1e-9f, 1.3e-5f, 0.0007f, 0.013f, 0.37f, 2.5f};
  const float scale = 0.7f;
  for (multi_curve* c : {&sine, &steps, &attack}) {
    for (auto& h : ends) {
      for (float dx0 : dxs) {
        SCOPED_TRACE(dx0);
        solver a(*c), b(*c), l(*c);
        float xa = 0, xb = 0, xl = 0, da = dx0, db = dx0, dl = dx0;
        std::vector<float> fa(700), gb(700), fl(700);
        int lines = 0;
        for (int blk = 0; blk < 5; ++blk) {
          a.fill(xa, da, 700, fa.data(), scale, h[0], h[1]);
          b.generate(xb, db, 700, gb.data(), h[0], h[1]);
          // the same with a straight block handed back as its line instead of written
          float la = 0, ld = 0;
          if (l.fill(xl, dl, 700, fl.data(), scale, h[0], h[1], &la, &ld)) {
            ++lines;
            for (int i = 0; i < 700; ++i) fl[i] = la + ld * i;
          }
          for (int i = 0; i < 700; ++i) {
            ASSERT_NEAR(fa[i], scale * gb[i], 2e-5f) << blk << " " << i;
            ASSERT_EQ(fl[i], fa[i]) << blk << " " << i;
          }
          ASSERT_NEAR(xa, xb, 1e-5f + 1e-4f * dx0) << blk;
          ASSERT_EQ(xl, xa);
        }
        // slow steps stay on one line a block; the held end is one from the block after it is reached
        if (dx0 < 1e-5f || h[1] == &held) {
          EXPECT_GT(lines, 0);
        }
      }
    }
  }
  // a step that does not move forward is generate's
  solver a(sine), b(sine);
  float xa = 0.5f, xb = 0.5f, da = -0.01f, db = -0.01f;
  std::vector<float> fa(64), gb(64);
  a.fill(xa, da, 64, fa.data(), 2, xh_pongmin, xh_pongmax);
  b.generate(xb, db, 64, gb.data(), xh_pongmin, xh_pongmax);
  for (int i = 0; i < 64; ++i) ASSERT_FLOAT_EQ(fa[i], 2 * gb[i]);
}

TEST_F(Solver, UpdateAfterACurveLostSegmentsStartsAgain) {
  multi_curve c = polyline({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
  solver s(c);
  s.value(2.5f);
  EXPECT_EQ(s.seg, 2);
  c.remove_vertex(3);
  c.remove_vertex(2);
  c.evaluate();
  s.update();
  EXPECT_EQ(s.seg, 0);
  EXPECT_EQ(s.num_segments, 1);
  EXPECT_EQ(s.endx, 1);
  EXPECT_FLOAT_EQ(s.value(0.5f), 0.5f);
}

TEST_F(Solver, GotogJumpsBackToItsPointAndPullsAnOutsidePointToTheEnd) {
  marker ed;
  gotog g(1, &ed);
  EXPECT_EQ(ed.moves, (std::vector<float>{1}));
  g.set(0.5f);
  EXPECT_EQ(ed.moves.back(), 0.5f);
  solver s(ramp);
  float x = 0.9f, dx = 0.2f;
  EXPECT_EQ(run(s, x, dx, 3, xh_atmin, &g), (std::vector<float>{0.5f, 0.7f, 0.9f}));
  EXPECT_EQ(ed.moves.size(), 2u);

  multi_curve half = polyline({{0, 0}, {0.25f, 1}});
  solver h(half);
  x = 0.2f;
  std::vector<float> out = run(h, x, dx, 1, xh_atmin, &g);
  EXPECT_EQ(g.g, 0.25f);
  EXPECT_EQ(x, 0.25f);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(ed.moves.back(), 0.25f);
  gotog lone(0.3f, nullptr);  // no editor attached
  x = 0.2f;
  run(h, x, dx, 1, xh_atmin, &lone);
  EXPECT_EQ(lone.g, 0.25f);
}

TEST_F(Solver, CurvesWithoutAPairReadAsSilence) {
  multi_curve none;
  multi_curve one;
  one.add_vertex(0.5f, 3);
  one.add_left_tangent(0.5f, 3);
  one.add_right_tangent(0.5f, 3);
  one.evaluate();
  multi_curve unevaluated;
  unevaluated.add_vertex(0, 1);
  unevaluated.add_vertex(1, 1);
  marker ed;
  gotog g(0.7f, &ed);
  xhandler* pairs[][2] = {{xh_atmin, xh_tomin},   {xh_loopmin, xh_loopmax}, {xh_pongmin, xh_pongmax},
                          {xh_atmin, xh_atmax},   {xh_atmin, &g},           {nullptr, nullptr}};
  for (multi_curve* c : {&none, &one, &unevaluated}) {
    for (auto& p : pairs) {
      solver s(*c);
      float x = 0, dx = 0.3f;
      std::vector<float> out(8, 9.0f), steps(8, -0.3f);
      s.generate(x, dx, 8, out.data(), p[0], p[1]);
      for (float v : out) EXPECT_EQ(v, 0);
      s.gen_dx(x, steps.data(), 8, out.data(), p[0], p[1]);
      for (float v : out) EXPECT_EQ(v, 0);
      EXPECT_EQ(s.value(0.4f), 0);
      EXPECT_FALSE(s.search_all(0.4f));
    }
  }
  EXPECT_EQ(g.g, 0.7f);  // a missing curve does not move the sustain point
  EXPECT_EQ(ed.moves.size(), 1u);
  solver detached;
  EXPECT_EQ(detached.value(1), 0);
  detached.update();
}

TEST_F(Solver, ShapeformCurvesAreReadByArcLength) {
  multi_curve c = polyline({{0, 0}, {0, 1}, {1, 1}});  // up, then right: x alone cannot say where
  c.set_shapeform(1);
  solver s(c);
  EXPECT_FLOAT_EQ(s.value(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(s.value(0.75f), 1);
  EXPECT_FLOAT_EQ(s.endx, 1);
}

}  // namespace
