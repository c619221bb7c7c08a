// The curve editor as a screen: entering it, its keys, its background tick (the replay of
// assigned mouse captures and the rotation) and the drawing of one frame, which runs without the
// world lock: the curves change only on the main thread, and what the render moves (the tracked
// modulators' read positions) is copied by snapshot.
#include <GL/gl.h>
#include <SDL/SDL_keysym.h>
#include <cmath>
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_plugin.h"
#include "editors/editor_host.h"
#include "base/input.h"
#include "base/rates.h"
#include "base/console_sink.h"

void curve_editor::enter() {
  fix_aspect();
  if (editors_host) {
    editors_host->show_snap(snap);
    editors_host->show_carry_tangents(carry_tangents);
    editors_host->show_mirror_tangents(mirror_tangents);
    editors_host->show_editor_options(*this);
    editors_host->turn_on_ui();
    plugin_preview = editors_host->plugin_browser_on(*this);
  }
}

void curve_editor::toggle(int& flag, const char* on, const char* off) {
  flag = !flag;
  console_print(flag ? on : off, console_sink::yellow);
}

/*
 * library_keys: 9 and 0 step back and on through the library (repeating while held), - deletes
 * its current curve, = adds the picked curve. Result: whether one of them fired.
 */
static int library_keys(curve_editor& e) {
  if (!e.library) return 0;
  if (e.library->num_curves()) {
    if (key_typed(SDLK_9)) {
      e.load_library_curve(-1);
      return 1;
    }
    if (key_typed(SDLK_0)) {
      e.load_library_curve(1);
      return 1;
    }
    if (key_pressed(SDLK_MINUS)) {
      e.delete_from_library();
      return 1;
    }
  }
  if (key_pressed(SDLK_EQUALS)) {
    e.add_to_library();
    return 1;
  }
  return 0;
}

/*
 * handle_keys: after the editor base and the left button, the first key of this list that
 * fires (v lets the ones after it look too): the library keys, v delete vertex (Ctrl+v paste),
 * z undo (Shift+z redo), r apply the plug-in, m mirror tangents, . draw curves only, c carry
 * tangents (Ctrl+c copy), / the sampled waveform, F8 and F9 assign and remove the mouse
 * capture, o overlay, F1 help.
 */
void curve_editor::handle_keys() {
  if (library_keys(*this)) return;
  if (key_pressed(SDLK_v)) {
    if (ctrl_down()) {
      if (num_items() == 1) {
        start_paste();
      } else if (hittest().is_valid()) {
        paste_curve(picked_hit.item);
      } else if (hits.size() > 1) {
        start_paste();
      }
    } else if (hittest().is_valid()) {
      delete_vertex();  // of a tangent's hit, its vertex
    } else if (hits.size() > 1) {
      start_delete_vertex();
    }
  }
  if (key_typed(SDLK_z)) {
    if (shift_down()) redo();
    else undo();
  } else if (key_pressed(SDLK_r)) {
    curve_plugin* p = editors_host ? editors_host->current_plugin() : nullptr;
    if (p) apply_plugin(*p);
  } else if (key_pressed(SDLK_m)) {
    toggle(mirror_tangents, "tangents are mirrored", "tangents are not mirrored");
    if (editors_host) editors_host->show_mirror_tangents(mirror_tangents);
  } else if (key_typed(SDLK_PERIOD)) {
    draw_curve_only = !draw_curve_only;
    if (editors_host) editors_host->show_editor_options(*this);
  } else if (key_pressed(SDLK_c)) {
    if (ctrl_down()) {
      if (num_items() == 1) start_copy();
      else if (hittest().is_valid()) copy_curve(picked_hit.item, 1);
      else if (hits.size() > 1) start_copy();
    } else {
      toggle(carry_tangents, "vertices carry their tangents", "vertices desert their tangents");
      if (editors_host) editors_host->show_carry_tangents(carry_tangents);
    }
  } else if (key_pressed(SDLK_SLASH)) {
    toggle_samples();
  } else if (key_pressed(SDLK_F8)) {
    if (hittest().is_valid()) assign_capture();
  } else if (key_pressed(SDLK_F9)) {
    if (hittest().is_valid()) remove_capture();
  } else if (key_pressed(SDLK_o)) {
    overlay = !overlay;
    console_print(overlay ? "Overlay is ON" : "Overlay is OFF",
                  overlay ? console_sink::green : console_sink::red);
  } else if (key_pressed(SDLK_F1)) {
    helptext.show();
  }
}

int curve_editor::handle_input() {
  basic_editor::handle_input();
  if (!handle_left_button()) handle_keys();
  return 1;
}

void curve_editor::bg() {
  for (auto& a : captures) {
    float x, y;
    // the replay moves curves with no input at all: the screen must be drawn again
    if (a.first.next(x, y) && move_hit(a.second, x, y)) want_redraw();
  }
  if (rotation_hit.is_valid()) rotate_step();
}

// outline: the closed four-cornered outline through p (x, y pairs), as four GL_LINES.
static void outline(std::vector<float>& v, const float (&p)[8]) {
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    v.insert(v.end(), {p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1]});
  }
}

// diamond: the outline around (x, y) of half-size d.
static void diamond(std::vector<float>& v, float x, float y, float d) {
  outline(v, {x - d, y, x, y + d, x + d, y, x, y - d});
}

static void draw_floats(GLenum mode, const std::vector<float>& v) {
  if (!v.empty()) draw_points(mode, v.data(), static_cast<int>(v.size() / 2));
}

// spacing: leaves out what falls within a distance of the last thing it let through
struct spacing {
  float dx, dy;                        // the distance, in window units
  float x = -3.4e38f, y = -3.4e38f;    // the last let through
  bool apart(float nx, float ny) {
    if (std::fabs(nx - x) < dx && std::fabs(ny - y) < dy) return false;
    x = nx;
    y = ny;
    return true;
  }
};

/*
 * gather_item: what a frame draws of a curve is bounded by the window, not by the curve, so a
 * curve of fifty thousand vertices gathers as many handles as the window has room for. In the
 * curve's order: for each vertex a line to each handle and a diamond there, then a diamond at
 * each vertex, then the profile through its sampled points (each segment's points but its last,
 * then the very last point).
 */
void curve_editor::gather_item(int i, item_drawing& out) {
  out.tangents.clear();
  out.vertices.clear();
  out.profile.clear();
  multi_curve* c = get_curve(i);
  if (!c) return;
  const float d = win.handle_radius;
  const float px = std::fabs(win.per_pixel_x), py = std::fabs(win.per_pixel_y);
  auto in_view = [&](float x, float y) {
    return x >= win.left - d && x <= win.right + d && y >= win.bottom - d && y <= win.top + d;
  };
  const int n = c->num_vertices();
  if (!draw_curve_only) {
    spacing lefts{min_apart_pixels * px, min_apart_pixels * py}, rights = lefts, vertices = lefts;
    for (int j = 0; j < n; ++j) {
      float vx, vy, lx = 0, ly = 0, rx = 0, ry = 0;
      obj2win(c->vertices[j].x, c->vertices[j].y, vx, vy);
      if (j < static_cast<int>(c->left_tangents.size())) obj2win(c->left_tangents[j].x, c->left_tangents[j].y, lx, ly);
      if (j < static_cast<int>(c->right_tangents.size())) obj2win(c->right_tangents[j].x, c->right_tangents[j].y, rx, ry);
      if ((in_view(vx, vy) || in_view(lx, ly)) && lefts.apart(lx, ly)) {
        out.tangents.insert(out.tangents.end(), {vx, vy, lx, ly});
        diamond(out.tangents, lx, ly, d);
      }
      if ((in_view(vx, vy) || in_view(rx, ry)) && rights.apart(rx, ry)) {
        out.tangents.insert(out.tangents.end(), {vx, vy, rx, ry});
        diamond(out.tangents, rx, ry, d);
      }
      if (in_view(vx, vy) && vertices.apart(vx, vy)) diamond(out.vertices, vx, vy, d);
    }
  }
  spacing profile{px, py};
  const int segments = static_cast<int>(c->segments.size());
  float wx = 0, wy = 0;
  bool any = false;
  for (int j = 0; j < segments; ++j) {
    const std::vector<curve_point>& v = c->segments[j].vpts;
    const size_t end = j == segments - 1 ? v.size() : (v.empty() ? 0 : v.size() - 1);
    for (size_t k = 0; k < end; ++k) {
      obj2win(v[k].x, v[k].y, wx, wy);
      any = true;
      if (profile.apart(wx, wy)) out.profile.insert(out.profile.end(), {wx, wy});
    }
  }
  if (any && (profile.x != wx || profile.y != wy)) out.profile.insert(out.profile.end(), {wx, wy});
}

/*
 * draw_items: each curve's tangents in its half colour, its vertices' diamonds and its profile
 * in its colour (gather_item); with several items the picked one is drawn wider.
 */
void curve_editor::draw_items() {
  for (int i = 0; i < num_items(); ++i) {
    multi_curve* c = items[i].curve;
    if (!c) continue;
    glLineWidth(num_items() > 1 && picked_hit.item == i ? 2 : 1);
    gather_item(i, item_scratch);
    glColor3f(c->hr, c->hg, c->hb);
    draw_floats(GL_LINES, item_scratch.tangents);
    glColor3f(c->r, c->g, c->b);
    draw_floats(GL_LINES, item_scratch.vertices);
    draw_floats(GL_LINE_STRIP, item_scratch.profile);
  }
  glLineWidth(1);
}

// value_at: the curve's y at x from its sampled points, the first pair that holds x; the ends
// hold beyond. Drawing reads it so that the modulators' own solvers are left to the sound.
static float value_at(const multi_curve& c, float x) {
  const curve_point* prev = nullptr;
  for (const bezier_segment& s : c.segments)
    for (const curve_point& p : s.vpts) {
      if (prev && prev->x <= x && x <= p.x) {
        float w = p.x - prev->x;
        return w > 0 ? prev->y + (x - prev->x) / w * (p.y - prev->y) : p.y;
      }
      if (!prev && x < p.x) return p.y;
      prev = &p;
    }
  return prev ? prev->y : 0;
}

void curve_editor::snapshot() {
  if (pattern_x.size() < patterns.size()) pattern_x.resize(patterns.size());
  for (size_t i = 0; i < patterns.size(); ++i) pattern_x[i] = patterns[i] ? patterns[i]->x : 0;
}

/*
 * draw_patterns: a square around the point each tracked modulator read on its curve at the last
 * snapshot (by arc length for a shape), in the curve's colour.
 */
void curve_editor::draw_patterns() {
  const float h = 35;
  glLineWidth(3);
  for (size_t i = 0; i < patterns.size() && i < pattern_x.size(); ++i) {
    beat2value* b = patterns[i];
    if (!b || !b->curve.num_vertices()) continue;
    const multi_curve& c = b->curve;
    float x = pattern_x[i], y = 0;
    if (c.shapeform) c.point_at(x, x, y);
    else y = value_at(c, x);
    float wx, wy;
    obj2win(x, y, wx, wy);
    draw_scratch.clear();
    outline(draw_scratch, {wx - h, wy - h, wx + h, wy - h, wx + h, wy + h, wx - h, wy + h});
    glColor3f(c.r, c.g, c.b);
    draw_floats(GL_LINES, draw_scratch);
  }
  glLineWidth(1);
}

/*
 * draw_samples: the sampled trace as far as it has grown, and for a shape the point the
 * oscillator stands on, joined to its sample on the trace; then the trace grows.
 */
void curve_editor::draw_samples() {
  sampled_waveform& w = samples;
  if (w.n < 1) return;
  int upto = w.count < w.n ? w.count : w.n - 1;
  draw_scratch.clear();
  for (int k = 0; k < upto; ++k) {
    float wx, wy;
    obj2win(w.trace_x[k], w.sample_y[k], wx, wy);
    draw_scratch.insert(draw_scratch.end(), {wx, wy});
  }
  glColor3f(1, 0.25f, 0.25f);
  draw_floats(GL_LINE_STRIP, draw_scratch);
  multi_curve* c = get_curve(picked_hit.is_valid() ? picked_hit.item : 0);
  if (c && c->shapeform) {
    float sx, sy, tx, ty;
    obj2win(w.shape_x[upto], w.sample_y[upto], sx, sy);
    obj2win(w.trace_x[upto], w.sample_y[upto], tx, ty);
    glPointSize(6);
    glBegin(GL_POINTS);
    glVertex2f(sx, sy);
    glEnd();
    glBegin(GL_LINES);
    glVertex2f(sx, sy);
    glVertex2f(tx, ty);
    glEnd();
    glPointSize(1);
  }
  w.advance();
}

void curve_editor::add_vertex_labels() {
  for (const curve_item& it : items) {
    if (!it.curve) continue;
    for (int j = 0; j < it.curve->num_vertices(); ++j) {
      editor_label l;
      l.text = std::to_string(j);
      l.x = it.curve->vertices[j].x;
      l.y = it.curve->vertices[j].y;
      l.r = 1;
      l.g = l.b = 0.25f;
      l.tmp = 1;
      l.type = editor_label::no_guide;
      labels.push_back(l);
    }
  }
  place_editor_labels(labels, *this);
}

void curve_editor::draw_sustain() {
  glLineWidth(2);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0xFF00);
  glColor3f(0, 0.5f, 1);
  glBegin(GL_LINES);
  glVertex2f(sustain_x, win.top);
  glVertex2f(sustain_x, win.bottom);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
  glBegin(GL_TRIANGLES);
  glVertex2f(sustain_box.left, sustain_box.top);
  glVertex2f(sustain_box.midx, sustain_box.bottom);
  glVertex2f(sustain_box.right, sustain_box.top);
  glEnd();
  glLineWidth(1);
}

void curve_editor::draw_stroke() {
  glColor3f(1, 1, 0.7f);
  draw_to_mouse(stroke_win, draw_scratch);
}

// draw_picker_hit: the candidate the curve picker shows, in green.
void curve_editor::draw_picker_hit() {
  int i = curve_hit_chooser->shown_hit();
  if (i < 0 || i >= static_cast<int>(hits.size())) return;
  const curve_hit& h = hits[i];
  multi_curve* c = get_curve(h.item);
  if (!c || h.id < 0 || h.id >= c->num_vertices()) return;
  float vx = 0, vy = 0, tx = 0, ty = 0;
  c->get_vertex(h.id, vx, vy);
  obj2win(vx, vy, vx, vy);
  draw_scratch.clear();
  diamond(draw_scratch, vx, vy, win.handle_radius);
  if (h.what == curve_hit::left_tangent || h.what == curve_hit::right_tangent) {
    if (h.what == curve_hit::left_tangent) c->get_left_tangent(h.id, tx, ty);
    else c->get_right_tangent(h.id, tx, ty);
    obj2win(tx, ty, tx, ty);
    draw_scratch.insert(draw_scratch.end(), {vx, vy, tx, ty});
    diamond(draw_scratch, tx, ty, win.handle_radius);
  }
  glLineWidth(3);
  glColor3f(0, 1, 0);
  draw_floats(GL_LINES, draw_scratch);
  glLineWidth(1);
}

/*
 * draw: one frame: the instrument beneath (overlay), the grid, the labels, the curves, the
 * modulators' read positions, the vertex numbers, the sampled waveform, the sustain marker, the
 * read-out and prompt, the plug-in's preview, a stroke being drawn, and the candidate of an open
 * curve picker.
 */
void curve_editor::draw() {
  if (overlay && editors_host) editors_host->draw_current_instrument();
  push_window_projection();
  basic_editor::draw();
  draw_labels(labels, shapeform);
  remove_temporary_labels(labels);
  draw_items();
  if (!patterns.empty()) draw_patterns();
  if (label_vertex) add_vertex_labels();
  if (samples_enabled && num_items()) draw_samples();
  if (sustain_editing) draw_sustain();
  draw_cursor();
  if (plugin_preview && editors_host) editors_host->draw_plugin_preview(*this);
  if (drawing) draw_stroke();
  if (curve_hit_chooser && curve_hit_chooser->is_open()) draw_picker_hit();
  pop_window_projection();
}
