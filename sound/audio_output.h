// The audio output: the device stream, the ring of float buffers between the render thread and the
// device callback, and the scratch arrays every renderer shares. The render thread renders into the
// buffer at the write position while its ready mark is 0 and then sets the mark; the callback,
// on the audio library's thread, plays the buffer at the read position when its mark is set and
// clears it once it has played all of it. The marks are the only synchronisation: no lock, no
// allocation in the callback. A buffer is all left samples followed by all right samples, the
// stream's non-interleaved layout.
//
// The device is asked for a buffer of at most device_frames_max frames, and the sound server for
// a queue of server_queue such buffers: the ring is the reserve against a late render, so the
// server needs no more than covers its own callback; a ring buffer longer than the device's is
// played in slices. Every gap the listener hears is counted: a stretch of silence the callback
// had to play because no buffer was ready, a callback that came too late for the server's queue
// (seen from the time since the one before, where the server does not say), and every underflow
// the device reports. Each buffer the callback frees posts a semaphore that the render thread
// sleeps on (posting one takes no lock).
#pragma once
#include <semaphore.h>
#include <atomic>
#include <iostream>  // the library header uses std::cerr without including it
#include <RtAudio.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "sound/render_scratch.h"

class audio_output {
 public:
  std::unique_ptr<RtAudio> dac;             // the device interface; null when none could be made
  int num_devices = 0;                      // device count found by the last probe
  int current_device = -1;                  // device of the stream; -1 asks for the default one
  int default_device = 0;                   // the library's default output device (probe)
  std::map<int, RtAudio::DeviceInfo> devices;  // every probed device by index
  std::vector<std::string> device_names;    // the device names in index order
  int sample_rate_index = 0;                // position of sample_rate in the device's rate list

  int num_channels = 2;                     // channels of the stream; always 2
  unsigned int samples_per_channel = 1024;  // frames per buffer
  int sample_rate = 44100;                  // Hz of the stream
  int samples_per_buffer = 0;               // floats in one buffer (channels x frames)
  int channel_size = 0;                     // bytes of one channel of a buffer
  int buffer_size = 0;                      // bytes of one buffer

  float* ring = nullptr;                    // num_samples_buffers buffers back to back
  int num_samples_buffers = 2;              // buffers in the ring
  std::atomic<int>* ready = nullptr;        // per buffer: 1 rendered and not played through, 0 free
  float* read_ptr = nullptr;                // buffer at read_index (callback's own)
  unsigned int read_offset = 0;             // frames of it already played (callback's own)
  float* write_ptr = nullptr;               // buffer at write_index (the renderer's, under the world lock)
  int read_index = 0;                       // ring position of the device callback
  int write_index = 0;                      // ring position of the renderer
  unsigned int device_frames = 0;           // frames of the device's buffer; 0 before a stream opened

  // scratch arrays of samples_per_channel floats, reused within one render
  float* wave = nullptr;       // waveform samples of the oscillator being run
  float* am = nullptr;         // per-sample amplitude modulation
  float* fm = nullptr;         // per-sample frequency modulation
  float* gater = nullptr;      // gater values of the voice
  float* envelope = nullptr;   // envelopes of triggered notes and binaural fades
  float* mix_old = nullptr;    // samples of the old curve during a crossfade
  float* mix_alpha = nullptr;  // crossfade weights
  float* work1 = nullptr;      // general work arrays
  float* work2 = nullptr;
  float* work3 = nullptr;      // binaural volume ramps
  float* work4 = nullptr;
  // scratch: the arrays above as one render takes them
  render_scratch scratch() const {
    return {wave, am, fm, gater, mix_old, mix_alpha, work1, work2, envelope, work3, work4};
  }

  // written by the callback alone, read anywhere
  std::atomic<unsigned> silent_gaps{0};        // stretches of silence played: no buffer was ready
  std::atomic<unsigned long> silent_frames{0}; // frames of that silence
  std::atomic<unsigned> late_callbacks{0};     // callbacks after the server's queue ran dry
  std::atomic<unsigned> device_underflows{0};  // underflows the device reported to the callback
  std::atomic<int> callback_thread{0};         // the callback's thread id, once it has run
  // the callback's own
  int silent_now = 0;                          // the last device buffer ended in silence
  int quiet_calls = 0;                         // callbacks left that belong to the last gap
  unsigned long frames_handed = 0;             // frames the callback filled since the ring was built
  // How far the stream has fallen behind the clock, in frames: the clock's frames at a callback
  // less those handed before it. The least of it (the server's queue at its fullest) is the
  // floor; more than late_frames above it, the queue has run dry. The floor is the least of the
  // last two windows of floor_window seconds, so a device clock that drifts cannot move it far.
  double late_frames = 0;                      // 0: not watched
  double lag_floor = 0, window_floor = 0;      // the floor; the least of the window so far
  double window_start = -1;                    // monotonic seconds the window began; -1: none yet
  static constexpr double floor_window = 4;

  sem_t freed;                 // posted for each buffer freed (and each ring rebuilt)

  std::string prefs_file;      // user folder + "audio_prefs"
  std::string caption;         // the program's name in the start line; the frame keeps the window caption here

  // Limits on what the prefs file may ask for; anything outside falls back to the default.
  static constexpr unsigned int min_frames = 16, max_frames = 8192;
  static constexpr int max_buffers = 64;
  static constexpr int min_rate = 1000, max_rate = 768000;
  // A ring shorter than this cannot ride out an ordinary scheduling delay of the render.
  static constexpr double min_ring_seconds = 0.010;
  // The device's buffer and the sound server's queue of them: 5.8 ms a buffer at 44100 Hz, and a
  // queue of 17 ms, which rides out the server's own callback on a loaded machine and adds no
  // more than that to the ring's latency.
  static constexpr unsigned int device_frames_max = 256;
  static constexpr int server_queue = 3;
  // The callback's real-time priority, above the render's: it only copies.
  static constexpr int callback_priority = 20;

  // default_ring: the buffers a ring of that buffer size gets when the prefs do not say: 2 at 1024
  // frames and more, 3 at 512, 4 below, and always at least min_ring_seconds of audio.
  static int default_ring(unsigned int frames, int rate);
  // underruns: every gap the device heard: silences, late callbacks and reported underflows.
  unsigned underruns() const {
    return silent_gaps.load(std::memory_order_relaxed) + late_callbacks.load(std::memory_order_relaxed) +
           device_underflows.load(std::memory_order_relaxed);
  }

  // api: the library's device interface to use; the program always takes the default choice.
  explicit audio_output(RtAudio::Api api = RtAudio::UNSPECIFIED);
  ~audio_output();
  audio_output(const audio_output&) = delete;
  audio_output& operator=(const audio_output&) = delete;

  void load_prefs();
  void use_defaults();
  void set_sample_rate(int rate);
  bool save_prefs();
  void probe();
  int open(int device, int rate, unsigned int frames);
  int reopen();
  int start();
  int stop();
  // playing: a stream is open and started, so buffers are being taken.
  bool playing() const { return dac && dac->isStreamOpen() && dac->isStreamRunning(); }
  void next_device(int n);
  int next_sample_rate(int n);
  void find_sample_rate(int rate);
  void alloc_buffers();

  // wait_for_free: sleeps until the callback frees a buffer or seconds pass; true when woken.
  // wake_renderer: wakes it at once (the render thread's stop).
  bool wait_for_free(double seconds);
  void wake_renderer() { sem_post(&freed); }

  // The producer side, used by the render thread's audio step.
  // free_buffer: the buffer at the write position when its mark is 0, else null.
  float* free_buffer() {
    if (!ready || ready[write_index].load(std::memory_order_acquire)) return nullptr;
    return write_ptr;
  }
  // mark_ready: publishes the buffer at the write position and moves to the next one.
  void mark_ready() {
    ready[write_index].store(1, std::memory_order_release);
    if (++write_index >= num_samples_buffers) {
      write_index = 0;
      write_ptr = ring;
    } else {
      write_ptr += samples_per_buffer;
    }
  }

  // play_ready: the body of the device callback, into a non-interleaved stereo device buffer of
  // frames per channel, called at monotonic time now (seconds; below 0: not watched). Copies
  // frames from the ready buffers from the read position on; a buffer played through has its
  // mark cleared and ticks the audio clock. When no buffer is ready the rest is silence, which
  // counts a gap in silent_gaps unless the buffer before ended in silence too (the clock stands
  // still). A call that finds the stream more than late_frames behind its floor counts a late
  // callback (the burst of calls that refills the server's queue belongs to it). Returns
  // the buffers played through. No allocation, lock, log or script.
  int play_ready(float* out, unsigned int frames, double now = -1);
  // check_threads: on the main thread, once the callback has run: logs the callback's priority,
  // keeps it in callback_rt, and lifts the sound server library's event thread, which carries
  // the stream's writes, to the callback's. Returns 1 when done (it then does nothing more).
  int check_threads();
  int callback_rt = 0;  // the callback's real-time priority that check_threads found; 0: none

  // The callback registered with the stream; user data is the audio_output.
  static int audio_callback(void* out, void* in, unsigned int frames, double stream_time,
                            RtAudioStreamStatus status, void* user);

 private:
  void free_buffers();
  bool device_has_output(int device) const;
};

extern audio_output* audio_out;
