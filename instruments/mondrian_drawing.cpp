// Mondrian's drawing, in object coordinates under an orthographic projection of its view: the
// sounding notes as polygons that shrink with their envelopes, the note markers and their labels
// around the root box, the crosshair, the boxes with their fills and their edges broken at the
// slits, the balls with their trails and direction strokes, and the rubber band while it is
// open. It reads only what the main thread owns: the world, and the notes' record copied at the
// input tick (update_widgets). Every array is grown when needed and reused; the edges of a box go
// through one batch drawn with one call, or more when a box has more slits than the batch holds.
// Also the view's operations.
#include <GL/gl.h>
#include <cmath>
#include "base/console_sink.h"
#include "instruments/mondrian.h"

static void draw_gl_lines(const float* xy, int vertices, void*) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, xy);
  glDrawArrays(GL_LINES, 0, vertices);
  glDisableClientState(GL_VERTEX_ARRAY);
}

line_batch::line_batch() : out(draw_gl_lines) {}

void line_batch::add_segment(float x1, float y1, float x2, float y2) {
  if (used + 4 > capacity) flush();  // a segment never straddles two draws
  float* p = xy + used;
  p[0] = x1;
  p[1] = y1;
  p[2] = x2;
  p[3] = y2;
  used += 4;
}

void line_batch::flush() {
  if (used && out) out(xy, used / 2, context);
  used = 0;
}

/*
 * change_note_polygon_points: the tables of the unit circle from the top, each angle the one
 * before plus a step, accumulated in single precision as it always was.
 * Side effects: the console line "Note polygon points = N".
 */
int mondrian::change_note_polygon_points(int delta) {
  long long p = static_cast<long long>(poly.points) + delta;
  int result = 1;
  if (p < 2) {
    p = 2;
    result = 0;
  } else if (p > max_polygon_points) {
    p = max_polygon_points;
    result = 0;
  }
  poly.points = static_cast<int>(p);
  poly.cos_table.resize(poly.points);
  poly.sin_table.resize(poly.points);
  poly.vertices.resize(2 * poly.points);
  const float two_pi = 6.283192f;
  const float step = two_pi / static_cast<float>(poly.points);
  float a = two_pi * 0.25f;
  for (int i = 0; i < poly.points; ++i, a += step) {
    poly.cos_table[i] = std::cos(a);
    poly.sin_table[i] = std::sin(a);
  }
  console_print("Note polygon points = " + std::to_string(poly.points), console_sink::current);
  return result;
}

// update_view: the markers' labels are placed by calc_note_markers, on the new view
void mondrian::update_view() {
  win.calc();
  calc_note_markers();
}

// move_view: the markers lie in object space, so a pan or zoom only places their labels again
void mondrian::move_view() {
  win.calc();
  place_labels();
}

void mondrian::pan_x(int n) {
  win.panx(n);
  move_view();
}

void mondrian::pan_y(int n) {
  win.pany(n);
  move_view();
}

void mondrian::zoom(int n) {
  win.zoom(n);
  move_view();
}

void mondrian::draw() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(win.left, win.right, win.bottom, win.top, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (draw_notes) draw_note_polygons();
  if (label_notes) {
    draw_labels(labels, 0);
    glColor3f(0.9f, 0.9f, 1);
    if (num_marker_vertices) draw_gl_lines(markers.data(), num_marker_vertices, nullptr);
  }
  if (root && root->extents.inside(cursor_x(), cursor_y())) {
    const ::box<float>& e = root->extents;
    const float cx = cursor_x(), cy = cursor_y();
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_LINES);
    glVertex2f(e.left, cy);
    glVertex2f(e.right, cy);
    glVertex2f(cx, e.bottom);
    glVertex2f(cx, e.top);
    glEnd();
    if (slitting) {
      const float h = half_slit_size;
      glColor3f(1, 1, 0);
      glLineWidth(2);
      glBegin(GL_LINE_LOOP);
      glVertex2f(cx - h, cy - h);
      glVertex2f(cx + h, cy - h);
      glVertex2f(cx + h, cy + h);
      glVertex2f(cx - h, cy + h);
      glEnd();
      glLineWidth(1);
    }
  }
  if (draw_boxes)
    for (rect* b : leaves) draw_box(b);
  if (draw_balls) draw_ball_points();
  if (selector.selecting) {
    const ::box<int>& s = selector.box;
    glColor3f(0, 1, 0);
    glBegin(GL_LINE_LOOP);
    glVertex2f(static_cast<float>(s.left), static_cast<float>(s.bottom));
    glVertex2f(static_cast<float>(s.right), static_cast<float>(s.bottom));
    glVertex2f(static_cast<float>(s.right), static_cast<float>(s.top));
    glVertex2f(static_cast<float>(s.left), static_cast<float>(s.top));
    glEnd();
  }
}

void mondrian::draw_box(rect* box) {
  const ::box<float>& e = box->extents;
  if (fill_boxes) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(box->r, box->g, box->b, 0.5f);
    glRectf(e.left, e.bottom, e.right, e.top);
    glDisable(GL_BLEND);
  }
  glColor3f(1, 1, 1);
  if (box->num_slits() == 0) {
    edges.add_segment(e.left, e.bottom, e.right, e.bottom);
    edges.add_segment(e.right, e.bottom, e.right, e.top);
    edges.add_segment(e.right, e.top, e.left, e.top);
    edges.add_segment(e.left, e.top, e.left, e.bottom);
  } else {
    for (int edge = EDGE_BOTTOM; edge <= EDGE_LEFT; ++edge) {
      const int horizontal = edge == EDGE_BOTTOM || edge == EDGE_TOP;
      const float start = box->edge_start(edge), end = box->edge_end(edge), at = box->edge_at(edge);
      if (box->slits[edge].empty()) {
        if (horizontal) edges.add_segment(start, at, end, at);
        else edges.add_segment(at, start, at, end);
      } else {
        draw_edge_with_slits(start, end, at, horizontal, box->slits[edge]);
      }
    }
  }
  edges.flush();
}

void mondrian::draw_edge_with_slits(float start, float end, float at, int horizontal,
                                    const std::vector<slit*>& slits) {
  float from = start;
  auto segment = [&](float a, float b) {
    if (horizontal) edges.add_segment(a, at, b, at);
    else edges.add_segment(at, a, at, b);
  };
  for (const slit* s : slits) {
    segment(from, s->lo);
    from = s->hi;
  }
  segment(from, end);
}

/*
 * draw_ball_points: the trails one by one, then every ball's direction stroke in one call and
 * every point with its colour in another. The arrays grow to the balls (and a launched one).
 */
void mondrian::draw_ball_points() {
  const size_t n = balls.size() + (new_ball ? 1 : 0);
  if (n == 0) return;
  if (ball_points.size() < 2 * n) ball_points.resize(2 * n);
  if (ball_colours.size() < 3 * n) ball_colours.resize(3 * n);
  if (ball_strokes.size() < 4 * n) ball_strokes.resize(4 * n);
  size_t i = 0;
  for (const ball* b : balls) {
    float r = b->r, g = b->g, bl = b->b;
    if (b->selected) {
      r = 0;
      g = 1;
      bl = 0;
    }
    glColor3f(r, g, bl);
    b->trail.draw();
    float* p = &ball_points[2 * i];
    p[0] = b->x;
    p[1] = b->y;
    float* c = &ball_colours[3 * i];
    c[0] = r;
    c[1] = g;
    c[2] = bl;
    float* s = &ball_strokes[4 * i];
    s[0] = b->x + 25 * b->dx;
    s[1] = b->y + 25 * b->dy;
    s[2] = b->x;
    s[3] = b->y;
    ++i;
  }
  if (new_ball) {
    ball_points[2 * i] = new_ball->x;
    ball_points[2 * i + 1] = new_ball->y;
    ball_colours[3 * i] = new_ball->r;
    ball_colours[3 * i + 1] = new_ball->g;
    ball_colours[3 * i + 2] = new_ball->b;
  }
  glColor3f(1, 1, 1);
  draw_gl_lines(ball_strokes.data(), static_cast<int>(2 * balls.size()), nullptr);
  glPointSize(6);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, ball_points.data());
  glColorPointer(3, GL_FLOAT, 0, ball_colours.data());
  glDrawArrays(GL_POINTS, 0, static_cast<int>(n));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPointSize(1);
}

void mondrian::draw_note_polygons() {
  if (shown_notes.empty() || poly.points < 2) return;
  if (shown_clip) glColor3f(1, 0.1f, 0.1f);
  else glColor3f(0.9f, 0.9f, 1);
  float* v = poly.vertices.data();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, v);
  for (const note_shape& s : shown_notes) {
    const float cx = static_cast<float>(s.x), cy = static_cast<float>(s.y), r = s.radius;
    for (int i = 0; i < poly.points; ++i) {
      v[2 * i] = cx + r * poly.cos_table[i];
      v[2 * i + 1] = cy + r * poly.sin_table[i];
    }
    glDrawArrays(GL_LINE_LOOP, 0, poly.points);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}
