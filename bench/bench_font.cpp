// Text measuring and drawing in the shipped vector font: get_text_width and draw_string on a
// 60-character line. Drawing needs an OpenGL window: the benchmark opens a small hidden SDL one
// on $DISPLAY (Xvfb with llvmpipe is fine) and skips when there is no display. Run from the
// source folder or set TIRREL_SOURCE_DIR so factory/qor.fnt is found.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include "base/paths.h"
#include "widgets/font.h"
#include "gl_window.h"

namespace {

const std::string line60 = "The quick brown fox jumps over the lazy dog, 0123456789 ABCD";

bool load_font() {
  if (screen_font) return true;
  const char* src = std::getenv("TIRREL_SOURCE_DIR");
  user_data_dir = std::string(src ? src : ".") + "/factory/";
  screen_font = new font("qor.fnt");
  return screen_font->num_chars > 0;
}

bool open_window() { return open_gl_window(640, 64); }

void BM_get_text_width(benchmark::State& state) {
  if (!load_font()) {
    state.SkipWithError("factory/qor.fnt not found");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(get_text_width(line60));
  state.SetItemsProcessed(state.iterations() * (int64_t)line60.size());
}
BENCHMARK(BM_get_text_width);

// One iteration draws the line; glFinish every 64 lines keeps the GL queue from growing without
// bound, so the figure includes llvmpipe's rasterising.
void BM_draw_string(benchmark::State& state) {
  if (!load_font()) {
    state.SkipWithError("factory/qor.fnt not found");
    return;
  }
  if (!open_window()) {
    state.SkipWithError("no display: set DISPLAY (for example under Xvfb) to time drawing");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw_string(line60, 4, 20));
    if (++n % 64 == 0) glFinish();
  }
  glFinish();
  state.SetItemsProcessed(state.iterations() * (int64_t)line60.size());
}
BENCHMARK(BM_draw_string);

}  // namespace
