// The window of the end-to-end tests' own test screens: an OpenGL double buffer of the size asked,
// drawn in window pixels with y up, as the program draws.
#pragma once
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <cstdio>

// open_test_window: false, with a line on stderr naming the program, when there is none to be had.
inline bool open_test_window(const char* program, int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO) < 0 || SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) < 0 ||
      !SDL_SetVideoMode(width, height, 24, SDL_OPENGL)) {
    std::fprintf(stderr, "%s: no OpenGL window: %s\n", program, SDL_GetError());
    return false;
  }
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return true;
}
