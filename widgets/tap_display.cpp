// The tap-tempo pad.
#include "widgets/tap_display.h"
#include <GL/gl.h>
#include <SDL/SDL_keysym.h>
#include <cmath>
#include "base/input.h"
#include "base/clocks.h"

// Without an audio clock every reading is 0, so tap() finds no interval and leaves the tempo as it
// is.
static float audio_seconds() { return audio_clk ? (float)audio_clk->seconds() : 0.0f; }

tap_display::tap_display(int size) : widget(0, 0, size, size) {}

void tap_display::set_pos(int x, int y) {
  widget::set_pos(x, y);
  int w = (int)(0.4 * extents.width), h = (int)(0.4 * extents.height);
  // Reaches 0.4 of the size to either side of the middle: a 100-pixel pad lights an 80-pixel
  // square.
  flash_box = box<int>(extents.midx - w, extents.midy - h, extents.midx + w, extents.midy + h);
}

bool tap_display::set_bpm(float b, int reset_start) {
  if (!std::isfinite(b) || b <= 0) return false;
  bpm = b;
  secs_per_beat = 1 / (bpm / 60);
  // Told before start moves, so a listener that reads start here still sees the old one.
  if (listener) listener->changed(*this);
  if (reset_start) start = audio_seconds();
  return true;
}

void tap_display::tap() {
  float now = audio_seconds();
  float interval = now - last_tap;
  // Stored even when the interval is refused, so after a clock restart the following tap measures
  // from the new time.
  last_tap = now;
  if (interval <= 0) return;  // same buffer; or a clock that started over
  // Taps 0.5 s apart give 60 / 0.5 = 120 bpm.
  bpm = 60 / interval;
  secs_per_beat = 1 / (bpm / 60);
  if (listener) listener->changed(*this);
}

int tap_display::handle_input() {
  int result = widget::handle_input();
  if (!hover) return result;
  if (key_pressed(SDLK_RETURN)) {
    tap();
    flash = 1;
  }
  if (!left_button) {
    click_latch = 0;
    return result;
  }
  if (click_latch) return result;
  tap();
  flash = 1;
  click_latch = 1;
  return result;
}

void tap_display::draw() {
  draw_bbox();
  if (flash) {
    const box<int>& f = flash_box;
    int square[] = {f.left, f.bottom, f.right, f.bottom, f.right, f.top, f.left, f.top};
    draw_points(GL_QUADS, square, 4);
    flash = 0;
  }
}
