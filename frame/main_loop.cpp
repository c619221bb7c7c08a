// The main loop and the audio step. Audio renders on its own thread as the device frees ring
// buffers (frame/audio_thread.cpp); the main thread runs each rendered buffer's Tcl call,
// handles at most one input tick and draws at most one frame per pass, all under the world lock,
// then swaps the window's buffers and sleeps without it. A frame is drawn only when something on
// screen can have changed, or at the keep-alive rate, so an idle window costs next to nothing.
#include "frame/main_loop.h"
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include "base/clocks.h"
#include "base/input.h"
#include "base/world_lock.h"
#include "frame/audio_thread.h"
#include "frame/console.h"
#include "frame/instruments.h"
#include "frame/midi_in.h"
#include "frame/run_state.h"
#include "frame/tcl_interp.h"
#include "frame/ui_list.h"
#include "keyboard/voice_switches.h"
#include "sound/audio_output.h"
#include "sound/play.h"
#include "sound/sample_ops.h"

double timenow = 0;
unsigned long non_finite_samples = 0;

/*
 * audio_step: renders one buffer when the ring buffer at the write position is free: zeroes it,
 * lets the sound sources add into its halves, guards the output, publishes it to the device
 * callback and leaves the audio clock's time for the buffer's Tcl call.
 * Result: 1 when a buffer was rendered. Side effects: non_finite_samples; the pending calls.
 */
int audio_step() {
  float* left = audio_out ? audio_out->free_buffer() : nullptr;
  if (!left) return 0;
  float* right = left + audio_out->samples_per_channel;
  std::memset(left, 0, audio_out->buffer_size);
  // the instruments add into left and right, in playing order
  for_each_instrument([=](instrument* ins) { ins->render(left, right); });
  // the effects here: left and right delays at the delay fader's level, then the compressors
  // the oscilloscope takes the buffer here when shown, the recorder when recording
  non_finite_samples += guard_output(left, audio_out->samples_per_buffer);
  audio_out->mark_ready();
  note_rendered_buffer(audio_clk->seconds());
  return 1;
}

/*
 * input_step: one input tick. Result: 1 when the run state ends the loop.
 * Side effects: besides the input, what the renders left to show: the crossfades' progress;
 * want_redraw when anything came in or is held.
 */
static int input_step() {
  poll_events();
  take_exit_request();
  if (quit_state == LEAVE_NOW) return 1;
  if (quit_state == QUITTING && quitting_step()) return 1;
  report_curve_mixing(ui_clk->now());
  if (uis) {
    uis->bg();
    uis->handle_input();
  }
  if (midi_in) midi_in->poll();
  if (input_changed() || voice_fader.active || gater_fader.active) want_redraw();
  if (key_state && prev_key_state) std::memcpy(prev_key_state, key_state, key_count);
  return 0;
}

// Ticks keep to a grid of the input interval: after a slow pass (a long draw) the ticks it held
// up follow at once, so the count of ticks keeps to the clock and a phrase plays back at the pace
// it was recorded. A loop held up for longer starts a new grid.
double next_input_time(double due, double now, double interval) {
  double next = due + interval;
  if (interval <= 0 || next < now - max_input_catch_up) next = now + interval;
  return next;
}

static void draw_frame() {
  if (uis) uis->draw();
  else glClear(GL_COLOR_BUFFER_BIT);
}

void draw_first_frame() {
  draw_frame();
  SDL_GL_SwapBuffers();
}

// report_underruns: at most once a second, the console tells of gaps the device heard since.
static void report_underruns(double now) {
  static unsigned shown = 0;
  static double next = 0;
  if (!audio_out || now < next) return;
  next = now + 1;
  unsigned n = audio_out->underruns();
  if (n <= shown) return;
  if (cons) *cons << console_red << "audio underruns: " << (int)(n - shown) << " more, " << (int)n << " in all" << '\n';
  shown = n;
}

void run_main_loop() {
  double next_frame = 0, next_input = 0, last_frame = -1;
  main_loop_running = 1;
  for (;;) {
    lock_world();
    run_buffer_calls();
    double now = ui_clk->now();
    if (now >= next_input) {
      if (input_step()) {
        main_loop_running = 0;
        unlock_world();
        break;
      }
      next_input = next_input_time(next_input, ui_clk->now(), input_interval);
    }
    report_underruns(now);
    bool draw = now >= next_frame && (redraw_wanted || now - last_frame >= keep_alive_interval);
    if (draw) {
      redraw_wanted = 0;
      draw_frame();
      last_frame = now;
      next_frame = ui_clk->now() + frame_interval;
    }
    // until the next input tick, or the next frame when one is wanted
    double until = next_input;
    if (redraw_wanted) until = std::min(until, next_frame);
    double wait = until - ui_clk->now();
    unlock_world();
    if (draw) SDL_GL_SwapBuffers();
    // before a script sets the rates every pass runs both steps: still no spinning
    if (wait < 0.001) wait = 0.001;
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}
