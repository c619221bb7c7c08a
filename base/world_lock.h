// The one lock over the program's shared world. The render thread takes it for each audio buffer
// it renders; the main thread holds it while it handles input, runs Tcl and changes state, and
// lets it go while it swaps the window's buffers, waits or sleeps. Code under the lock is written
// as if the program had one thread. The mutex inherits priority, so a main thread holding it is
// lifted to the render thread's priority while that waits. Every hold of the main thread and
// every wait of the render thread is timed into a histogram (no allocation), for the log.
#pragma once
#include <string>

// lock_world, unlock_world: the main thread's side; each hold is timed.
void lock_world();
void unlock_world();
// lock_world_to_render, unlock_world_after_render: the render thread's side; each wait is timed.
void lock_world_to_render();
void unlock_world_after_render();
// world_locked_here: the calling thread holds the lock.
bool world_locked_here();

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
