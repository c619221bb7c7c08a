// The audio output: the device stream, the ring of float buffers between the render thread and the
// device callback, and the scratch arrays every renderer shares. The render thread renders into the
// buffer at the write position while its ready mark is 0 and then sets the mark; the callback,
// on the audio library's thread, plays the buffer at the read position when its mark is set and
// clears it. The marks are the only synchronisation: no lock, no allocation in the callback.
// A buffer is all left samples followed by all right samples, the stream's non-interleaved layout.
// The callback counts the buffers it had to play as silence and the underflows the device reports;
// the UI side reads the counts. Each buffer the callback frees posts a semaphore that the render
// thread sleeps on (posting one takes no lock).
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
  std::atomic<int>* ready = nullptr;        // per buffer: 1 rendered and unplayed, 0 free
  float* read_ptr = nullptr;                // buffer at read_index (callback's own)
  float* write_ptr = nullptr;               // buffer at write_index (the renderer's, under the world lock)
  int read_index = 0;                       // ring position of the device callback
  int write_index = 0;                      // ring position of the renderer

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
  std::atomic<unsigned> silent_buffers{0};     // device buffers filled with silence: none was ready
  std::atomic<unsigned> device_underflows{0};  // underflows the device reported to the callback

  sem_t freed;                 // posted for each buffer freed (and each ring rebuilt)

  std::string prefs_file;      // user folder + "audio_prefs"
  std::string caption;         // the program's name in the start line; the frame keeps the window caption here

  // Limits on what the prefs file may ask for; anything outside falls back to the default.
  static constexpr unsigned int min_frames = 16, max_frames = 8192;
  static constexpr int max_buffers = 64;
  static constexpr int min_rate = 1000, max_rate = 768000;
  // A ring shorter than this cannot ride out an ordinary scheduling delay of the render.
  static constexpr double min_ring_seconds = 0.010;

  // default_ring: the buffers a ring of that buffer size gets when the prefs do not say: 2 at 1024
  // frames and more, 3 at 512, 4 below, and always at least min_ring_seconds of audio.
  static int default_ring(unsigned int frames, int rate);
  // underruns: every gap the device heard, silent buffers and reported underflows together.
  unsigned underruns() const {
    return silent_buffers.load(std::memory_order_relaxed) +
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
  // frames per channel. Copies the ready buffer at the read position, clears its mark and ticks
  // the audio clock; with none ready it writes silence, counts it in silent_buffers, and the clock
  // stands still. Returns 1 when a buffer was played. No allocation, lock, log or script.
  int play_ready(float* out, unsigned int frames);

  // The callback registered with the stream; user data is the audio_output.
  static int audio_callback(void* out, void* in, unsigned int frames, double stream_time,
                            RtAudioStreamStatus status, void* user);

 private:
  void free_buffers();
  bool device_has_output(int device) const;
};

extern audio_output* audio_out;
