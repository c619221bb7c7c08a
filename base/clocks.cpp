// The audio and UI clocks.
#include "base/clocks.h"
#include "base/log.h"

audio_clock* audio_clk = nullptr;
ui_clock* ui_clk = nullptr;

audio_clock::audio_clock() { log_file << "+++ created audio clock +++" << std::endl; }
audio_clock::~audio_clock() { log_file << "--- destroyed audio clock ---" << std::endl; }

ui_clock::ui_clock() {
  start();
  log_file << "+++ created UI clock +++" << std::endl;
}
ui_clock::~ui_clock() { log_file << "--- destroyed UI clock ---" << std::endl; }

void ui_clock::start() {
  last_reading = this_reading = std::chrono::steady_clock::now();
  elapsed = std::chrono::microseconds(0);
}

/*
 * now: seconds since start, the running sum of the differences between successive readings.
 * Side effects: replaces last_reading and this_reading.
 */
double ui_clock::now() {
  if (manual >= 0) return manual;
  this_reading = std::chrono::steady_clock::now();
  auto d = std::chrono::duration_cast<std::chrono::microseconds>(this_reading - last_reading);
  elapsed += d;
  secs += d.count() / 1000000.0;
  // advance by exactly what was counted: the sub-microsecond rest carries to the next reading
  last_reading += d;
  return secs;
}
