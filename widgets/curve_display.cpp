// The curve preview.
#include "widgets/curve_display.h"
#include <GL/gl.h>
#include "widgets/viewport.h"

// Draws a curve as a line strip, with bbox as the range of curve coordinates that fills the
// widget.
curve_display::curve_display(int width, int height) : widget(0, 0, width, height) { set_default_bbox(); }

void curve_display::set_default_bbox() { bbox = box<float>(-0.01f, -1.01f, 1.01f, 1.01f); }

void curve_display::calc_bbox() {
  box<float> b;
  // Without a curve or bounds the former bbox stays.
  if (!curve || !curve->bounds(b)) return;
  bbox = box<float>(b.left - 0.01f, b.bottom - 0.01f, b.right + 0.01f, b.top + 0.01f);
}

int curve_display::fetch_points() {
  if (!curve) return 0;
  int n = curve->num_points();
  // Two floats for each point; the buffer grows but does not shrink.
  if ((int)points.size() < 2 * n) points.resize(2 * n);
  return curve->copy_points(points.data(), n);
}

void curve_display::draw() {
  widget::draw();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(bbox.left, bbox.right, bbox.bottom, bbox.top, -1, 1);
  glViewport(posx, posy, extents.width, extents.height);
  if (int n = fetch_points()) draw_points(GL_LINE_STRIP, points.data(), n);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  // The viewport is not part of the matrix stack, so it is set back separately.
  if (view) glViewport(0, 0, view->width, view->height);
}
