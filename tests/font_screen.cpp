// A test screen for the end-to-end font test, never part of the shipped program: opens an OpenGL
// window, draws lines of text in the screen font, a button and a checkbutton, and feeds the
// button the window's mouse. Prints the box of every drawing ("box NAME LEFT BOTTOM RIGHT TOP",
// window pixels, y up), then "ready", then "clicked" for each click of the button. Runs until
// the window is closed or 60 s have passed. Reads user/qor.fnt in its working folder.
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <cstdio>
#include <string>
#include "base/clocks.h"
#include "base/input.h"
#include "base/log.h"
#include "base/paths.h"
#include "widgets/button.h"
#include "widgets/font.h"

namespace {
const int width = 640, height = 480;

struct click_printer : click_listener {
  void clicked(button&) override {
    std::printf("clicked\n");
    std::fflush(stdout);
  }
};

void print_box(const char* name, int x, int y, const std::string& text) {
  std::printf("box %s %d %d %d %d\n", name, x, y, x + get_text_width(text), y + get_text_height(text));
}
}  // namespace

int main(int, char**) {
  open_log("font_screen_log.txt");
  user_data_dir = "user/";
  ui_clk = new ui_clock;
  screen_font = new font("qor.fnt");

  if (SDL_Init(SDL_INIT_VIDEO) < 0 || SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) < 0 ||
      !SDL_SetVideoMode(width, height, 24, SDL_OPENGL)) {
    std::fprintf(stderr, "font_screen: no OpenGL window: %s\n", SDL_GetError());
    return 1;
  }
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  const std::string lines[] = {
      "The quick brown fox jumps over the lazy dog.",
      "PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS 0123456789",
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ gjpqy",
  };
  const int line_y[] = {400, 360, 320};
  for (int i = 0; i < 3; ++i) print_box(("line" + std::to_string(i)).c_str(), 20, line_y[i], lines[i]);

  click_printer printer;
  button b;
  b.set_pos(20, 200);
  b.set_text("Click me");
  b.listener = &printer;
  checkbutton cb;
  cb.set_pos(200, 200);
  cb.set_text("Voice");
  cb.turn_on(0);
  std::printf("box button %d %d %d %d\n", b.extents.left, b.extents.bottom, b.extents.right, b.extents.top);
  std::printf("box checkbutton %d %d %d %d\n", cb.extents.left, cb.extents.bottom, cb.extents.right,
              cb.extents.top);
  std::printf("ready\n");
  std::fflush(stdout);

  Uint32 start = SDL_GetTicks();
  bool quit = false;
  while (!quit && SDL_GetTicks() - start < 60000) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    key_state = SDL_GetKeyState(NULL);
    int x = 0, y = 0;
    left_button = SDL_GetMouseState(&x, &y) & 1;
    mouse_x = x;
    mouse_y = height - 1 - y;
    if (capture_widget && capture_widget != &b) capture_widget = nullptr;
    b.handle_input();

    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    for (int i = 0; i < 3; ++i) draw_string(lines[i], 20, line_y[i]);
    b.draw();
    cb.draw();
    SDL_GL_SwapBuffers();
    SDL_Delay(20);
  }
  key_state = nullptr;
  SDL_Quit();
  delete screen_font;
  delete ui_clk;
  close_log();
  return 0;
}
