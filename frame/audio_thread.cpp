// The render thread and the per-buffer calls it leaves to the main thread. The thread asks for
// real-time scheduling (granted to root or with a real-time limit; otherwise it runs at normal
// priority); with the priority-inheriting world lock, a main thread holding the lock is lifted
// to the render's priority while the render waits for it, and with the render's priority as the
// lock's ceiling, for every hold.
#include "frame/audio_thread.h"
#include <pthread.h>
#include <sched.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include "base/log.h"
#include "base/world_lock.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/main_loop.h"
#include "frame/run_state.h"
#include "frame/tcl_interp.h"
#include "stage/octave_shifts.h"
#include "sound/audio_output.h"

namespace {

std::thread renderer;
std::atomic<bool> stopping{false};

// The times of the buffers rendered and not yet handled, under the world lock. A main thread
// that falls more than max_pending buffers behind loses the oldest calls, not the sound.
constexpr int max_pending = 4096;
double pending_secs[max_pending];
unsigned long rendered = 0, handled = 0;

// Long enough to notice a stop at once and a rebuilt ring soon; the device's frees wake it
// before that while sound plays.
constexpr double idle_wait = 0.1;

void render_main() {
  while (!stopping.load(std::memory_order_acquire)) {
    lock_world_to_render();
    int made = audio_step();
    unlock_world_after_render();
    if (made) continue;
    if (audio_out) audio_out->wait_for_free(idle_wait);
    else std::this_thread::sleep_for(std::chrono::duration<double>(idle_wait));
  }
}

}  // namespace

void note_rendered_buffer(double secs) {
  pending_secs[rendered % max_pending] = secs;
  ++rendered;
}

int pending_buffer_calls() { return (int)(rendered - handled); }

/*
 * run_buffer_calls: the main thread's share of each rendered buffer, in the audio step's order:
 * the octave shifts step, the instruments take their buffer step, `loop` runs, then timenow
 * takes the buffer's time (so `loop` reads the time after the previous buffer) and the
 * interpreter hears of timenow and volume. The lock is let
 * go for a moment between two buffers, so a slow `loop` delays rendering by one call at most.
 * Side effects: timenow, the tonics of shifting instruments, the drones moved, whatever `loop` does.
 */
int run_buffer_calls() {
  if (rendered - handled > (unsigned long)max_pending) handled = rendered - max_pending;
  int n = 0;
  while (handled < rendered) {
    double secs = pending_secs[handled % max_pending];
    ++handled;
    if (n++) {
      unlock_world();
      lock_world();
    }
    if (audio_out) {
      int spc = (int)audio_out->samples_per_channel;
      advance_octave_shifts(spc);
      // what moves once per buffer (the drones) moves after the buffer that sounded it
      int quitting = quit_state != RUNNING;
      for_each_instrument([=](instrument* ins) { ins->buffer_step(spc, quitting); });
    }
    if (interp) interp->eval_kept(interp->loop_script);
    timenow = secs;
    if (interp) {
      interp->update_var("volume");
      interp->update_var("timenow");
    }
  }
  return n;
}

// the audio callback's priority once learnt: a render thread started again (a reopened stream)
// must not rank above the callback it feeds
static int callback_priority = 0;

void keep_render_below(int priority) {
  if (priority > 0) callback_priority = priority;
  if (!renderer.joinable() || priority <= 0) return;
  sched_param p;
  int policy = 0;
  if (pthread_getschedparam(renderer.native_handle(), &policy, &p) != 0 || policy != SCHED_FIFO) return;
  if (p.sched_priority < priority) return;
  const int lowest = sched_get_priority_min(SCHED_FIFO);
  p.sched_priority = priority - 1 > lowest ? priority - 1 : lowest;
  if (pthread_setschedparam(renderer.native_handle(), SCHED_FIFO, &p) != 0) return;
  set_world_lock_ceiling(p.sched_priority);
  log_file << "+++ the render thread runs at real-time priority " << p.sched_priority << ", below the audio callback +++"
           << std::endl;
}

void start_render_thread() {
  if (renderer.joinable()) return;
  stopping.store(false);
  renderer = std::thread(render_main);
  sched_param p;
  std::memset(&p, 0, sizeof p);
  p.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
  if (pthread_setschedparam(renderer.native_handle(), SCHED_FIFO, &p) == 0) {
    log_file << "+++ started the render thread at real-time priority " << p.sched_priority << " +++" << std::endl;
    set_world_lock_ceiling(p.sched_priority);
  } else
    log_file << "+++ started the render thread (at normal priority: no real-time scheduling allowed) +++"
             << std::endl;
  keep_render_below(callback_priority);
  // the device's first calls must find the ring full, or the run starts with gaps
  for (int i = 0; i < 500; ++i) {
    lock_world();
    bool full = !audio_out || !audio_out->free_buffer();
    unlock_world();
    world_holds_done();
    if (full) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void stop_render_thread() {
  if (!renderer.joinable()) return;
  // a fatal exit can come from under the lock; the thread must get it to see the stop
  if (world_locked_here()) unlock_world();
  world_holds_done();
  stopping.store(true, std::memory_order_release);
  set_world_lock_ceiling(0);
  if (audio_out) audio_out->wake_renderer();
  renderer.join();
  log_file << "--- stopped the render thread ---" << std::endl;
}

bool render_thread_running() { return renderer.joinable(); }

namespace {

// The lock is let go while the thread ends (it may be waiting for it) and while it fills the
// ring (its wait takes the lock), and taken again for the caller.
class frame_render_switch : public render_thread_switch {
 public:
  void stop() override {
    bool held = world_locked_here();
    stop_render_thread();
    if (held) lock_world();
  }
  void start() override {
    bool held = world_locked_here();
    if (held) unlock_world();
    start_render_thread();
    if (held) lock_world();
  }
  bool running() const override { return render_thread_running(); }
};

frame_render_switch render_switch;

}  // namespace

render_thread_switch& the_render_thread() { return render_switch; }
