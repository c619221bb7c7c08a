// Caption, video mode and relayout of the window.
#include "frame/window.h"
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <cstdlib>
#include "base/input.h"
#include "base/log.h"
#include "editors/curve_editor.h"
#include "editors/curve_picker.h"
#include "frame/console.h"
#include "frame/frame_files.h"
#include "frame/globals.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/ui_list.h"
#include "plugins/plugin_set.h"
#include "sound/audio_output.h"
#include "widgets/viewport.h"

void make_caption() {
  caption_text = "| Tirrel " + version_text + " " + location_text;
  if (audio_out) audio_out->caption = caption_text;
}

void set_caption() {
  make_caption();
  SDL_WM_SetCaption(caption_text.c_str(), caption_text.c_str());
}

namespace {
struct sdl_pointer_device : pointer_device {
  void warp(int x, int top_y) override {
    if (SDL_GetVideoSurface()) SDL_WarpMouse((Uint16)x, (Uint16)top_y);
  }
  void where(int& x, int& top_y) override { SDL_GetMouseState(&x, &top_y); }
} the_pointer;
}  // namespace

pointer_device& sdl_pointer = the_pointer;

/*
 * set_video_mode: opens the OpenGL window (centred, resizable) or the full-screen mode, 24 bits.
 * Side effects: logs "+++ setup video mode W H 24 +++"; on failure logs "!!! couldnt set video
 * mode: W H 24" and ends the run with status 1, stopping the audio stream first.
 */
void set_video_mode(int width, int height, int full) {
  Uint32 flags = SDL_OPENGL;
  if (full) {
    flags |= SDL_FULLSCREEN;
  } else {
    setenv("SDL_VIDEO_CENTERED", "center", 1);
    flags |= SDL_RESIZABLE;
  }
  if (SDL_SetVideoMode(width, height, 24, flags) == NULL) {
    log_file << "!!! couldnt set video mode: " << width << " " << height << " " << 24 << std::endl;
    // a resize can fail while the stream runs: silence the device before anything is freed
    if (audio_out) audio_out->stop();
    exit_program(1);
  }
  log_file << "+++ setup video mode " << width << " " << height << " " << 24 << " +++" << std::endl;
}

/*
 * relayout: lays everything out for a new window size.
 * Side effects: the OpenGL viewport, the recorded window size, the console's extents; every
 * instrument lays itself out; the other screens lay themselves out here as they are built.
 */
static void relayout(int width, int height, int old_width, int old_height) {
  glViewport(0, 0, width, height);
  if (view) view->set_size(width, height);
  if (curve_picker) curve_picker->update();
  update_plugins();
  if (cons) cons->set_window(box<int>(0, 0, width - 1, height - 1));
  for_each_instrument([&](instrument* ins) { ins->resized(width, height, uis && uis->current == ins); });
  if (uis) uis->layout(width, height, old_width, old_height);
  if (uis && uis->current_curve_editor) uis->current_curve_editor->fix_aspect();
}

void resize_window(int width, int height, int old_width, int old_height, int full) {
  set_video_mode(width, height, full);
  relayout(width, height, old_width, old_height);
  glEnableClientState(GL_VERTEX_ARRAY);
}
