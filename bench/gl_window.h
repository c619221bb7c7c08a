// The benchmarks' OpenGL window: a small SDL one on $DISPLAY (Xvfb with llvmpipe is fine),
// opened once by the first drawing benchmark that asks; without a display the drawing
// benchmarks skip.
#pragma once
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <cstdlib>

// open_gl_window: 1 once a width by height window with a pixel projection is open.
inline bool open_gl_window(int width, int height) {
  static int state = 0;  // 0 not tried, 1 open, -1 unavailable
  if (state) return state > 0;
  state = -1;
  if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) < 0) return false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  if (!SDL_SetVideoMode(width, height, 24, SDL_OPENGL)) return false;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  state = 1;
  return true;
}
