// The curve editor as a screen: entering it, its keys, its background tick (the replay of
// assigned mouse captures) and the drawing of one frame.
#include <GL/gl.h>
#include <SDL/SDL_keysym.h>
#include "editors/curve_editor.h"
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
    editors_host->turn_on_ui();
  }
}

void curve_editor::toggle(int& flag, const char* on, const char* off) {
  flag = !flag;
  console_print(flag ? on : off, console_sink::yellow);
}

/*
 * handle_keys: after the editor base and the left button, the first key of this list that
 * fires (v lets the ones after it look too): v delete vertex (Ctrl+v paste), z undo (Shift+z
 * redo), m mirror tangents, . draw curves only, c carry tangents (Ctrl+c copy), F8 and F9
 * assign and remove the mouse capture, o overlay, F1 help.
 */
void curve_editor::handle_keys() {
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
  } else if (key_pressed(SDLK_m)) {
    toggle(mirror_tangents, "tangents are mirrored", "tangents are not mirrored");
    if (editors_host) editors_host->show_mirror_tangents(mirror_tangents);
  } else if (key_typed(SDLK_PERIOD)) {
    draw_curve_only = !draw_curve_only;
  } else if (key_pressed(SDLK_c)) {
    if (ctrl_down()) {
      if (num_items() == 1) start_copy();
      else if (hittest().is_valid()) copy_curve(picked_hit.item, 1);
      else if (hits.size() > 1) start_copy();
    } else {
      toggle(carry_tangents, "vertices carry their tangents", "vertices desert their tangents");
      if (editors_host) editors_host->show_carry_tangents(carry_tangents);
    }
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
}

// diamond: the closed outline around (x, y) of half-size d, as four GL_LINES.
static void diamond(std::vector<float>& v, float x, float y, float d) {
  const float p[] = {x - d, y, x, y + d, x + d, y, x, y - d};
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    v.insert(v.end(), {p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1]});
  }
}

static void draw_floats(GLenum mode, const std::vector<float>& v) {
  if (v.empty()) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, v.data());
  glDrawArrays(mode, 0, static_cast<GLsizei>(v.size() / 2));
}

/*
 * draw_items: each curve's tangents (in its half colour: a line to each handle and a diamond
 * there), a diamond at each vertex and the profile through every sampled point (in its colour);
 * only the profile with draw_curve_only. With several items the picked one is drawn wider.
 */
void curve_editor::draw_items() {
  const float d = win.handle_radius;
  for (int i = 0; i < num_items(); ++i) {
    multi_curve* c = items[i].curve;
    if (!c) continue;
    glLineWidth(num_items() > 1 && picked_hit.item == i ? 2 : 1);
    int n = c->num_vertices();
    if (!draw_curve_only) {
      draw_scratch.clear();
      for (int j = 0; j < n; ++j) {
        float vx, vy, lx = 0, ly = 0, rx = 0, ry = 0;
        obj2win(c->vertices[j].x, c->vertices[j].y, vx, vy);
        if (j < static_cast<int>(c->left_tangents.size()))
          obj2win(c->left_tangents[j].x, c->left_tangents[j].y, lx, ly);
        if (j < static_cast<int>(c->right_tangents.size()))
          obj2win(c->right_tangents[j].x, c->right_tangents[j].y, rx, ry);
        draw_scratch.insert(draw_scratch.end(), {vx, vy, lx, ly, vx, vy, rx, ry});
        diamond(draw_scratch, lx, ly, d);
        diamond(draw_scratch, rx, ry, d);
      }
      glColor3f(c->hr, c->hg, c->hb);
      draw_floats(GL_LINES, draw_scratch);
      draw_scratch.clear();
      for (int j = 0; j < n; ++j) {
        float vx, vy;
        obj2win(c->vertices[j].x, c->vertices[j].y, vx, vy);
        diamond(draw_scratch, vx, vy, d);
      }
      glColor3f(c->r, c->g, c->b);
      draw_floats(GL_LINES, draw_scratch);
    }
    c->get_all_points(profile_scratch);
    draw_scratch.clear();
    for (const curve_point& p : profile_scratch) {
      float wx, wy;
      obj2win(p.x, p.y, wx, wy);
      draw_scratch.push_back(wx);
      draw_scratch.push_back(wy);
    }
    glColor3f(c->r, c->g, c->b);
    draw_floats(GL_LINE_STRIP, draw_scratch);
  }
  glLineWidth(1);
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
  draw_scratch.clear();
  for (const xy& p : stroke_win) draw_scratch.insert(draw_scratch.end(), {p.x, p.y});
  float x, y;
  snapped_mouse(x, y);
  draw_scratch.insert(draw_scratch.end(), {x, y});
  glColor3f(1, 1, 0.7f);
  draw_floats(GL_LINE_STRIP, draw_scratch);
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
 * vertex numbers, the sustain marker, the read-out and prompt, a stroke being drawn, and the
 * candidate of an open curve picker.
 */
void curve_editor::draw() {
  if (overlay && editors_host) editors_host->draw_current_instrument();
  push_window_projection();
  basic_editor::draw();
  draw_labels(labels, shapeform);
  remove_temporary_labels(labels);
  draw_items();
  if (label_vertex) add_vertex_labels();
  if (sustain_editing) draw_sustain();
  draw_cursor();
  if (drawing) draw_stroke();
  if (curve_hit_chooser && curve_hit_chooser->is_open()) draw_picker_hit();
  pop_window_projection();
}
