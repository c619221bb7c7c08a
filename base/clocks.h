// The two clocks. audio_clock counts the audio handed to the device: only the device callback
// advances it, the main thread reads it, so its values are atomics. ui_clock measures seconds
// since start-up on a monotonic source, so a wall-clock step back never freezes drawing or input.
#pragma once
#include <atomic>
#include <chrono>

class audio_clock {
 public:
  std::atomic<double> secs{0};        // seconds of audio handed to the device so far
  std::atomic<double> delta_secs{0};  // seconds of one buffer; set by the audio output
  std::atomic<double> ticks{0};       // sample frames handed to the device so far
  std::atomic<int> delta_ticks{0};    // frames of one buffer; set by the audio output

  audio_clock();
  ~audio_clock();

  // tick: one buffer played. Called only from the device callback: no lock, no allocation.
  audio_clock& tick() {
    ticks.store(ticks.load(std::memory_order_relaxed) + delta_ticks.load(std::memory_order_relaxed),
                std::memory_order_relaxed);
    secs.store(secs.load(std::memory_order_relaxed) + delta_secs.load(std::memory_order_relaxed),
               std::memory_order_release);
    return *this;
  }
  double seconds() const { return secs.load(std::memory_order_acquire); }
};

class ui_clock {
 public:
  using stamp = std::chrono::steady_clock::time_point;
  stamp last_reading;                 // the previous reading; set by start, replaced by now
  stamp this_reading;                 // the latest reading
  std::chrono::microseconds elapsed{0};  // sum of the differences between readings
  double secs = 0;                    // the same sum in seconds

  ui_clock();
  ~ui_clock();
  void start();
  double now();

  // Tests drive time by hand: while set, now() answers this value and reads no clock.
  void set_manual(double seconds) { manual = seconds; }
  void clear_manual() { manual = -1; start(); secs = 0; }

 private:
  double manual = -1;
};

extern audio_clock* audio_clk;
extern ui_clock* ui_clk;
