// The render thread's hand-over to the main thread: each buffer rendered gets its own call of the
// Tcl procedure `loop`, in order, reading timenow as the audio step leaves it (the time after the
// buffer before); a main thread that falls far behind loses the oldest calls, never the order.
// And the thread itself: it renders the ring full as soon as it runs, and stops on request, also
// from under the lock as a fatal exit would ask.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "base/world_lock.h"
#include "frame/audio_thread.h"
#include "script_fixture.h"

namespace {

using AudioThread = script_fixture;

TEST_F(AudioThread, EachRenderedBufferGetsItsLoopCallWithItsTime) {
  eval("set seen {}; proc loop {} { global timenow seen; lappend seen $timenow }");
  lock_world();
  run_buffer_calls();  // whatever an earlier test left
  for (double t : {0.25, 0.5, 0.75}) note_rendered_buffer(t);
  EXPECT_EQ(pending_buffer_calls(), 3);
  EXPECT_EQ(run_buffer_calls(), 3);
  EXPECT_EQ(pending_buffer_calls(), 0);
  EXPECT_EQ(run_buffer_calls(), 0) << "a call runs once";
  unlock_world();
  EXPECT_EQ(eval("set seen"), "0.0 0.25 0.5");
  EXPECT_EQ(eval("set timenow"), "0.75");
  EXPECT_TRUE(!world_locked_here()) << "the lock is given back as it was taken";

  // thousands of buffers behind: the newest 4096 calls run, in order
  eval("set seen {}");
  lock_world();
  for (int i = 1; i <= 5000; ++i) note_rendered_buffer(i);
  EXPECT_EQ(run_buffer_calls(), 4096);
  unlock_world();
  EXPECT_EQ(eval("lindex $seen 1"), "905.0");
  EXPECT_EQ(eval("lindex $seen end"), "4999.0");
  EXPECT_EQ(eval("set timenow"), "5000.0");
}

TEST_F(AudioThread, StopsOnRequestAlsoFromUnderTheLock) {
  EXPECT_FALSE(render_thread_running());
  start_render_thread();  // no audio output here: it waits for one
  EXPECT_TRUE(render_thread_running());
  lock_world();
  auto t0 = std::chrono::steady_clock::now();
  stop_render_thread();
  EXPECT_FALSE(world_locked_here()) << "a fatal exit from under the lock lets it go";
  EXPECT_FALSE(render_thread_running());
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  stop_render_thread();  // twice is nothing
}

}  // namespace
