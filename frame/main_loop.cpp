// The main loop and the audio step. Audio renders on its own thread as the device frees ring
// buffers (frame/audio_thread.cpp); the main thread runs each rendered buffer's Tcl call and
// handles at most one input tick per pass under the world lock, and when a frame is due has the
// screens copy what the render writes (ui::snapshot) before it lets the lock go; it draws that
// frame, swaps the window's buffers and sleeps without it. A frame is drawn only when something
// on screen can have changed, or at the keep-alive rate, so an idle window costs next to nothing;
// frames keep to a grid of the frame interval, so what moves once per frame moves evenly.
#include "frame/main_loop.h"
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include "base/clocks.h"
#include "base/input.h"
#include "base/world_lock.h"
#include "frame/audio_thread.h"
#include "frame/console.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/midi_in.h"
#include "frame/run_state.h"
#include "frame/tcl_interp.h"
#include "frame/ui_list.h"
#include "editors/oscilloscope.h"
#include "sound/audio_output.h"
#include "sound/play.h"
#include "sound/effects.h"
#include "sound/recorder.h"
#include "sound/sample_ops.h"
#include "sound/sample_rate.h"

double timenow = 0;
unsigned long non_finite_samples = 0;
unsigned long frames_drawn = 0;
double main_loop_seconds = 0;

/*
 * audio_step: renders one buffer when the ring buffer at the write position is free: zeroes it,
 * lets the sound sources add into its halves, runs the effects, shows it on the oscilloscope,
 * guards the output, hands it to the recorder, publishes it to the device callback and leaves
 * the audio clock's time for the buffer's Tcl call.
 * Result: 1 when a buffer was rendered. Side effects: non_finite_samples; the pending calls.
 */
int audio_step() {
  float* left = audio_out ? audio_out->free_buffer() : nullptr;
  if (!left) return 0;
  int n = (int)audio_out->samples_per_channel;
  float* right = left + n;
  std::memset(left, 0, audio_out->buffer_size);
  // the instruments add into left and right, in playing order, in the output's scratch arrays
  const render_scratch scratch = audio_out->scratch();
  if (scratch.wave) for_each_instrument([&](instrument* ins) { ins->render(left, right, n, scratch); });
  apply_effects(left, right, n, delay_fader.amount, compress_on);
  // the scope sees the output before the guard, so it can show what went beyond full scale
  if (scope && scope->shown) scope->samples.add_samples(left, right, n);
  non_finite_samples += guard_output(left, audio_out->samples_per_buffer);
  // the recorder keeps what is heard
  if (main_recorder) main_recorder->add(left, n, SAMPLE_RATE);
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
  // a shown oscilloscope moves with the sound: its frames come at the frame rate (a screen whose
  // widgets show a running fade asks for its own)
  if (input_changed() || delay_fader.active || (scope && scope->shown)) want_redraw();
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

double next_frame_time(double due, double now, double interval) {
  if (interval <= 0) return now;
  double next = due + interval;
  // a frame that ended a little past the next point takes it at once; a later one gives up the
  // points it missed, never the grid
  if (now - next >= 0.5 * interval) next += interval * (std::floor((now - next) / interval) + 1);
  return next;
}

// snapshot_frame: under the world lock, what the next frame shows of what the render writes.
static void snapshot_frame() {
  if (uis) uis->snapshot();
}

// draw_frame: without the world lock.
static void draw_frame() {
  if (uis) uis->draw();
  else glClear(GL_COLOR_BUFFER_BIT);
}

void draw_first_frame() {
  snapshot_frame();
  draw_frame();
  SDL_GL_SwapBuffers();
}

// report_underruns: at most once a second, the console tells of gaps the device heard since;
// and once the device called, the log tells its callback's priority.
static void report_underruns(double now) {
  static unsigned shown = 0;
  static double next = 0;
  static int threads_checked = 0;
  if (!audio_out || now < next) return;
  next = now + 1;
  if (!threads_checked && (threads_checked = audio_out->check_threads())) keep_render_below(audio_out->callback_rt);
  unsigned n = audio_out->underruns();
  if (n <= shown) return;
  if (cons) *cons << console_red << "audio underruns: " << (int)(n - shown) << " more, " << (int)n << " in all" << '\n';
  shown = n;
}

// The longest a pass writes a recording being saved: the save goes on beside drawing and input,
// outside the world lock, so a slow disk never holds up the render.
static const double save_slice = 0.005;

/*
 * save_step: while the recorder saves, writes recorded buffers for up to save_slice seconds.
 * Runs without the world lock: the recording belongs to the main thread alone.
 * Result: 1 while the save goes on.
 */
static int save_step() {
  if (!main_recorder || !main_recorder->saving.load()) return 0;
  double until = ui_clk->now() + save_slice;
  while (main_recorder->save_some())
    if (ui_clk->now() >= until) return 1;
  return 0;
}

void run_main_loop() {
  double next_frame = 0, next_input = 0, last_frame = -1;
  const double began = ui_clk->now();
  main_loop_running = 1;
  for (;;) {
    // Each step of the pass holds the lock on its own, so the render waits for one at most.
    lock_world();
    run_buffer_calls();
    // the buffers the render handed the recorder join the recording; the Record caption asks
    // for a frame when its time changes, not at every buffer
    if (main_recorder) main_recorder->collect();
    unlock_world();
    double now = ui_clk->now();
    if (now >= next_input) {
      lock_world();
      int ended = input_step();
      unlock_world();
      if (ended) {
        world_holds_done();
        main_loop_running = 0;
        main_loop_seconds = ui_clk->now() - began;
        break;
      }
      next_input = next_input_time(next_input, ui_clk->now(), input_interval);
    }
    lock_world();
    report_underruns(now);
    bool draw = now >= next_frame && (redraw_wanted || now - last_frame >= keep_alive_interval);
    if (draw) {
      redraw_wanted = 0;
      snapshot_frame();
    }
    unlock_world();
    world_holds_done();
    if (draw) {
      draw_frame();
      SDL_GL_SwapBuffers();
      ++frames_drawn;
      last_frame = now;
      next_frame = next_frame_time(next_frame, ui_clk->now(), frame_interval);
    }
    // until the next input tick, or the next frame when one is wanted
    double until = next_input;
    if (redraw_wanted) until = std::min(until, next_frame);
    double wait = until - ui_clk->now();
    if (save_step()) wait = 0;
    // before a script sets the rates every pass runs both steps: still no spinning
    if (wait < 0.001) wait = 0.001;
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}
