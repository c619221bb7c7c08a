// The FFT display's widgets.
#include "editors/fft.h"
#include <algorithm>
#include "base/input.h"
#include "base/log.h"
#include "base/world_lock.h"

fft* fft_display = nullptr;

fft::fft() : bars("fft_levels"), fold(10, 2) {
  log_file << "+++ FFT setup complete +++ " << std::endl;
}

fft::~fft() {
  widget* parts[] = {&fold, &bars, &title};
  save_widgets("d_fft", parts, 3);
  log_file << "--- destroyed fft ---" << std::endl;
}

void fft::setup() {
  widget* parts[] = {&fold, &bars, &title};
  load_widgets("d_fft", parts, 3);
  for (widget* w : parts) w->set_color(1.0f, 1.0f, 0.0f);
  fold.set_direction(4);
  fold.listener = this;
  title.set_text("FFT");
  title.set_moveable(1, &left_button);
  title.add_child(&fold);
  title.add_child(&bars);
}

void fft::go(multi_curve& curve) {
  // the render reads the curve too but changes none of it, and the analysis is the display's
  // own: with the world lock let go, a curve of many thousand vertices holds up no render
  bool analysed = false;
  outside_world_lock([&] { analysed = analysis.go(curve); });
  if (!analysed) return;
  bars.clear();
  int n = std::min(bars.num_levels, fft_analysis::shown);
  for (int i = 0; i < n; ++i) bars.set(i, analysis.bars[i]);
}

void fft::clicked(button&) {
  if (!is_folded()) {
    fold.set_direction(2);
    title.hide(1);
    fold.show();
  } else {
    fold.set_direction(4);
    title.show();
    if (multi_curve* c = source ? source->first_curve() : nullptr) go(*c);
  }
  fold.update();
}

int fft::handle_input() {
  int r = 0;
  for (widget* w : {(widget*)&fold, (widget*)&bars, (widget*)&title})
    if (w->visible) r |= w->handle_input();
  return r;
}

void fft::draw() {
  for (widget* w : {(widget*)&fold, (widget*)&bars, (widget*)&title})
    if (w->visible) w->draw();
}

void fft::update() {
  title.update();
  fold.update();
}
