// The two guards on the way out: the output guard over one stereo buffer (non-finite samples to
// 0, clamp to [-1, 1]) beside a hand-written loop with branches, and the oscillator's probe for
// a value that is not finite, over one channel. Per iteration = per buffer, at 1024 and 64 frames.
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#include "sound/play_guard.h"
#include "sound/sample_ops.h"

namespace {

std::vector<float> sound(int n) {
  std::vector<float> v(n);
  for (int i = 0; i < n; ++i) v[i] = 1.3f * std::sin(0.05f * i);  // some samples past full scale
  return v;
}

void BM_guard_output(benchmark::State& state) {
  const int n = 2 * (int)state.range(0);
  std::vector<float> src = sound(n), buf(n);
  for (auto _ : state) {
    buf = src;
    benchmark::DoNotOptimize(guard_output(buf.data(), n));
  }
  state.SetLabel("ns per stereo buffer (copy included)");
}
BENCHMARK(BM_guard_output)->Arg(1024)->Arg(64);

// The reference: the same rule written the plain way, a branch per test.
void BM_guard_output_reference(benchmark::State& state) {
  const int n = 2 * (int)state.range(0);
  std::vector<float> src = sound(n), buf(n);
  for (auto _ : state) {
    buf = src;
    int bad = 0;
    for (int i = 0; i < n; ++i) {
      float x = buf[i];
      if (!std::isfinite(x)) {
        ++bad;
        x = 0;
      }
      if (x > 1) x = 1;
      else if (x < -1) x = -1;
      buf[i] = x;
    }
    benchmark::DoNotOptimize(bad);
    benchmark::ClobberMemory();
  }
  state.SetLabel("ns per stereo buffer (copy included)");
}
BENCHMARK(BM_guard_output_reference)->Arg(1024)->Arg(64);

void BM_restart_if_not_finite(benchmark::State& state) {
  const int n = (int)state.range(0);
  std::vector<float> out = sound(n);
  play p(nullptr, n);
  for (auto _ : state) benchmark::DoNotOptimize(restart_if_not_finite(p, out.data(), n));
  state.SetLabel("ns per channel block");
}
BENCHMARK(BM_restart_if_not_finite)->Arg(1024)->Arg(64);

}  // namespace
