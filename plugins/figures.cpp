// The generators' figures.
#include "plugins/figures.h"
#include <cmath>
#include "base/angles.h"
#include "plugins/funktion.h"

// Builds point lists, either by stepping an angle and evaluating a formula at each step or by
// visiting an existing list in strides. A drawn function holds one period, so long angles are
// reduced before it reads them, and an exact whole turn stays TWO_PI to read the curve's end
// instead of its start. Where a figure can be refused, the test comes before out is cleared.
float reduce_angle(float a) {
  if (!(a > TWO_PI) || !std::isfinite(a)) return a;
  double r = std::fmod(static_cast<double>(a), static_cast<double>(TWO_PI));
  // a whole number of turns stays one turn, as subtracting until at most TWO_PI leaves it
  return r == 0 ? TWO_PI : static_cast<float>(r);
}

bool lissajous_figure(float xs, float ys, int n, float cx, float cy, std::vector<xy>& out) {
  if (n == 0) return false;
  out.clear();
  float angle = 0, step = 360.0f / static_cast<float>(n);
  for (int i = 0; i <= n; ++i) {
    float r = angle * PI_BY_180;
    out.push_back({static_cast<float>(cx + std::sin(static_cast<double>(r) * xs)),
                   static_cast<float>(cy + std::sin(static_cast<double>(r) * ys))});
    angle += step;
  }
  return true;
}

bool superformula_figure(float m, float n1, float n2, float n3, int n, float cx, float cy, std::vector<xy>& out) {
  if (n == 0) return false;
  out.clear();
  float angle = 0, step = 360.0f / static_cast<float>(n);
  for (int i = 0; i <= n; ++i) {
    float theta = angle * PI_BY_180;
    float phi = theta * m * 0.25f;
    // Without fabs, a negative cosine raised to a fractional exponent would not be a number.
    float a = static_cast<float>(std::pow(std::fabs(std::cos(static_cast<double>(phi))), static_cast<double>(n2)));
    float b = static_cast<float>(std::pow(std::fabs(std::sin(static_cast<double>(phi))), static_cast<double>(n3)));
    float h = static_cast<float>(std::pow(static_cast<double>(a + b), 1.0 / n1));
    // A small sum under a large exponent can underflow: 0.125 with n1 at 0.01 is raised to the
    // power 100 and becomes 0 as a float. The centre then stands in for an infinite radius.
    if (h == 0) {
      out.push_back({cx, cy});
    } else {
      float r = 1 / h;
      out.push_back({cx + std::cos(theta) * r, cy + std::sin(theta) * r});
    }
    angle += step;
  }
  return true;
}

bool circler_figure(funktion& s, funktion& c, funktion& r, float radius, int phase, int n, float cx, float cy,
                    std::vector<xy>& out) {
  out.clear();
  float theta = static_cast<float>(phase % 360) * PI_BY_180;
  float dtheta = (360.0f / static_cast<float>(n)) * PI_BY_180;
  for (int i = 0; i <= n; ++i) {
    float d = r.value(theta) * radius;
    out.push_back({cx + c.value(theta) * d, cy + s.value(theta) * d});
    theta += dtheta;
    // One subtraction is enough for n of 1 or more, as theta starts below a turn and the step is
    // at most a turn.
    if (theta > TWO_PI) theta -= TWO_PI;
  }
  return true;
}

bool rose_figure(funktion& s, funktion& c, int N, int D, int points, float end_angle, float cx, float cy,
                 std::vector<xy>& out) {
  if (D == 0 || points == 0) return false;
  float k = static_cast<float>(N) / static_cast<float>(D);
  float dt = (end_angle / static_cast<float>(points - 1)) * PI_BY_180;
  out.clear();
  float A = 0, t = 0;
  for (int i = 0; i < points; ++i) {
    float a = reduce_angle(A * k);
    float r = s.value(a);
    out.push_back({cx + c.value(t) * r, cy + s.value(t) * r});
    t = reduce_angle(t + dt);
    // A stays unreduced because a whole turn of A is not a whole turn of A * k: with k at 0.5, an
    // A of 3 pi reads the radius at 1.5 pi, while a reduced A of pi would read it at 0.5 pi.
    A += dt;
  }
  return true;
}

bool spiral_figure(funktion& s, funktion& c, funktion& r, float radius, int turns, int points, float cx,
                   float cy, std::vector<xy>& out) {
  if (radius == 0 || turns == 0 || points == 0) return false;
  float span = static_cast<float>(turns) * TWO_PI;
  float inv = 1 / span, dt = span / static_cast<float>(points - 1);
  out.clear();
  float u = 0, t = 0;
  for (int i = 0; i < points; ++i) {
    // With 3 turns and 7 points, the fourth point has u at 3 pi out of 6 pi and so reads the
    // radius function at pi, half its period.
    float d = r.value((u * inv) * TWO_PI) * radius;
    out.push_back({cx + c.value(t) * d, cy + s.value(t) * d});
    t = reduce_angle(t + dt);
    u += dt;
  }
  return true;
}

void star_walk(const std::vector<xy>& in, int steps, std::vector<xy>& out) {
  out.clear();
  if (in.empty()) return;
  long long a = static_cast<long long>(in.size()) - 1;
  if (a > 0) {
    // a stride taken modulo the wrap: the same walk as repeated subtraction, in any direction
    long long s = ((steps % a) + a) % a;
    long long b = 0;
    do {
      out.push_back(in[b]);
      // For 6 points a is 5, and a stride of 2 visits 0, 2, 4, 1, 3 before returning to 0.
      b = (b + s) % a;
    } while (b != 0);
  }
  out.push_back(in[0]);
}
