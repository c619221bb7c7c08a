// The toolkit's drawing batch: the queues of coloured vertices, their drawing, and the offscreen
// image that keeps an unchanged batch's picture.
#define GL_GLEXT_PROTOTYPES 1
#include "widgets/draw_batch.h"
#include <GL/gl.h>
#include <GL/glext.h>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

batch_queue queued;
int batching = 0;

// The stipple the toolkit uses (its separator's, pattern 0x1111): one pixel in every four.
const int stipple_step = 4;

struct colour_now {
  float c[4];
  colour_now() {
    glGetFloatv(GL_CURRENT_COLOR, c);
    if (!glIsEnabled(GL_BLEND)) c[3] = 1;
  }
  batch_vertex at(float x, float y) const { return {x, y, c[0], c[1], c[2], c[3]}; }
};

// add_vertex: a corner of the lines; its index.
unsigned add_vertex(const batch_vertex& v) {
  queued.line_vertices.push_back(v);
  return (unsigned)(queued.line_vertices.size() - 1);
}

void segment(const batch_vertex& a, const batch_vertex& b, bool stippled) {
  if (!stippled) {
    unsigned i = add_vertex(a);
    queued.line_ends.push_back(i);
    queued.line_ends.push_back(add_vertex(b));
    return;
  }
  float dx = b.x - a.x, dy = b.y - a.y;
  float length = std::fabs(dx) > std::fabs(dy) ? std::fabs(dx) : std::fabs(dy);
  for (float t = 0; t <= length; t += stipple_step) {
    float f = length > 0 ? t / length : 0;
    batch_vertex d = a;
    d.x = a.x + f * dx;
    d.y = a.y + f * dy;
    queued.dots.push_back(d);
  }
}

template <class T>
void queue(unsigned int mode, const T* xy, int n, GLenum type) {
  colour_now c;
  bool stippled = glIsEnabled(GL_LINE_STIPPLE);
  auto v = [&](int i) { return c.at((float)xy[2 * i], (float)xy[2 * i + 1]); };
  std::vector<batch_vertex>& fills = queued.fills;
  switch (mode) {
    case GL_POINTS:
      for (int i = 0; i < n; ++i) queued.dots.push_back(v(i));
      break;
    case GL_LINES:
      for (int i = 0; i + 1 < n; i += 2) segment(v(i), v(i + 1), stippled);
      break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      if (stippled || n < 2) {
        for (int i = 0; i + 1 < n; ++i) segment(v(i), v(i + 1), stippled);
        if (mode == GL_LINE_LOOP && n > 2) segment(v(n - 1), v(0), stippled);
        break;
      }
      {
        unsigned first = add_vertex(v(0));
        for (int i = 1; i < n; ++i) {
          queued.line_ends.push_back(first + i - 1);
          queued.line_ends.push_back(add_vertex(v(i)));
        }
        if (mode == GL_LINE_LOOP && n > 2) queued.line_ends.insert(queued.line_ends.end(), {first + n - 1, first});
      }
      break;
    case GL_TRIANGLES:
      for (int i = 0; i + 2 < n; i += 3) fills.insert(fills.end(), {v(i), v(i + 1), v(i + 2), v(i + 2)});
      break;
    case GL_QUADS:
      for (int i = 0; i + 3 < n; i += 4) fills.insert(fills.end(), {v(i), v(i + 1), v(i + 2), v(i + 3)});
      break;
    default:  // no control draws otherwise; drawn as it comes
      glEnableClientState(GL_VERTEX_ARRAY);
      glVertexPointer(2, type, 0, xy);
      glDrawArrays(mode, 0, n);
      break;
  }
}

void arrays(const std::vector<batch_vertex>& v) {
  glVertexPointer(2, GL_FLOAT, sizeof(batch_vertex), &v[0].x);
  glColorPointer(4, GL_FLOAT, sizeof(batch_vertex), &v[0].r);
}

/*
 * draw_queue: the fills blended (alpha by the given factors: premultiplied into an image that
 * is blended later), then the lines, then the points, each in one call with a colour per vertex.
 * Side effects: the current colour, the client arrays and blending are as they were.
 */
void draw_queue(const batch_queue& q, bool into_image) {
  float saved[4];
  glGetFloatv(GL_CURRENT_COLOR, saved);
  GLboolean blending = glIsEnabled(GL_BLEND);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (!q.fills.empty()) {
    glEnable(GL_BLEND);
    if (into_image) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    arrays(q.fills);
    glDrawArrays(GL_QUADS, 0, (GLsizei)q.fills.size());
  }
  if (!blending) glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!q.line_ends.empty()) {
    arrays(q.line_vertices);
    glDrawElements(GL_LINES, (GLsizei)q.line_ends.size(), GL_UNSIGNED_INT, q.line_ends.data());
  }
  if (!q.dots.empty()) {
    arrays(q.dots);
    glDrawArrays(GL_POINTS, 0, (GLsizei)q.dots.size());
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glColor4fv(saved);
}

template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

/*
 * make_image: the cache's offscreen image, at least width by height. Result: false when the
 * driver has none to give (the cache is then marked unusable).
 */
bool make_image(draw_cache& c, int width, int height) {
  if (c.unusable) return false;
  if (c.framebuffer == 0) {
    while (glGetError() != GL_NO_ERROR) {
    }  // an earlier call's error is not this one's
    glGenFramebuffers(1, &c.framebuffer);
    glGenTextures(1, &c.texture);
    if (glGetError() != GL_NO_ERROR || !c.framebuffer || !c.texture) {
      c.unusable = 1;
      return false;
    }
  }
  if (width > c.image_width || height > c.image_height) {
    c.image_width = width > c.image_width ? width : c.image_width;
    c.image_height = height > c.image_height ? height : c.image_height;
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c.image_width, c.image_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c.texture, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      c.unusable = 1;
      return false;
    }
  }
  return true;
}

/*
 * render_image: the queue drawn into the cache's image, which stands for the window pixels of
 * the cache's box: the projection in force is kept and only shifted and scaled onto the image, so
 * every vertex lands on the image's pixel it would have on the window's.
 */
void render_image(draw_cache& c, const batch_queue& q) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  float clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  float W = (float)viewport[2], H = (float)viewport[3];
  float sx = W / c.image_width, sy = H / c.image_height;
  float tx = (W + 2 * (viewport[0] - c.left)) / c.image_width - 1;
  float ty = (H + 2 * (viewport[1] - c.bottom)) / c.image_height - 1;
  GLint mode;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
  glViewport(0, 0, c.image_width, c.image_height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(tx, ty, 0);
  glScalef(sx, sy, 1);
  glMultMatrixf(projection);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  draw_queue(q, true);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(mode);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

// draw_image: the image over the window pixels of its box, its colours premultiplied.
void draw_image(const draw_cache& c) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  float u = (float)c.width / c.image_width, v = (float)c.height / c.image_height;
  float x0 = (float)(c.left - viewport[0]), y0 = (float)(c.bottom - viewport[1]);
  float x1 = x0 + c.width, y1 = y0 + c.height;
  GLfloat corners[] = {x0, y0, x1, y0, x1, y1, x0, y1};
  GLfloat texels[] = {0, 0, u, 0, u, v, 0, v};
  GLboolean blending = glIsEnabled(GL_BLEND);
  GLint mode;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, c.texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, corners);
  glTexCoordPointer(2, GL_FLOAT, 0, texels);
  glDrawArrays(GL_QUADS, 0, 4);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!blending) glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(mode);
}

}  // namespace

bool batch_queue::operator==(const batch_queue& o) const {
  return same(fills, o.fills) && same(line_vertices, o.line_vertices) && same(dots, o.dots) &&
         same(line_ends, o.line_ends);
}

void batch_queue::clear() {
  fills.clear();
  line_vertices.clear();
  dots.clear();
  line_ends.clear();
}

void begin_draw_batch() { batching = 1; }

int draw_batch_open() { return batching; }

void end_draw_batch() {
  batching = 0;
  draw_queue(queued, false);
  queued.clear();
}

/*
 * end_draw_batch (cached): the image is drawn afresh when the queue or the box changed, or it has
 * none yet; then the image is drawn. Without offscreen images the queue is drawn directly.
 * Side effects: the cache (its copy of the queue, its image), the GL state as it was.
 */
void end_draw_batch(draw_cache& c, int left, int bottom, int width, int height) {
  batching = 0;
  if (width <= 0 || height <= 0 || !make_image(c, width, height)) {
    draw_queue(queued, false);
    queued.clear();
    return;
  }
  if (!c.valid || c.left != left || c.bottom != bottom || c.width != width || c.height != height ||
      !(queued == c.shown)) {
    c.left = left;
    c.bottom = bottom;
    c.width = width;
    c.height = height;
    render_image(c, queued);
    std::swap(c.shown, queued);  // the copies' storage stays with the two, grown once
    c.valid = 1;
    ++c.redraws;
  }
  draw_image(c);
  queued.clear();
}

void batch_points(unsigned int mode, const int* xy, int n) { queue(mode, xy, n, GL_INT); }
void batch_points(unsigned int mode, const float* xy, int n) { queue(mode, xy, n, GL_FLOAT); }

void batch_strips(const int* xyz, const int* first, const int* count, int strips) {
  colour_now c;
  for (int s = 0; s < strips; ++s) {
    const int* p = xyz + 3 * first[s];
    if (count[s] < 2) continue;
    unsigned start = add_vertex(c.at((float)p[0], (float)p[1]));
    for (int i = 1; i < count[s]; ++i) {
      p += 3;
      queued.line_ends.push_back(start + i - 1);
      queued.line_ends.push_back(add_vertex(c.at((float)p[0], (float)p[1])));
    }
  }
}
