// A test screen for the end-to-end FFT display test, never part of the shipped program: opens an
// OpenGL window and shows the FFT display (its factory layout and bars, read from user/ in the
// working folder) analysing the curve file named on the command line, as it shows a waveform
// over a curve editor. Prints "bars LEFT BOTTOM ELEMENT_WIDTH HEIGHT COUNT" (window pixels, y
// up), then "ready". Runs until the window is closed or 60 s have passed.
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <cstdio>
#include <string>
#include "base/clocks.h"
#include "base/log.h"
#include "base/paths.h"
#include "editors/fft.h"
#include "sound/solver.h"
#include "widgets/font.h"
#include "test_window.h"

int main(int argc, char** argv) {
  const int width = 640, height = 480;
  if (argc < 2) {
    std::fprintf(stderr, "usage: fft_screen CURVE_FILE\n");
    return 2;
  }
  open_log("fft_screen_log.txt");
  user_data_dir = "user/";
  ui_clk = new ui_clock;
  atmin below;
  tomin beyond;
  xh_atmin = &below;
  xh_tomin = &beyond;
  screen_font = new font("qor.fnt");
  if (!open_test_window("fft_screen", width, height)) return 1;

  multi_curve wave(argv[1]);
  fft* display = new fft;
  display->setup();
  display->go(wave);
  const levels& b = display->bars;
  std::printf("bars %d %d %d %d %d\nready\n", b.extents.left, b.extents.bottom, b.element_width,
              b.bar_height, b.num_levels);
  std::fflush(stdout);

  Uint32 start = SDL_GetTicks();
  for (bool quit = false; !quit && SDL_GetTicks() - start < 60000;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    display->draw();
    SDL_GL_SwapBuffers();
    SDL_Delay(20);
  }
  SDL_Quit();
  delete display;
  delete screen_font;
  delete ui_clk;
  close_log();
  return 0;
}
