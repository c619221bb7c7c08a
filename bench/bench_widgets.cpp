// The per-frame and per-tick work of the new controls: the curve display reading the
// keyboard-keyboard's waveform into its point buffer every frame, beside a hand-written loop over
// the same points; and the FFT display's 127 bars set from code once per analysis. Run from the
// source folder or set TIRREL_SOURCE_DIR so factory/waveform2.crv is found.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "base/paths.h"
#include "sound/multi_curve.h"
#include "widgets/curve_display.h"
#include "widgets/levels.h"

namespace {

multi_curve& waveform() {
  static multi_curve* c = nullptr;
  if (!c) {
    const char* src = std::getenv("TIRREL_SOURCE_DIR");
    user_data_dir = std::string(src ? src : ".") + "/factory/";
    c = new multi_curve("waveform2.crv");
  }
  return *c;
}

void BM_curve_display_fetch(benchmark::State& state) {
  curve_shape_of<multi_curve> shape(&waveform());
  curve_display d(96, 96);
  d.curve = &shape;
  int n = 0;
  for (auto _ : state) {
    n = d.fetch_points();
    benchmark::DoNotOptimize(d.points.data());
  }
  state.counters["points"] = n;
}
BENCHMARK(BM_curve_display_fetch);

// The same copy written by hand over the curve's segments, the shared end points skipped.
void BM_reference_copy(benchmark::State& state) {
  multi_curve& c = waveform();
  std::vector<float> xy(2 * c.get_total_points());
  for (auto _ : state) {
    float* out = xy.data();
    for (size_t s = 0; s < c.segments.size(); ++s) {
      const auto& pts = c.get_points((int)s);
      for (size_t i = s ? 1 : 0; i < pts.size(); ++i) {
        *out++ = pts[i].x;
        *out++ = pts[i].y;
      }
    }
    benchmark::DoNotOptimize(xy.data());
  }
}
BENCHMARK(BM_reference_copy);

void BM_levels_set_127(benchmark::State& state) {
  // the factory's 127 bars in a folder of the benchmark's own, where the exit writes them
  waveform();
  std::string factory = user_data_dir;
  char dir[] = "/tmp/bench_widgets_XXXXXX";
  if (!mkdtemp(dir)) return;
  user_data_dir = std::string(dir) + "/";
  std::ifstream in(factory + "fft_levels");
  std::ofstream(user_data_dir + "fft_levels") << in.rdbuf();
  levels l("fft_levels");
  float v = 0;
  for (auto _ : state) {
    v = v > 0.5f ? 0.1f : v + 0.3f;
    for (int i = 0; i < 127; ++i) l.set(i, v);
    benchmark::DoNotOptimize(l.values.data());
  }
  state.counters["bars"] = l.num_levels;
}
BENCHMARK(BM_levels_set_127);

}  // namespace
