// The main loop. Each pass renders at most one audio buffer, writes at most one recorded buffer,
// draws at most one frame and handles at most one input tick. Audio is paced by the ring of
// buffers the device drains; drawing and input by the UI clock. When no step is due the loop
// sleeps briefly instead of spinning, so an idle window does not hold a core.
#include "frame/main_loop.h"
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include "base/clocks.h"
#include "base/input.h"
#include "frame/instruments.h"
#include "frame/midi_in.h"
#include "frame/run_state.h"
#include "frame/tcl_interp.h"
#include "frame/ui_list.h"
#include "keyboard/octave_shifts.h"
#include "sound/audio_output.h"
#include "sound/play.h"

double timenow = 0;

// The longest nap between passes: short beside any buffer's duration, so a freed buffer is
// rendered long before the device needs it.
static const double max_nap = 0.0005;

/*
 * audio_step: renders one buffer when the ring buffer at the write position is free: zeroes it,
 * evaluates the script procedure loop, lets the sound sources add into its halves, publishes it
 * to the device callback and copies the audio clock into timenow.
 * Result: 1 when a buffer was rendered. Side effects: timenow; whatever loop does.
 */
int audio_step() {
  float* left = audio_out ? audio_out->free_buffer() : nullptr;
  if (!left) return 0;
  float* right = left + audio_out->samples_per_channel;
  advance_octave_shifts((int)audio_out->samples_per_channel);
  std::memset(left, 0, audio_out->buffer_size);
  if (interp) interp->eval_kept(interp->loop_script);
  // the instruments add into left and right, in playing order
  for_each_instrument([=](instrument* ins) { ins->render(left, right); });
  // the voice's volume changed in the render: the interpreter fires what watches the variable
  if (interp) interp->update_var("volume");
  // the effects here: left and right delays at the delay fader's level, then the compressors
  // the oscilloscope takes the buffer here when shown, the recorder when recording
  audio_out->mark_ready();
  timenow = audio_clk->seconds();
  if (interp) interp->update_var("timenow");
  return 1;
}

static void draw_step() {
  if (uis) uis->draw();
  else glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapBuffers();
}

/*
 * input_step: one input tick. Result: 1 when the run state ends the loop.
 * Side effects: besides the input, what the renders left to show: the crossfades' progress.
 */
static int input_step() {
  poll_events();
  if (quit_state == LEAVE_NOW) return 1;
  if (quit_state == QUITTING && quitting_step()) return 1;
  report_curve_mixing(ui_clk->now());
  if (uis) {
    uis->bg();
    uis->handle_input();
  }
  if (midi_in) midi_in->poll();
  if (key_state && prev_key_state) std::memcpy(prev_key_state, key_state, key_count);
  return 0;
}

void run_main_loop() {
  double next_frame = 0, next_input = 0;
  for (;;) {
    int rendered = audio_step();
    double now = ui_clk->now();
    bool busy = rendered;
    if (now >= next_frame) {
      draw_step();
      next_frame = ui_clk->now() + frame_interval;
      busy = true;
    }
    if (now >= next_input) {
      if (input_step()) break;
      next_input = ui_clk->now() + input_interval;
      busy = true;
    }
    if (!busy) {
      double wait = std::min({next_frame, next_input}) - ui_clk->now();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(wait, max_nap)));
    }
  }
}
