// The oscillator's ramps and generators and the curve crossfade with its console reports.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "sound/play.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

struct Play : ::testing::Test {
  shared_handlers handlers;
  captured_console console;
  manual_clock clock{100};
  float saved_mixing_time = curve_mixing_time;
  void SetUp() override {
    set_sample_rate(44100);
    mix_report_time = 0;
    newest_mixer = nullptr;
    newest_mix_ended = mixes_rendered = 0;
  }
  void TearDown() override {
    curve_mixing_time = saved_mixing_time;
    newest_mixer = nullptr;
    newest_mix_ended = mixes_rendered = 0;
  }
};

TEST_F(Play, PitchRampsTakeOneBufferAndASteadyPitchCostsNothing) {
  play p(nullptr, 5);
  p.set_pitch(0);  // a new ramp is not set yet, so even 0 is written
  EXPECT_EQ(p.pitch_ramp.elements(), std::vector<float>(5, 0));
  EXPECT_FALSE(p.fresh_pitch);
  EXPECT_TRUE(p.fresh_volume);
  p.set_pitch(0);
  EXPECT_EQ(p.pitch_ramp.elements(), std::vector<float>(5, 0));

  play q(nullptr, 5);
  q.fill_pitch(0.01f);
  q.set_pitch(0.02f);
  std::vector<float> expect = {0.01f, 0.0125f, 0.015f, 0.0175f, 0.02f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(q.pitch_ramp[i], expect[i]);
  EXPECT_EQ(q.pitch, 0.02f);
  q.set_pitch(0.02f);
  EXPECT_EQ(q.pitch_ramp.elements(), std::vector<float>(5, 0.02f));
  q.set_pitch(0.02f);
  EXPECT_EQ(q.pitch_ramp.elements(), std::vector<float>(5, 0.02f));

  q.set_volume(1);  // volume follows the same rule
  EXPECT_EQ(q.volume_ramp.first(), 0);
  EXPECT_EQ(q.volume_ramp.last(), 1);
  q.ramp_volume(1);
  EXPECT_EQ(q.volume_ramp.elements(), std::vector<float>(5, 1));
}

TEST_F(Play, ReadsTheWaveformAtItsPitchAndWrapsByItsLastX) {
  multi_curve sine = sine_curve();
  solver s(sine);
  play p(&s, 1024);
  float hz = 441;
  p.fill_pitch(hz / SAMPLE_RATE);
  p.fill_volume(0.5f);
  std::vector<float> out(1024, 0), wave(1024);
  p.gen_wav_add(out.data(), p.volume_ramp.data(), 1024, wave.data(), nullptr, nullptr);
  double worst = 0;
  for (int i = 0; i < 1024; ++i)
    worst = std::max(worst, std::fabs(out[i] - 0.5f * std::sin(2 * M_PI * hz * (i + 1) / SAMPLE_RATE)));
  EXPECT_LT(worst, 0.002f);
  EXPECT_GE(p.x, 0);
  EXPECT_LE(p.x, 1);
}

TEST_F(Play, GeneratorsAddScaleAndCopyTheirChannels) {
  multi_curve flat = polyline({{0, 0.5f}, {1, 0.5f}});
  solver s(flat);
  play p(&s, 4);
  p.fill_pitch(0.1f);
  p.fill_volume(2);
  std::vector<float> left = {1, 1, 1, 1}, right = {9, 9, 9, 9}, wave(4), vols = {1, 2, 3, 4};
  p.gen_wav_and_mix(left.data(), right.data(), wave.data(), 4, vols.data(), nullptr, nullptr);
  EXPECT_EQ(left, (std::vector<float>{1.5f, 2, 2.5f, 3}));
  EXPECT_EQ(right, left);
  p.gen_wav_add_const(left.data(), 2, 4, wave.data(), nullptr, nullptr);
  EXPECT_EQ(left, (std::vector<float>{2.5f, 3, 3.5f, 4}));
  std::vector<float> am = {0, 1, 0, 1}, fm(4, 0), out(4, 7);
  p.gen_wav_fm_am(out.data(), 4, wave.data(), am.data(), fm.data(), nullptr, nullptr);
  EXPECT_EQ(out, (std::vector<float>{1, 1.5f, 1, 1.5f}));  // overwrites: (volume + am) * wave
  p.gen_wav_and_mix_const(left.data(), right.data(), wave.data(), 4, 2, nullptr, nullptr);
  EXPECT_EQ(right, (std::vector<float>{3.5f, 4, 4.5f, 5}));
  p.gen_vol_am(out.data(), wave.data(), am.data(), 4);
  EXPECT_EQ(out, (std::vector<float>{1, 1.5f, 1, 1.5f}));
}

TEST_F(Play, ABlockLongerThanTheArraysGrowsThemAndMissingSolverIsSilence) {
  multi_curve flat = polyline({{0, 0.25f}, {1, 0.25f}});
  solver s(flat);
  play p(&s, 8);
  p.fill_pitch(0.01f);
  p.fill_volume(1);
  std::vector<float> out(64, 0), wave(64), am(64, 0), fm(64, 0);
  p.gen_wav_add(out.data(), p.volume_ramp.data() /* 8 long now */, 8, wave.data(), nullptr, nullptr);
  p.gen_wav_fm_am(out.data(), 64, wave.data(), am.data(), fm.data(), nullptr, nullptr);
  EXPECT_EQ(p.num_samples, 64);
  EXPECT_EQ(p.pitch_ramp.size(), 64);
  EXPECT_EQ(p.pitch_ramp[63], 0.01f);
  EXPECT_EQ(out[63], 0.25f);

  play mute;
  std::vector<float> l(16, 1), r(16, 5), vol(16, 1);
  mute.gen_wav_and_mix(l.data(), r.data(), wave.data(), 16, vol.data(), nullptr, nullptr);
  EXPECT_EQ(l, std::vector<float>(16, 1));
  EXPECT_EQ(r, l);
  mute.gen_wav_fm_am(out.data(), 16, wave.data(), am.data(), fm.data(), nullptr, nullptr);
  EXPECT_EQ(out[0], 0);
  mute.gen_wav_add(l.data(), vol.data(), 0, wave.data(), nullptr, nullptr);
  mute.gen_wav_add(l.data(), vol.data(), -3, wave.data(), nullptr, nullptr);
}

TEST_F(Play, ACopyHasItsOwnArraysAndNoCrossfade) {
  multi_curve c = polyline({{0, 0}, {1, 1}});
  solver s(c);
  play p(&s, 4);
  p.fill_pitch(0.25f);
  p.set_mix(c);
  play q(p);
  EXPECT_EQ(q.sol, &s);
  EXPECT_EQ(q.pitch_ramp.elements(), p.pitch_ramp.elements());
  EXPECT_NE(q.pitch_ramp.data(), p.pitch_ramp.data());
  EXPECT_EQ(p.mixer.active, 1);
  EXPECT_EQ(q.mixer.active, 0);
  EXPECT_EQ(newest_mixer, &p.mixer);
}

TEST_F(Play, ACrossfadeRunsItsLengthAndItsLastBlockEndsAtOne) {
  curve_mixing_time = 5;
  multi_curve old_shape = polyline({{0, 0}, {1, 0}});
  multi_curve new_shape = polyline({{0, 1}, {1, 1}});
  solver s(new_shape);
  play p(&s, 1024);
  p.fill_pitch(0.01f);
  p.fill_volume(1);
  p.set_mix(old_shape);
  EXPECT_FLOAT_EQ(p.mixer.dalpha, 1.0f / (44100 * 5));
  std::vector<float> out(1024), wave(1024), old(1024), alpha(1024);
  long samples = 0;
  int blocks = 0;
  while (p.mixer.active && blocks < 1000) {
    std::fill(out.begin(), out.end(), 0);
    p.gen_wav_add_const(out.data(), 1, 1024, wave.data(), old.data(), alpha.data());
    samples += 1024;
    ++blocks;
    if (blocks == 1) {
      EXPECT_EQ(out[0], 0);  // the old shape first
      EXPECT_NEAR(out[1023], 1023.0f / (44100 * 5), 1e-6);
    }
  }
  EXPECT_EQ(blocks, (44100 * 5 + 1023) / 1024);
  // in the last block the weights reach 1 where the fade's 220500 samples end, and stay there
  int end = 44100 * 5 - (blocks - 1) * 1024;
  EXPECT_NEAR(alpha[end - 2], 1, 2e-4);
  EXPECT_LT(alpha[end - 50], 1);
  for (int i = end + 3; i < 1024; ++i) ASSERT_EQ(alpha[i], 1) << i;
  EXPECT_EQ(out[1023], 1);
  EXPECT_EQ(p.mixer.alpha, 1);
  // and the oscillator plays the new shape alone from then on
  p.gen_wav(out.data(), 1024, nullptr, nullptr);
  EXPECT_EQ(out[0], 1);
}

TEST_F(Play, TheBlockThatEndsAFadeIsSplitAtItsExactSample) {
  curve_mixer m;
  m.active = 1;
  m.dalpha = 0.01f;
  m.alpha = 0.955f;  // (1 - 0.955) / 0.01 = 4.5: four running weights, then 1
  std::vector<float> out = {1, 1, 1, 1, 1, 1, 1, 1}, old(8, 0), alpha(8);
  m.mix(out.data(), old.data(), alpha.data(), 8);
  EXPECT_FLOAT_EQ(alpha[0], 0.955f);
  EXPECT_FLOAT_EQ(alpha[3], 0.985f);
  for (int i = 4; i < 8; ++i) EXPECT_EQ(alpha[i], 1);
  EXPECT_EQ(m.active, 0);
  EXPECT_FLOAT_EQ(out[2], 0.975f);
}

TEST_F(Play, TheOldShapeKeepsTheStepItHadWhenTheFadeStarted) {
  multi_curve old_shape = polyline({{0, 0}, {1, 1}});
  multi_curve new_shape = polyline({{0, 0}, {1, 0}});
  solver s(new_shape);
  play p(&s, 4);
  p.fill_pitch(0.1f);
  p.x = 0.2f;
  p.set_mix(old_shape);
  p.ramp_pitch(0.3f);
  std::vector<float> out(4, 0), wave(4), old(4), alpha(4);
  p.gen_wav_add_const(out.data(), 1, 4, wave.data(), old.data(), alpha.data());
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(old[i], 0.3f + 0.1f * i, 1e-6) << i;
  EXPECT_FLOAT_EQ(p.mixer.x, 0.6f);

  // the voice's generator envelopes the old shape as it does the new, with the same fm
  play v(&s, 4);
  v.fill_pitch(0.1f);
  v.fill_volume(0.5f);
  v.set_mix(old_shape);
  std::vector<float> am = {0.5f, 0.5f, 0.5f, 0.5f}, fm = {0.1f, 0.1f, 0.1f, 0.1f};
  v.gen_wav_fm_am(out.data(), 4, wave.data(), am.data(), fm.data(), old.data(), alpha.data());
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(old[i], 0.2f * (i + 1)) << i;
}

TEST_F(Play, OnlyTheNewestCrossfadeIsReportedAndItsEndPrintedOnce) {
  curve_mixing_time = 5;
  multi_curve a = polyline({{0, 0}, {1, 0}});
  multi_curve b = polyline({{0, 1}, {1, 1}});
  solver sa(b), sb(b);
  play first(&sa, 1024), second(&sb, 1024);
  first.fill_pitch(0.01f);
  second.fill_pitch(0.01f);
  std::vector<float> out(1024), wave(1024), old(1024), alpha(1024);
  auto block = [&](play& p) { p.gen_wav_add_const(out.data(), 1, 1024, wave.data(), old.data(), alpha.data()); };
  // the renders leave numbers; the UI side reports them at its tick
  auto tick = [&] { report_curve_mixing(ui_clk->now()); };

  first.set_mix(a);
  block(first);
  EXPECT_TRUE(console.lines.empty()) << "a render prints nothing";
  tick();
  EXPECT_EQ(console.texts(), (std::vector<std::string>{"Curve mixing is 0% complete"}));
  clock.at(101);
  second.set_mix(a);
  block(first);  // any mixer's render counts, but what is reported is the newest one's progress
  block(second);
  tick();
  ASSERT_EQ(console.lines.size(), 2u);
  EXPECT_EQ(console.lines[1].first, "Curve mixing is 0% complete");
  EXPECT_EQ(console.lines[1].second, console_sink::yellow);
  clock.at(101.2);  // reports come every 0.5 s with the default 5 s
  block(second);
  tick();
  EXPECT_EQ(console.lines.size(), 2u);
  clock.at(101.5);
  block(second);
  tick();
  EXPECT_EQ(console.lines.size(), 3u);
  EXPECT_EQ(console.lines[2].first, "Curve mixing is 1% complete");

  first.mixer.alpha = 0.9999999f;  // the first ends quietly
  block(first);
  tick();
  EXPECT_EQ(first.mixer.active, 0);
  EXPECT_EQ(console.lines.size(), 3u);
  second.mixer.alpha = 0.9999999f;
  block(second);
  tick();
  EXPECT_EQ(console.lines.back().first, "All curve mixes are complete.");
  EXPECT_EQ(console.lines.back().second, console_sink::green);
  size_t n = console.lines.size();
  clock.at(120);
  block(second);
  block(first);
  tick();
  tick();
  EXPECT_EQ(console.lines.size(), n);
  EXPECT_EQ(newest_mixer, nullptr);
}

TEST_F(Play, ReportIntervalFollowsTheMixingTimeAndAFadeOfNoTimeEndsAtOnce) {
  curve_mixing_time = 40;
  multi_curve a = polyline({{0, 0}, {1, 0}});
  solver s(a);
  play p(&s, 16);
  std::vector<float> out(16), wave(16), old(16), alpha(16);
  auto tick = [&] { report_curve_mixing(ui_clk->now()); };
  p.set_mix(a);
  p.gen_wav_add_const(out.data(), 1, 16, wave.data(), old.data(), alpha.data());
  tick();
  clock.at(100.9);
  p.gen_wav_add_const(out.data(), 1, 16, wave.data(), old.data(), alpha.data());
  tick();
  EXPECT_EQ(console.lines.size(), 1u);  // at most once a second
  clock.at(101);
  p.gen_wav_add_const(out.data(), 1, 16, wave.data(), old.data(), alpha.data());
  tick();
  EXPECT_EQ(console.lines.size(), 2u);

  for (float t : {0.0f, -3.0f}) {
    curve_mixing_time = t;
    p.set_mix(a);
    p.gen_wav_add_const(out.data(), 1, 16, wave.data(), old.data(), alpha.data());
    EXPECT_EQ(p.mixer.active, 0) << t;
    EXPECT_EQ(alpha[0], 1) << t;
  }
}

TEST_F(Play, DestroyingTheNewestMixerReportsTheMixesComplete) {
  multi_curve a = polyline({{0, 0}, {1, 0}});
  {
    play p;
    p.set_mix(a);
    EXPECT_EQ(newest_mixer, &p.mixer);
  }
  EXPECT_EQ(newest_mixer, nullptr);
  EXPECT_EQ(console.texts(), (std::vector<std::string>{"All curve mixes are complete."}));
}

}  // namespace

namespace {

// Today's read of the same buffers: the solver stepping x by the ramp's elements (plus fm), as
// every waveform was read before curves had tables.
struct solver_read {
  solver s;
  float x = 0;
  std::vector<float> block(const buffer_ramp& pitch, const buffer_ramp& volume, const float* fm,
                           int n) {
    std::vector<float> y(n);
    if (fm)
      s.gen_dx_mod(x, pitch.data(), n, fm, y.data(), xh_atmin, xh_tomin);
    else
      s.gen_dx(x, pitch.data(), n, y.data(), xh_atmin, xh_tomin);
    const float* v = volume.data();
    for (int i = 0; i < n; ++i) y[i] *= v[i];
    return y;
  }
};

struct shape {
  std::string name;
  multi_curve curve;
};

std::vector<shape> shapes() {
  std::vector<shape> v;
  for (const char* f : {"waveform1.crv", "am.crv", "dam.crv", "dfm.crv", "fm.crv", "gater.crv",
                        "octave-shift.crv"})
    v.push_back({f, factory_curve(f)});
  v.push_back({"line", polyline({{0, -1}, {1, 1}})});
  v.push_back({"corner", polyline({{0, 0}, {0.3f, 1}, {0.8f, -1}, {1, 0}})});
  return v;
}

}  // namespace

// Each block of today's read starts where the oscillator stands: today's float phase drifts
// (some 5e-6 of a cycle a buffer at 440 Hz), the oscillator's does not, and the drift is not
// what is compared. A curve that does not join up jumps at the wrap; a sample within a hair of
// the wrap may land on either side of the jump and is not compared.
TEST_F(Play, TheTableReadsWhatTheSolverReadsToWithinTheCurvesRoughness) {
  enum mode { held, ramped, modulated };
  const int n = 1024;
  std::vector<float> out(n), wave(n), am(n, 0), fm(n);
  for (shape& sh : shapes()) {
    ASSERT_TRUE(sh.curve.table) << sh.name;
    solver probe(sh.curve);
    bool joins = std::fabs(probe.value(0) - probe.value(1)) < sh.curve.curve_roughness;
    for (float hz : {20.0f, 110.0f, 440.0f, 3520.0f, 10000.0f}) {
      for (mode m : {held, ramped, modulated}) {
        solver sol(sh.curve);
        play p(&sol, n);
        solver_read today{solver(sh.curve)};
        p.fill_pitch(hz / SAMPLE_RATE);
        p.fill_volume(1);
        double worst = 0;
        for (int b = 0; b < 6; ++b) {
          float step = (m == held || b % 2 ? hz : 1.5f * hz) / SAMPLE_RATE;  // a fifth up, back
          p.set_pitch(step);
          p.set_volume(b % 2 ? 0.5f : 1);
          for (int i = 0; i < n; ++i) fm[i] = 0.25f * step * std::sin(0.01f * (b * n + i));
          const float* mod = m == modulated ? fm.data() : nullptr;
          today.x = p.x;
          double phase = p.x;
          std::vector<float> expect = today.block(p.pitch_ramp, p.volume_ramp, mod, n);
          if (m == modulated) {
            p.gen_wav_fm_am(out.data(), n, wave.data(), am.data(), fm.data(), nullptr, nullptr);
          } else {
            std::fill(out.begin(), out.end(), 0);
            p.gen_wav_add(out.data(), n, wave.data(), nullptr, nullptr);
          }
          for (int i = 0; i < n; ++i) {
            phase += p.pitch_ramp[i] + (mod ? mod[i] : 0);
            phase -= std::floor(phase);
            if (!joins && (phase < 1e-4 || phase > 1 - 1e-4)) continue;
            worst = std::max(worst, static_cast<double>(std::fabs(out[i] - expect[i])));
          }
        }
        EXPECT_LE(worst, sh.curve.curve_roughness) << sh.name << ' ' << hz << " Hz, mode " << m;
      }
    }
  }
}

namespace {

TEST_F(Play, ACurveWithoutATableIsReadThroughTheSolverExactly) {
  multi_curve zigzag = polyline({{0, 0}, {0.6f, 1}, {0.4f, -1}, {1, 0}});  // doubles back in x
  ASSERT_FALSE(zigzag.table);
  solver s(zigzag), ref(zigzag);
  play p(&s, 256);
  p.fill_pitch(0.013f);
  p.fill_volume(1);
  std::vector<float> out(256), expect(256), wave(256);
  float rx = 0;
  for (int b = 0; b < 4; ++b) {
    p.set_pitch(b % 2 ? 0.013f : 0.021f);
    ref.gen_dx(rx, p.pitch_ramp.data(), 256, expect.data(), xh_atmin, xh_tomin);
    p.gen_wav(out.data(), 256, nullptr, nullptr);
    ASSERT_EQ(out, expect) << b;
  }
  EXPECT_EQ(p.x, rx);
}

// The phase is summed in whole fixed-point units, so a held or gliding pitch keeps time over
// any length: after 200 buffers x is where the exact sum of the steps puts it.
TEST_F(Play, ThePhaseKeepsTime) {
  multi_curve sine = sine_curve();
  solver s(sine);
  const int n = 1024;
  std::vector<float> out(n), wave(n);
  for (bool glide : {false, true}) {
    play p(&s, n);
    p.fill_pitch(440.0f / SAMPLE_RATE);
    double exact = 0;
    for (int b = 0; b < 200; ++b) {
      if (glide) p.set_pitch((b % 3 ? 440.0f : 466.16f) / SAMPLE_RATE);
      const buffer_ramp& r = p.pitch_ramp;
      for (int i = 0; i < n; ++i) exact += r.from + static_cast<double>(r.delta()) * i / (n - 1);
      p.gen_wav(out.data(), n, nullptr, nullptr);
    }
    EXPECT_NEAR(p.x, exact - std::floor(exact), 5e-5) << glide;
  }
}

// A NaN in the modulation holds the read at the curve's start for the rest of the block and puts
// x back there; an infinite one runs off an end, where the rules put x at the start at once.
TEST_F(Play, NumbersThatAreNotFiniteAreRefusedAndAModulationOfThemRestartsTheRead) {
  struct {
    float v, last;  // the value, and the last of 8 samples after it came at the third
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.25f},
               {std::numeric_limits<float>::infinity(), 0},
               {-std::numeric_limits<float>::infinity(), 0}};
  multi_curve line = polyline({{0, 0.5f}, {1, -0.5f}});
  solver s(line);
  for (auto& c : cases) {
    float v = c.v;
    play p(&s, 8);
    p.fill_pitch(0.1f);
    p.fill_volume(0.5f);
    for (auto set : {&play::set_pitch, &play::ramp_pitch, &play::fill_pitch, &play::set_volume,
                     &play::ramp_volume, &play::fill_volume})
      (p.*set)(v);
    EXPECT_EQ(p.pitch, 0.1f);
    EXPECT_EQ(p.volume, 0.5f);
    EXPECT_EQ(p.pitch_ramp.elements(), std::vector<float>(8, 0.1f));
    EXPECT_EQ(p.volume_ramp.elements(), std::vector<float>(8, 0.5f));

    std::vector<float> out(8), wave(8), am(8, 0), fm(8, 0);
    fm[2] = v;
    p.gen_wav_fm_am(out.data(), 8, wave.data(), am.data(), fm.data(), nullptr, nullptr);
    for (float y : out) EXPECT_TRUE(std::isfinite(y)) << v;
    EXPECT_FLOAT_EQ(out[7], c.last) << v;
    EXPECT_GE(p.x, 0) << v;
    EXPECT_LE(p.x, 1) << v;
  }
}

TEST_F(Play, TheOwnVolumeGeneratorsScaleByTheVolumeRamp) {
  multi_curve sine = sine_curve();
  solver s(sine);
  const int n = 100;
  play a(&s, n), b(&s, n);
  for (play* p : {&a, &b}) {
    p->fill_pitch(0.02f);
    p->fill_volume(0.2f);
    p->set_volume(0.9f);
  }
  std::vector<float> left_a(n, 0.1f), right_a(n), left_b(n, 0.1f), right_b(n), wave(n);
  a.gen_wav_and_mix(left_a.data(), right_a.data(), wave.data(), n, nullptr, nullptr);
  b.gen_wav_and_mix(left_b.data(), right_b.data(), wave.data(), n, b.volume_ramp.data(), nullptr,
                    nullptr);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(left_a[i], left_b[i], 1e-6) << i;
  EXPECT_EQ(right_a, left_a);
  a.gen_wav_add(left_a.data(), n, wave.data(), nullptr, nullptr);
  b.gen_wav_add(left_b.data(), b.volume_ramp.data(), n, wave.data(), nullptr, nullptr);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(left_a[i], left_b[i], 1e-6) << i;
}

// A new oscillator's ramps are not set yet; rendered before its owner sets them, it is silent.
TEST_F(Play, ANewOscillatorIsSilentUntilItsVolumeIsSet) {
  multi_curve flat = polyline({{0, 1}, {1, 1}});
  solver s(flat);
  play p(&s, 16);
  std::vector<float> out(16, 0), wave(16), am(16, 0), fm(16, 0);
  p.gen_wav_add(out.data(), 16, wave.data(), nullptr, nullptr);
  p.gen_wav_fm_am(out.data(), 16, wave.data(), am.data(), fm.data(), nullptr, nullptr);
  EXPECT_EQ(out, std::vector<float>(16, 0));
  EXPECT_EQ(p.x, 0);
}

TEST_F(Play, ACrossfadeReadsTheOldShapesOwnTable) {
  multi_curve before = sine_curve(), after = polyline({{0, 0}, {1, 0}});
  solver s(after);
  play p(&s, 64);
  p.fill_pitch(0.01f);
  p.set_mix(before);
  EXPECT_EQ(p.mixer.old_curve.table, before.table);  // shared, not built again
  before.set_vertex(1, 0.25f, 0);
  before.evaluate();  // an edit of the editor's copy afterwards leaves the fade's shape alone
  EXPECT_NE(p.mixer.old_curve.table, before.table);
  std::vector<float> out(64), wave(64), old(64), alpha(64);
  p.gen_wav(out.data(), 64, old.data(), alpha.data());
  EXPECT_NEAR(old[24], 1, 2e-3);  // x 0.25: the old sine's top
}

}  // namespace
