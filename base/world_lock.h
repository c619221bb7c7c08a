// The one lock over the program's shared world. The render thread takes it for each audio buffer
// it renders; the main thread holds it while it handles input, runs Tcl, changes state and copies
// what the next frame shows, and lets it go while it draws, swaps the window's buffers, waits or
// sleeps. Code under the lock is written as if the program had one thread. The mutex inherits
// priority, so a main thread holding it is lifted to the render thread's priority while that
// waits; with a ceiling set, the main thread runs at that priority for every hold. Every hold of the main thread and
// every wait of the render thread is timed into a histogram (no allocation), for the log.
#pragma once
#include <string>

// lock_world, unlock_world: the main thread's side; each hold is timed. With a ceiling set (below)
// the main thread runs at the render's priority from the first lock_world until
// world_holds_done, which it calls before it draws, sleeps or works long without the lock.
void lock_world();
void unlock_world();
void world_holds_done();
// lock_world_to_render, unlock_world_after_render: the render thread's side; each wait is timed.
void lock_world_to_render();
void unlock_world_after_render();
// world_locked_here: the calling thread holds the lock.
bool world_locked_here();
// set_world_lock_ceiling: the render's real-time priority (0: it has none). From then on the
// main thread runs at that priority while it holds the lock, when the system allows it, so no
// busy process preempts it in the middle of a hold.
void set_world_lock_ceiling(int priority);

/*
 * outside_world_lock: the main thread's work that may take long (allocating a big array,
 * sampling a curve over it, reading or writing a file) runs with the lock let go, and the lock
 * is taken again after it, even when f throws; without the lock held here f just runs. f may
 * only touch what the render neither reads nor writes (the render goes on meanwhile); what it
 * prepares is swapped in by the caller, under the lock, after it returns.
 */
template <class F>
void outside_world_lock(F&& f) {
  if (!world_locked_here()) {
    f();
    return;
  }
  struct relock {
    ~relock() { lock_world(); }
  };
  unlock_world();
  world_holds_done();
  relock again;
  f();
}

// The timings so far, in seconds.
struct lock_timings {
  unsigned long count = 0;  // holds (or waits) timed
  double median = 0, p99 = 0, longest = 0;
};
lock_timings main_thread_holds();
lock_timings render_thread_waits();
// world_lock_report: the two timings as log lines (each ending in a line end).
std::string world_lock_report();
// reset_world_lock_timings: forgets the timings (tests and measurements of one phase).
void reset_world_lock_timings();
