// The window: its caption, its video mode and the layout after every size change.
#pragma once
#include "base/input.h"

// make_caption: caption_text = "| Tirrel " + version + " " + location, which the audio output's
// start line names too. set_caption also gives it to the window's title and icon title.
void make_caption();
void set_caption();

// The window's pointer, installed as the input state's pointer_device.
extern pointer_device& sdl_pointer;

// set_video_mode: an OpenGL window (centred, resizable) or full-screen mode at 24 bits per pixel.
// A failure is fatal: "!!! couldnt set video mode: W H 24", exit status 1.
void set_video_mode(int width, int height, int full_screen);

// resize_window: sets the mode and lays everything out for the new size.
void resize_window(int width, int height, int old_width, int old_height, int full_screen);
