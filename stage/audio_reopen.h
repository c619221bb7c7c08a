// Reopening the audio stream with another device, sample rate or buffer size (set-audio, the
// settings screen): the render thread stops, the stream stops and opens again, every instrument
// takes the frame count the device granted (instrument::buffer_size_changed) and the rate the
// stream runs at (instrument::sample_rate_changed) while nothing renders, then the render thread
// starts again and fills the ring before the stream starts, so the first buffers the device asks
// for are there. Before the main loop (a start-up script) nothing starts: the frame starts both
// as the loop begins. The render thread belongs to the frame, which hands its switch in here;
// without one (tests) nothing renders but under the world lock, which the caller holds.
#pragma once

class render_thread_switch {
 public:
  // stop: returns once the render thread has ended; start: starts it and waits for the ring to
  // fill. Both may be called with the world lock held, and return with it held.
  virtual void stop() = 0;
  virtual void start() = 0;
  virtual bool running() const = 0;

 protected:
  ~render_thread_switch() = default;
};
extern render_thread_switch* render_thread;  // the frame's; null until the frame sets it

/*
 * reopen_audio: the steps above with the device (an index that names no output device means the
 * default one), the rate and the frames per buffer asked for. Result: 1 when the stream opened;
 * 0 when it could not (the ring and every instrument stay consistent with the frames in use, and
 * the render thread runs on without a device) or when there is no audio output.
 * Side effects: the audio output's log lines; every instrument's per-buffer arrays and steps.
 */
int reopen_audio(int device, int rate, int frames);
