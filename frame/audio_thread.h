// The render thread: audio is rendered on a thread of its own, never in the drawing loop. It
// sleeps until the device frees a ring buffer, then renders, taking the world lock for each
// buffer. What a render may not do itself (run Tcl, format text) it leaves as numbers: for each
// buffer the audio clock's seconds, which the main thread turns into one call of the Tcl
// procedure `loop` per buffer, with `timenow` as it was for that buffer.
#pragma once
#include "stage/audio_reopen.h"

// start_render_thread: starts rendering and waits (half a second at most) for the ring to fill.
// Logs the thread's priority.
void start_render_thread();
// keep_render_below: the render thread, and with it the main thread's holds of the world lock,
// at a real-time priority below `priority` (the device callback's), which must never wait for a
// render: a JACK server runs its clients' callbacks lower than the render asks for. Logs the new
// priority; nothing when the render runs lower already, or without real-time scheduling. The
// priority is kept: a render thread started again later steps below it at once.
void keep_render_below(int priority);
// stop_render_thread: ends it and waits for it; releases the world lock first when the caller
// holds it (a fatal exit from under the lock). Nothing when it does not run.
void stop_render_thread();
bool render_thread_running();

// note_rendered_buffer: the render side, under the lock: one buffer was rendered and the audio
// clock read secs after it.
void note_rendered_buffer(double secs);
// run_buffer_calls: the main thread, under the lock: for each buffer rendered since the last call,
// in order, steps the octave shifts, sets timenow to that buffer's time and evaluates `loop`.
// Result: the buffers handled.
int run_buffer_calls();
// pending_buffer_calls: buffers rendered whose calls have not run yet.
int pending_buffer_calls();

// the_render_thread: the thread as the stage's reopening of the stream switches it
// (stage/audio_reopen.h): stop and start keep the caller's hold of the world lock.
render_thread_switch& the_render_thread();
