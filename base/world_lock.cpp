// The world lock and its timings. A hold is timed from the moment the lock was got to its
// release; a wait from the call to the moment the lock was got. With a ceiling set, the main
// thread takes the render's real-time priority from before it asks for the lock until it is done
// with its holds for the moment (a priority ceiling beside the mutex's inheritance): a busy
// machine cannot take the processor from it in the middle of a hold, so a hold lasts as long as
// its work; the few steps between the holds of one pass keep the priority, which spares a pair
// of system calls for every hold. The histogram has 10 us bins up
// to 200 ms; anything longer falls into the last bin, and the longest time is kept exactly.
#include "base/world_lock.h"
#include <pthread.h>
#include <sched.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using clock_type = std::chrono::steady_clock;

pthread_mutex_t* make_mutex() {
  static pthread_mutex_t m;
  pthread_mutexattr_t a;
  pthread_mutexattr_init(&a);
  // without it a main thread preempted while holding the lock would keep a real-time render
  // thread waiting for as long as the scheduler pleases
  pthread_mutexattr_setprotocol(&a, PTHREAD_PRIO_INHERIT);
  pthread_mutex_init(&m, &a);
  pthread_mutexattr_destroy(&a);
  return &m;
}
pthread_mutex_t* world = make_mutex();
std::atomic<std::thread::id> holder{};  // the thread holding the lock; none while free
std::atomic<int> ceiling{0};            // the render's real-time priority; 0 while it has none
// The main thread's scheduling while it does not hold the lock, kept by the first raise.
int own_policy = SCHED_OTHER;
sched_param own_param{};
bool raised = false;                    // the main thread runs at the ceiling now

struct histogram {
  static constexpr double bin = 10e-6;
  static constexpr int bins = 20000;
  unsigned counts[bins] = {0};
  unsigned long count = 0;
  double longest = 0;

  void add(double seconds) {
    int b = (int)(seconds / bin);
    counts[b < 0 ? 0 : (b < bins ? b : bins - 1)]++;
    ++count;
    if (seconds > longest) longest = seconds;
  }
  // the upper edge of the bin holding the q-th share of the times
  double quantile(double q) const {
    if (!count) return 0;
    unsigned long want = (unsigned long)(q * (count - 1)) + 1, seen = 0;
    for (int b = 0; b < bins; ++b) {
      seen += counts[b];
      if (seen >= want) return b == bins - 1 ? longest : (b + 1) * bin;
    }
    return longest;
  }
  lock_timings timings() const {
    lock_timings t;
    t.count = count;
    t.median = quantile(0.5);
    t.p99 = quantile(0.99);
    t.longest = longest;
    return t;
  }
};
histogram holds, waits;  // each written only by the thread holding the lock
clock_type::time_point main_got;

double since(clock_type::time_point t) {
  return std::chrono::duration<double>(clock_type::now() - t).count();
}

}  // namespace

void lock_world() {
  int c = ceiling.load(std::memory_order_relaxed);
  if (c > 0 && !raised) {
    pthread_getschedparam(pthread_self(), &own_policy, &own_param);
    sched_param p{};
    p.sched_priority = c;
    raised = pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) == 0;
  }
  pthread_mutex_lock(world);
  holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
  main_got = clock_type::now();
}

void unlock_world() {
  holds.add(since(main_got));
  holder.store(std::thread::id(), std::memory_order_relaxed);
  pthread_mutex_unlock(world);
}

void world_holds_done() {
  if (!raised) return;
  pthread_setschedparam(pthread_self(), own_policy, &own_param);
  raised = false;
}

void set_world_lock_ceiling(int priority) { ceiling.store(priority > 0 ? priority : 0, std::memory_order_relaxed); }

void lock_world_to_render() {
  clock_type::time_point asked = clock_type::now();
  pthread_mutex_lock(world);
  holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
  waits.add(since(asked));
}

void unlock_world_after_render() {
  holder.store(std::thread::id(), std::memory_order_relaxed);
  pthread_mutex_unlock(world);
}

bool world_locked_here() { return holder.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

lock_timings main_thread_holds() { return holds.timings(); }
lock_timings render_thread_waits() { return waits.timings(); }

void reset_world_lock_timings() {
  holds = histogram();
  waits = histogram();
}

std::string world_lock_report() {
  char text[512];
  lock_timings h = holds.timings(), w = waits.timings();
  std::snprintf(text, sizeof text,
                "*** the main thread held the world lock %lu times: median %.3f ms, 99th percentile "
                "%.3f ms, longest %.3f ms ***\n"
                "*** the render thread waited for it %lu times: median %.3f ms, 99th percentile "
                "%.3f ms, longest %.3f ms ***\n",
                h.count, h.median * 1e3, h.p99 * 1e3, h.longest * 1e3, w.count, w.median * 1e3,
                w.p99 * 1e3, w.longest * 1e3);
  return text;
}
