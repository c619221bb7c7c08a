// The microtonal keyboard as a screen: its set-up, layout, cursor, keys and drawing. The cursor
// follows the pointer's relative motion, so a warp of the pointer (after a scroll) does not move
// it; the board is drawn in board coordinates through the board view.
#include <GL/gl.h>
#include <algorithm>
#include <sstream>
#include "base/input.h"
#include "base/rates.h"
#include "keyboard/octave_shifts.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/sample_rate.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

/*
 * setup_screen: once at start-up, after the window file set the viewport's size: the pointer's
 * first entry is on the window's bottom row, the voice reads its waveform, the modulators start
 * over, the voice's AM and FM depths become 0, and the editors get their curves (the waveform,
 * the gater, FM then AM) with their listeners and libraries (the shared waveforms, the
 * keyboard's gater patterns) and mark where the modulators read. (The screen manager's Voice,
 * Gater and Delay buttons take the switches that tir_info left on and fade them in.)
 */
void tir::setup_screen() {
  if (view) saved_mouse_y = view->height - 1;  // below the board: the voice starts silent
  voice.setup();
  waveform_editor.add(&voice.waveform, &waveform_listener);
  waveform_editor.set_library(waveforms_library);
  gater_editor.set_library(&gater_library);
  gater_editor.add(&voice.gr.curve, &gater_listener);
  gater_editor.patterns.push_back(&voice.gr);
  modulation_editor.add(&voice.fm.curve, &fm_listener);
  modulation_editor.add(&voice.am.curve, &am_listener);
  modulation_editor.patterns.push_back(&voice.fm);
  modulation_editor.patterns.push_back(&voice.am);
}

void tir::relayout(int w, int h) {
  set_board_view(win_left, win_bottom, win_left + w - 1, win_bottom + h - 1);
  board_height = (int)(board_height_fraction * (h - 1));
  update_board();
}

void tir::resized(int width, int height, int current) {
  relayout(width, height);  // the phrase is cleared here once the phrasor exists
  if (!current) return;
  if (full_screen) warp_mouse(0, height - 1);
  int x = 0, y = 0;
  read_mouse(x, y);
  mouse_x = x;
  mouse_y = height - 1 - y;
  saved_mouse_x = x;
  saved_mouse_y = y;
  calc_visible_ranges();
}

// fade_out: the voice and the delays fade out, after a fade that still runs.
void tir::fade_out() {
  // a switch already off stays off: no fade from full to nothing
  if (info.voice) set_voice_switch(0, 1);
  if (info.delay) set_delay_switch(0, 1);
  // every drone is deleted here, each fading out, once drones exist
}

int tir::sounding() const { return live_count() > 0 || switch_fading(); }

void tir::enter() {
  ui::enter();
  calc_visible_ranges();
}

void tir::calc_win_mouse() {
  int top_y = pointer_top_y();
  dx = mouse_x - saved_mouse_x;
  dy = top_y - saved_mouse_y;
  cursor_x += dx;
  cursor_y -= dy;
  voice_x = cursor_x;
  voice_y = cursor_y;
  saved_mouse_x = mouse_x;
  saved_mouse_y = top_y;
}


/*
 * handle_range_keys: Shift widens the current range with the arrows (left edge left, right edge
 * right), Ctrl narrows it (right edge left, left edge right), Alt with a vertical pointer motion
 * changes the board's height. Result: 1 when Alt took the motion.
 */
int tir::handle_range_keys() {
  static double repeat = 0;
  if (repeat == 0) repeat = IPS > 0 ? 1.0 / IPS : 0.01;
  if (alt_down()) {
    if (dy) {
      board_height -= dy;
      update_board();
      return 1;
    }
    return 0;
  }
  if (num_ranges == 0) return 0;
  if (shift_down()) {
    if (key_typed(SDLK_LEFT, repeat, repeat)) move_range_left_edge(current_range, -1);
    else if (key_typed(SDLK_RIGHT, repeat, repeat)) move_range_right_edge(current_range, +1);
  } else if (ctrl_down()) {
    if (key_typed(SDLK_LEFT, repeat, repeat)) move_range_right_edge(current_range, -1);
    else if (key_typed(SDLK_RIGHT, repeat, repeat)) move_range_left_edge(current_range, +1);
  }
  return 0;
}

/*
 * set_key_to_pitch_at_cursor: the key becomes the voice's pitch, and the pointer jumps by the
 * distance from the cursor to the second octave's first range, where the new key now sits.
 */
void tir::set_key_to_pitch_at_cursor() {
  set_instrument_tonic(this, SAMPLE_RATE * voice.step);
  int i = ranges_per_octave();
  if (i >= num_ranges || !view) return;
  int x = mouse_x + ranges[i].extents.left - cursor_x;
  if (x >= 0 && x <= view->xmax) warp_mouse(x, pointer_top_y());
}

int tir::handle_input() {
  double r = info.scroll_repeat;
  if (key_typed(SDLK_a, r, r)) scroll(-info.scroll_x, 0, 1);
  else if (key_typed(SDLK_d, r, r)) scroll(info.scroll_x, 0, 1);
  else if (key_typed(SDLK_w, r, r)) scroll(0, info.scroll_y, 1);
  else if (key_typed(SDLK_s, r, r)) scroll(0, -info.scroll_y, 1);
  handle_range_keys();
  if (key_pressed(SDLK_z)) octave_shift_down();
  else if (key_pressed(SDLK_x)) octave_shift_up();
  else if (key_pressed(SDLK_b)) toggle_gater_switch();
  else if (key_pressed(SDLK_BACKSLASH)) set_key_to_pitch_at_cursor();
  else if (key_pressed(SDLK_SPACE)) toggle_voice_switch();
  else if (key_pressed(SDLK_i)) show_parameters = !show_parameters;
  else if (key_pressed(SDLK_F1)) helptext.show();
  return 1;
}

// The render leaves the numbers; the text is made here, on the UI side, in the stream's default
// notation (six significant digits).
std::string tir::parameter_text() const {
  std::ostringstream text;
  text << SAMPLE_RATE * voice.step << " / " << volume;
  return text.str();
}

// A line between two board points.
static void line(int x1, int y1, int x2, int y2) {
  int v[4] = {x1, y1, x2, y2};
  glVertexPointer(2, GL_INT, 0, v);
  glDrawArrays(GL_LINES, 0, 2);
}

/*
 * draw: the visible ranges with their labels, the board's bottom and top lines, the current
 * range when asked, the pitch and volume beside the cursor, and a grey line under the cursor
 * while the voice is off. With the widgets off, only what is drawn with the drones.
 */
void tir::draw() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(board_view.left, board_view.right, board_view.bottom, board_view.top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (ui_off || num_ranges == 0) return;
  int first = std::min(std::max(first_visible, 0), last_range);
  int last = std::min(std::max(last_visible, first), last_range);
  for (int i = first; i < last; ++i) ranges[i].draw(0, show_parameters);
  ranges[last].draw(2, show_parameters);
  glColor3f(1, 1, 1);
  int l = ranges[first].extents.left, r = ranges[last].extents.right;
  line(l, board_bottom, r, board_bottom);
  line(l, board_top, r, board_top);
  if (show_current_range && current_range >= first && current_range <= last) {
    const box<int>& e = ranges[current_range].extents;
    int v[8] = {e.left, e.bottom, e.right, e.bottom, e.right, e.top, e.left, e.top};
    glColor3f(0, 1, 0.5f);
    glLineWidth(3);
    glVertexPointer(2, GL_INT, 0, v);
    glDrawArrays(GL_LINE_LOOP, 0, 4);
    glLineWidth(1);
  }
  if (show_parameters) {
    glColor3f(1, 0.25f, 0.15f);
    draw_string(parameter_text(), voice_x + 3, voice_y);
  }
  if (!info.voice) {
    glColor3f(0.25f, 0.25f, 0.25f);
    line(voice_x, voice_y, voice_x, board_bottom);
  }
}
