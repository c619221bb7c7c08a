// The drawing benchmarks' OpenGL window: an SDL one on $DISPLAY (Xvfb with llvmpipe is fine, as
// the tests run it), opened once per program, with vertex arrays on and the projection in window
// pixels. Without a display the benchmark reports that it cannot time drawing.
#pragma once
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <cstdlib>

// open_gl_window: 1 when the window of w by h is open (the first call opens it).
inline bool open_gl_window(int w, int h) {
  static int state = 0;  // 0 not tried, 1 open, -1 unavailable
  if (state) return state > 0;
  state = -1;
  if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) < 0) return false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  if (!SDL_SetVideoMode(w, h, 24, SDL_OPENGL)) return false;
  glEnableClientState(GL_VERTEX_ARRAY);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  state = 1;
  return true;
}
