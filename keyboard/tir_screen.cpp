// The microtonal keyboard as a screen: its set-up, layout, cursor, keys and drawing. The cursor
// follows the pointer's relative motion, so a warp of the pointer (after a scroll) does not move
// it; the board is drawn in board coordinates through the board view.
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <sstream>
#include "base/console_sink.h"
#include "base/input.h"
#include "base/rates.h"
#include "stage/octave_shifts.h"
#include "keyboard/tir.h"
#include "keyboard/tir_menu.h"
#include "stage/menu_face.h"
#include "keyboard/voice_switches.h"
#include "sound/sample_rate.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

/*
 * setup_screen: once at start-up, after the window file set the viewport's size: the pointer's
 * first entry is on the window's bottom row, the voice reads its waveform, the modulators start
 * over, the voice's AM and FM depths become 0, and the editors get their curves (the waveform,
 * the drones' waveform, the gater, FM then AM) with their listeners and libraries (the shared
 * waveforms, the keyboard's gater patterns) and mark where the modulators read, and the gravity
 * vector takes the loaded strength; the Voice and Gater buttons take the switches that tir_info
 * left on and fade them in.
 */
void tir::setup_screen() {
  if (view) saved_mouse_y = view->height - 1;  // below the board: the voice starts silent
  voice.setup();
  waveform_editor.add(&voice.waveform, &waveform_listener);
  waveform_editor.set_library(waveforms_library);
  drone_listener.user = &drones;
  drone_editor.add(&drones.waveform, &drone_listener);
  drone_editor.set_library(waveforms_library);
  gater_editor.set_library(&gater_library);
  gater_editor.add(&voice.gr.curve, &gater_listener);
  gater_editor.patterns.push_back(&voice.gr);
  modulation_editor.add(&voice.fm.curve, &fm_listener);
  modulation_editor.add(&voice.am.curve, &am_listener);
  modulation_editor.patterns.push_back(&voice.fm);
  modulation_editor.patterns.push_back(&voice.am);
  info.gravity.recompute(1);  // the strength the file gave reaches the gravity vector
  controls.setup();
}

/*
 * relayout: the board view over a window of w by h pixels from (win_left, win_bottom), and the
 * board's height by its share of the window, which the resize keeps. A phrase recorded on the
 * old board would play elsewhere: it is cleared quietly.
 */
void tir::relayout(int w, int h) {
  set_board_view(win_left, win_bottom, win_left + w - 1, win_bottom + h - 1);
  float share = board_height_fraction;
  // The whole pixels of the share: the small offset keeps a share that was itself measured in
  // whole pixels from losing one to rounding at every resize.
  board_height = (int)(share * (h - 1) + 1e-3f);
  update_board();
  // A window of a few pixels forces the board to its least height; the share stays the one
  // asked for, so the next resize gives the board back its height.
  if (share > 0 && share <= 1) board_height_fraction = share;
  clear_phrase(1);
}

void tir::resized(int width, int height, int current) {
  relayout(width, height);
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

// fade_out: the voice fades out, after a fade that still runs, and every drone.
void tir::fade_out() {
  // a switch already off stays off: no fade from full to nothing
  if (info.voice) set_voice_switch(0, 1);
  drones.delete_all();
}

int tir::sounding() const { return live_count() > 0 || switch_fading(); }

// enter: the pointer back where it was and the cursor under it; a playing phrase keeps the cursor.
void tir::enter() {
  if (phrase.state == phrasor::playing) return;
  ui::enter();
  calc_visible_ranges();
}

// calc_win_mouse: the cursor moves by the pointer's motion since the last tick; the open menu
// holds it still.
void tir::calc_win_mouse() {
  if (the_menu().is_open()) return;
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
 * bg: every input tick, whichever screen is shown: the drones' fades; and a playing phrase moves
 * the voice to its next point: this runs after the cursor took the pointer's motion, so the
 * phrase wins over the mouse. Its marker moves with it, so the screen is drawn again though
 * nothing came in.
 */
void tir::bg() {
  drones.fades();
  if (phrase.state != phrasor::playing) return;
  const point<int>& p = phrase.now();
  voice_x = p.x;
  voice_y = p.y;
  phrase.advance();
  want_redraw();
}

void tir::record_phrase() {
  if (finish_phrase()) return;
  phrase.start_recording();
  console_print("Phrasor is recording. Click or press f to finish!", console_sink::green);
}

/*
 * finish_phrase: while recording a phrase of at least one point: it plays from its first point,
 * the rubber band lets go. Result 1; else 0, and a recording without points goes on.
 */
int tir::finish_phrase() {
  if (phrase.state != phrasor::recording || !phrase.close()) return 0;
  phrase.play();
  console_print("Phrasor has stopped recording and started playing!", console_sink::green);
  rubber_band.selecting = 0;
  return 1;
}

void tir::clear_phrase(int quiet) {
  phrase.clear();
  if (!the_menu().is_open()) calc_visible_ranges();
  keyboard_menu().reset_phrase_position();
  if (!quiet) console_print("Phrase cleared!", console_sink::red);
}

/*
 * pause_or_play_phrase: a playing phrase pauses (the voice follows the pointer again), unless the
 * menu is open; otherwise the phrase is closed and plays on from where it stood.
 */
void tir::pause_or_play_phrase() {
  if (phrase.state == phrasor::playing) {
    if (the_menu().is_open()) {
      console_print("Close menu!", console_sink::red);
      return;
    }
    phrase.state = phrasor::paused;
    calc_visible_ranges();
    console_print("phrasor has PAUSED.", console_sink::yellow);
    return;
  }
  phrase.close();
  phrase.play();
  if (phrase.state == phrasor::playing) console_print("Phrasor is PLAYING", console_sink::green);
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
 * Refused while a phrase plays, and for a pitch that is no frequency (beyond the board's ends
 * the pitch is extrapolated and can reach 0 or below).
 */
void tir::set_key_to_pitch_at_cursor() {
  if (phrase.state == phrasor::playing) {
    console_print("Phrasor is playing. Please turn it off!", console_sink::red);
    return;
  }
  float hz = SAMPLE_RATE * voice.step;
  if (!(hz > 0) || !std::isfinite(hz)) {
    std::ostringstream line;
    line << "Cannot set key to " << hz << " Hz!";
    console_print(line.str(), console_sink::red);
    return;
  }
  set_instrument_tonic(this, hz);
  int i = ranges_per_octave();
  if (i >= num_ranges || !view) return;
  int x = mouse_x + ranges[i].extents.left - cursor_x;
  if (x >= 0 && x <= view->xmax) warp_mouse(x, pointer_top_y());
}

// The render leaves the numbers; the text is made here, on the UI side, in the stream's default
// notation (six significant digits).
std::string tir::parameter_text() const {
  std::ostringstream text;
  text << shown.hz << " / " << shown.volume;
  return text.str();
}

void tir::snapshot() {
  shown.range = current_range;
  shown.hz = SAMPLE_RATE * voice.step;
  shown.volume = volume;
  drones.snapshot(first_visible, last_visible);
}

// A line between two board points.
static void line(int x1, int y1, int x2, int y2) {
  int v[4] = {x1, y1, x2, y2};
  glVertexPointer(2, GL_INT, 0, v);
  glDrawArrays(GL_LINES, 0, 2);
}

/*
 * draw: the visible ranges with their labels, the board's bottom and top lines, the current
 * range when asked, the phrase's marker, the pitch and volume beside the cursor, and a grey line
 * under the cursor while the voice is off; then what is drawn with the drones, which stays when
 * the widgets are off.
 */
void tir::draw() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(board_view.left, board_view.right, board_view.bottom, board_view.top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (!ui_off && num_ranges) draw_board();
  draw_drones();
  if (!ui_off && info.gravity.visible && view) {
    // the gravity arrow lives in window pixels, over the board
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, view->xmax, 0, view->ymax, -1, 1);
    info.gravity.draw();
  }
}

void tir::draw_board() {
  int first = std::min(std::max(first_visible, 0), last_range);
  int last = std::min(std::max(last_visible, first), last_range);
  for (int i = first; i < last; ++i) ranges[i].draw(0, show_parameters);
  ranges[last].draw(2, show_parameters);
  glColor3f(1, 1, 1);
  int l = ranges[first].extents.left, r = ranges[last].extents.right;
  line(l, board_bottom, r, board_bottom);
  line(l, board_top, r, board_top);
  if ((show_current_range || highlight_range) && shown.range >= first && shown.range <= last) {
    const box<int>& e = ranges[shown.range].extents;
    int v[8] = {e.left, e.bottom, e.right, e.bottom, e.right, e.top, e.left, e.top};
    glColor3f(0, 1, 0.5f);
    glLineWidth(3);
    glVertexPointer(2, GL_INT, 0, v);
    glDrawArrays(GL_LINE_LOOP, 0, 4);
    glLineWidth(1);
  }
  phrase.draw();
  if (show_parameters) {
    glColor3f(1, 0.25f, 0.15f);
    draw_string(parameter_text(), voice_x + 3, voice_y);
  }
  if (!info.voice) {
    glColor3f(0.25f, 0.25f, 0.25f);
    line(voice_x, voice_y, voice_x, board_bottom);
  }
}

// draw_drones: the drones with their meshes and decorations; then the rubber band while it is
// open, with the mesh it would make in the mesh mode.
void tir::draw_drones() {
  drones.draw();
  if (rubber_band.selecting) {
    const ::box<int>& b = rubber_band.box;
    int v[8] = {b.left, b.bottom, b.right, b.bottom, b.right, b.top, b.left, b.top};
    glColor3f(1, 1, 1);
    glVertexPointer(2, GL_INT, 0, v);
    glDrawArrays(GL_LINE_LOOP, 0, 4);
    if (mesh_mode) {
      // the mesh to be: its drones' places in the box
      mesh_grid(b.left, b.bottom, b.right, b.top, rubber_band.rows, rubber_band.columns, mesh_points);
      glPointSize(8);
      draw_points(GL_POINTS, mesh_points.data(), static_cast<int>(mesh_points.size() / 2));
      glPointSize(1);
    }
  }
}
