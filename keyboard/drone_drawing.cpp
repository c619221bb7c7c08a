// The drones' drawing, gathered into an opaque and a translucent layer of coloured vertices.
#include "keyboard/drone_drawing.h"
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "keyboard/drone_set.h"
#include "keyboard/tir_info.h"

void make_arrow(int* v, int x, int y, int dx, int dy, int px, int py, float f, float w) {
  int tx = x + dx, ty = y + dy;
  float hx = x + f * dx, hy = y + f * dy;
  int out[12] = {tx, ty, x, y,
                 static_cast<int>(hx + w * px), static_cast<int>(hy + w * py), tx, ty,
                 static_cast<int>(hx - w * px), static_cast<int>(hy - w * py), tx, ty};
  std::copy(out, out + 12, v);
}

void drone_drawing::batch::draw(unsigned mode) const {
  if (xy.empty()) return;
  glVertexPointer(2, GL_FLOAT, 0, xy.data());
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, rgba.data());
  glDrawArrays(mode, 0, size());
}

void drone_drawing::layer::clear() {
  for (batch* b : {&trails, &fills, &outlines, &lines}) {
    b->xy.clear();
    b->rgba.clear();
  }
}

// Every part in one call: a draw call per trail (a line strip each) costs a software renderer
// more than the lines themselves.
void drone_drawing::layer::draw() const {
  trails.draw(GL_LINES);
  fills.draw(GL_QUADS);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  outlines.draw(GL_QUADS);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  lines.draw(GL_LINES);
}

namespace {

// packed: a colour of four components from 0 to 1 as the batches keep it, a byte each
uint32_t packed(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
  const uint8_t bytes[4] = {static_cast<uint8_t>(byte(r)), static_cast<uint8_t>(byte(g)), static_cast<uint8_t>(byte(b)),
                            static_cast<uint8_t>(byte(a))};
  uint32_t c;
  std::memcpy(&c, bytes, 4);
  return c;
}

// line: a segment of the batch in one colour
template <class B>
void line(B& b, float x1, float y1, float x2, float y2, uint32_t c) {
  b.add(x1, y1, c);
  b.add(x2, y2, c);
}

// arrow: shaft = int(magnitude x scale) x the direction, each component rounded
template <class B>
void arrow(B& b, int x, int y, float magnitude, float ux, float uy, float scale, int& tip_x, int& tip_y,
           uint32_t c) {
  float length = static_cast<float>(static_cast<int>(magnitude * scale));
  int dx = static_cast<int>(std::lround(length * ux)), dy = static_cast<int>(std::lround(length * uy));
  int v[12];
  make_arrow(v, x, y, dx, dy, dy, -dx, 0.4f, 0.2f);
  tip_x = v[0];
  tip_y = v[1];
  for (int i = 0; i < 6; ++i) b.add(v[2 * i], v[2 * i + 1], c);
}

const uint32_t grey = packed(0.25f, 0.25f, 0.25f, 1), vel_colour = packed(0.5f, 1, 0.5f, 1),
               accel_colour = packed(1, 0.5f, 0.5f, 1);

}  // namespace

void drone_drawing::draw(const drone_set& drones) {
  gather(drones);
  submit();
}

void drone_set::snapshot(int first, int last) {
  shown.clear();
  const bool all = ranges.empty();
  for (auto& p : list) {
    drone& d = *p;
    if (!all && (d.range_index < first || d.range_index > last)) continue;
    shown.push_back({&d, d.x, d.y, d.fade_amount()});
  }
  gather_mesh_vertices(meshes, mesh_vertices);
}

void drone_set::draw() {
  draw_meshes(meshes, mesh_vertices);
  art.draw(*this);
}

// trail_stride: every how many points each trail keeps so that the shown drones' trails come to
// at most max_trail_vertices points
static int trail_stride(const std::vector<drone_set::drone_view>& shown) {
  long long points = 0;
  for (const drone_set::drone_view& v : shown) {
    int n = v.d->trail.size();
    if (n > 1) points += n;
  }
  return points > max_trail_vertices ? static_cast<int>((points + max_trail_vertices - 1) / max_trail_vertices) : 1;
}

/*
 * gather: trails as line strips in each drone's colour with its fade as alpha; handles filled,
 * then outlined in green when selected and white when not, an attractor with a cross through
 * its middle and a launcher with both diagonals; anchors down to the board's bottom; the arrows.
 */
void drone_drawing::gather(const drone_set& drones) {
  for (layer& l : layers) l.clear();
  const int stride = trail_stride(drones.shown);
  for (const drone_set::drone_view& view : drones.shown) {
    drone& d = *view.d;
    const int x = view.x, y = view.y;
    const float alpha = view.alpha;
    layer& l = layers[alpha < 1];
    const uint32_t colour = packed(d.r, d.g, d.b, alpha);
    const drone_trail& t = d.trail;
    if (t.size() > 1) {
      // a point within a pixel of the one before adds nothing to the picture but costs the
      // renderer a line; the newest is always drawn
      trail_point last = t.at(0);
      const int newest = t.size() - 1;
      for (int i = stride < newest ? stride : newest;; i = i + stride < newest ? i + stride : newest) {
        const trail_point& p = t.at(i);
        if (std::fabs(p.x - last.x) > 1 || std::fabs(p.y - last.y) > 1 || (i == newest && (p.x != last.x || p.y != last.y))) {
          line(l.trails, last.x, last.y, p.x, p.y, colour);
          last = p;
        }
        if (i == newest) break;
      }
    }
    // the handle as set_handle makes it, around where the drone stood
    const int s = d.handle_size;
    const box<int> h(x - s, y - s, x + s, y + s);
    const float c[8] = {float(h.left), float(h.bottom), float(h.right), float(h.bottom),
                        float(h.right), float(h.top),   float(h.left),  float(h.top)};
    for (int i = 0; i < 4; ++i) l.fills.add(c[2 * i], c[2 * i + 1], colour);
    const uint32_t edge = packed(d.selected ? 0.0f : 1.0f, 1, d.selected ? 0.0f : 1.0f, alpha);
    for (int i = 0; i < 4; ++i) l.outlines.add(c[2 * i], c[2 * i + 1], edge);
    if (!d.attractees.empty()) {
      line(l.lines, x, h.bottom, x, h.top, edge);
      line(l.lines, h.left, y, h.right, y, edge);
    }
    if (d.launcher) {
      line(l.lines, h.left, h.bottom, h.right, h.top, edge);
      line(l.lines, h.left, h.top, h.right, h.bottom, edge);
    }
    if (drones.info.anchor) line(l.lines, x, y, x, board_bottom, grey);
    if (drones.info.vel) arrow(l.lines, x, y, d.v, d.vx, d.vy, 5, d.vel_tip_x, d.vel_tip_y, vel_colour);
    if (drones.info.accel) arrow(l.lines, x, y, d.a, d.ax, d.ay, 50, d.accel_tip_x, d.accel_tip_y, accel_colour);
  }
}

void drone_drawing::submit() const {
  if (layers[0].fills.xy.empty() && layers[1].fills.xy.empty()) return;
  glEnableClientState(GL_COLOR_ARRAY);
  glShadeModel(GL_FLAT);  // every primitive is one colour: nothing to interpolate
  layers[0].draw();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  layers[1].draw();
  glDisable(GL_BLEND);
  glShadeModel(GL_SMOOTH);
  glDisableClientState(GL_COLOR_ARRAY);
}
