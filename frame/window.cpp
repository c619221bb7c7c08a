// Caption, video mode and relayout of the window.
#include "frame/window.h"
#include <SDL/SDL.h>
#include "frame/globals.h"
#include "frame/log.h"

void make_caption() { caption_text = "| Tirrel " + version_text + " " + location_text; }

void set_caption() {
  make_caption();
  SDL_WM_SetCaption(caption_text.c_str(), caption_text.c_str());
}

void set_video_mode(int width, int height, int full_screen) {}

void resize_window(int width, int height, int old_width, int old_height, int full_screen) {}
