// The recorder's two sides. The render pushes a copy of each buffer into a ring of slots made
// before recording starts; the UI side moves them into the recording, where allocation, text and
// console lines are allowed, and writes the WAV file one buffer per pass.
#include "sound/recorder.h"
#include <cstdio>
#include <cstring>
#include <new>
#include "base/log.h"
#include "base/memory.h"
#include "base/paths.h"
#include "sound/audio_output.h"
#include "base/console_sink.h"
#include "sound/sample_rate.h"

recorder* main_recorder = nullptr;

void block_queue::reserve(int slots, int floats) {
  if (slots <= num_slots && floats <= slot_floats) return;
  num_slots = std::max(slots, num_slots);
  slot_floats = std::max(floats, slot_floats);
  store.assign(static_cast<size_t>(num_slots) * slot_floats, 0.0f);
  counts.assign(num_slots, 0);
  rates.assign(num_slots, 0);
  head.store(0);
  tail.store(0);
}

bool block_queue::push(const float* samples, int count, int rate) {
  unsigned h = head.load(std::memory_order_relaxed);
  unsigned t = tail.load(std::memory_order_acquire);
  if (h - t >= static_cast<unsigned>(num_slots) || count > slot_floats || count < 0) return false;
  int s = static_cast<int>(h % static_cast<unsigned>(num_slots));
  std::memcpy(store.data() + static_cast<size_t>(s) * slot_floats, samples, sizeof(float) * count);
  counts[s] = count;
  rates[s] = rate;
  head.store(h + 1, std::memory_order_release);
  return true;
}

const float* block_queue::front(int& count, int& rate) const {
  unsigned t = tail.load(std::memory_order_relaxed);
  if (t == head.load(std::memory_order_acquire)) return nullptr;
  int s = static_cast<int>(t % static_cast<unsigned>(num_slots));
  count = counts[s];
  rate = rates[s];
  return store.data() + static_cast<size_t>(s) * slot_floats;
}

void block_queue::pop() {
  unsigned t = tail.load(std::memory_order_relaxed);
  if (t != head.load(std::memory_order_acquire)) tail.store(t + 1, std::memory_order_release);
}

void time_count::add(double secs) {
  fraction += secs;
  while (fraction >= 1) {
    fraction -= 1;
    if (++seconds >= 60) {
      seconds = 0;
      ++minutes;
    }
  }
}

static std::string minutes_seconds(const char* format, const time_count& a, const time_count* b) {
  char text[64];
  if (b)
    std::snprintf(text, sizeof text, format, a.minutes, a.seconds, b->minutes, b->seconds);
  else
    std::snprintf(text, sizeof text, format, a.minutes, a.seconds);
  return text;
}

recorder::recorder() : save_position(buffers.end()) {}

recorder::~recorder() {
  // a save asked for is a save owed: finish it rather than lose it at exit
  while (save_some()) {
  }
  buffers.clear();
  log_file << "-- destroyed recorder --" << std::endl;
}

void recorder::reserve(int frames, int r) {
  if (frames <= 0 || r <= 0) return;
  int slots = static_cast<int>(queue_seconds * r / frames) + 1;
  queue.reserve(std::max(slots, 8), frames * channels);
}

int recorder::collect() {
  // the Record buttons' listeners can call back in here while a stop is being shown
  if (collecting) return 0;
  collecting = 1;
  int taken = 0, count = 0, r = 0;
  bool stopped = false;
  for (const float* p; (p = queue.front(count, r)) != nullptr; queue.pop()) {
    if (stopped || !on.load() || saving.load()) continue;
    uint64_t bytes = static_cast<uint64_t>(count) * sizeof(float);
    if (recorded_bytes + bytes > max_wav_data_bytes) {
      stop_at("Recording stopped: a WAV file holds no more");
      stopped = true;
      continue;
    }
    if (recorded.total() >= max_seconds) {
      stop_at("Recording stopped at its longest, an hour: save it or clear it to record more");
      stopped = true;
      continue;
    }
    if (memory_low()) {
      stop_at("Recording stopped: memory is running low. Save it or clear it to record more");
      stopped = true;
      continue;
    }
    if (rate && r != rate) {
      stop_at("Recording stopped: the sample rate changed");
      stopped = true;
      continue;
    }
    try {
      buffers.emplace_back(p, p + count);
    } catch (const std::bad_alloc&) {
      console_print("Recorder ran out of memory!", console_sink::red);
      continue;
    }
    rate = r;
    recorded_bytes += bytes;
    recorded.add(count / channels / static_cast<double>(r));
    ++taken;
    if (auto_stop && recorded.total() >= stop_minutes * 60 + stop_seconds) {
      auto_stop = 0;  // once: recording on again must not stop at the next buffer
      message = minutes_seconds("Recorded %02d:%02d", recorded, nullptr);
      show_record_text(message);
      stop_at("");
      stopped = true;
    }
  }
  if (taken && !stopped) {
    message = minutes_seconds("Recorded %02d:%02d", recorded, nullptr);
    show_record_text(message);
  }
  int d = dropped.load(std::memory_order_relaxed);
  if (d > dropped_reported) {
    console_print("Recorder lost " + std::to_string(d - dropped_reported) + " buffers",
                  console_sink::red);
    dropped_reported = d;
  }
  collecting = 0;
  return taken;
}

// show_record_text: the caption, only when it changes: the buttons' frames come once a second
void recorder::show_record_text(const std::string& text) {
  if (text == shown_text) return;
  shown_text = text;
  if (view) view->show_record_text(text);
}

// memory_low: once for each second recorded, whether the system has less than min_free_memory
// left to give (unknown counts as enough)
bool recorder::memory_low() {
  int second = recorded.total();
  if (second == memory_checked_at) return false;
  memory_checked_at = second;
  long long left = memory_left ? memory_left() : available_memory();
  return left >= 0 && left < min_free_memory;
}

// stop_at: recording off, with a console line for the reason (none for the set stop time).
void recorder::stop_at(const std::string& reason) {
  if (!reason.empty()) console_print(reason, console_sink::red);
  on.store(0);
  if (view) view->set_record_buttons(0);
  console_run("stopped-recording");
}

// refused: the refusal into *out when asked for; false.
static bool refused(std::string* out, const std::string& why) {
  if (out) *out = why;
  return false;
}

bool recorder::start_saving(std::string* refusal) {
  if (saving.load()) return refused(refusal, "a save is running");
  if (buffers.empty()) return refused(refusal, "nothing recorded");
  std::string dir = desktop_dir();
  if (dir.empty()) {
    const char* line = "Recorder found no desktop folder to save in";
    console_print(line, console_sink::red);
    return refused(refusal, line);
  }
  console_print(file_name, console_sink::yellow);
  std::string path = dir + "/" + file_name;
  if (!file.open(path, rate, channels)) {
    console_print("Could not write " + path, console_sink::red);
    return refused(refusal, "Could not write " + path);
  }
  console_print(path, console_sink::yellow);
  save_position = buffers.begin();
  saved.clear();
  saving.store(1);
  return true;
}

int recorder::save_some() {
  if (!saving.load()) return 0;
  if (save_position == buffers.end()) {
    end_save(file.finish());
    return 0;
  }
  const std::vector<float>& b = *save_position;
  int frames = static_cast<int>(b.size()) / channels;
  interleaved.resize(b.size());
  const float* left = b.data();
  const float* right = left + frames;
  for (int i = 0; i < frames; ++i) {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = right[i];
  }
  if (!file.write(interleaved.data(), interleaved.size())) {
    end_save(false);
    return 0;
  }
  ++save_position;
  saved.add(frames / static_cast<double>(rate));
  message = minutes_seconds("Saved %02d:%02d of %02d:%02d", saved, &recorded);
  if (view) view->show_save_text(message);
  return 1;
}

void recorder::end_save(bool ok) {
  if (!ok) {
    file.abort();
    console_print("Could not save the recording", console_sink::red);
  }
  saving.store(0);
  saved.clear();
  std::vector<float>().swap(interleaved);
  save_position = buffers.end();
  if (view) view->show_save_text(ok ? "Overwrite" : "Save");
}

void recorder::clear() {
  if (saving.load() || buffers.empty()) return;
  buffers.clear();
  save_position = buffers.end();
  recorded_bytes = 0;
  rate = 0;
  recorded.clear();
  memory_checked_at = -1;
  show_record_text("Record");
}

bool recorder::set_fname(const std::string& name) {
  if (!saved_file_name(name)) return false;
  file_name = name;
  return true;
}

void recorder::switch_on(int state) {
  if (!state) collect();  // what was recorded before the switch belongs to the recording
  if (state && !on.load()) {
    int frames = audio_out ? static_cast<int>(audio_out->samples_per_channel) : 1024;
    reserve(frames, SAMPLE_RATE);
  }
  on.store(state ? 1 : 0);
}

void recorder::start_recording() {
  switch_on(1);
  if (view) view->set_record_buttons(1);
}

void recorder::stop_recording() {
  collect();  // what was recorded before the stop belongs to the recording
  stop_at("");
}

void recorder::set_stop_time(int minutes, int seconds) {
  if (minutes >= 0) stop_minutes = minutes;
  if (seconds >= 0) stop_seconds = seconds;
  auto_stop = 1;
}
