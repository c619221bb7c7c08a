// The recorder: a copy of every output buffer kept in memory while recording is on, written on
// request to a WAV file of 32-bit float samples in the user's desktop folder, one buffer per
// pass of the main loop so the program plays on while it saves. The render only copies each
// buffer into a slot of a ring made beforehand; the UI side takes the slots into the recording,
// counts the time, shows it and stops at the set time. Nothing on the render allocates, formats
// or writes a file. The recording stays in memory after a save: saving again writes it again.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <vector>
#include "sound/wav_file.h"

// Buffers handed from the render to the UI side: one producer, one consumer, no lock. Slots are
// made by reserve, which must not run while the render may push (the stream stopped, or under
// the lock the render takes).
class block_queue {
 public:
  // reserve: room for slots buffers of up to floats samples each; keeps what fits already.
  void reserve(int slots, int floats);
  // push (render): copies count floats and the rate into the next slot. False, copying nothing,
  // when the queue is full or the buffer is larger than a slot.
  bool push(const float* samples, int count, int rate);
  // front (UI): the oldest slot's samples, or null when empty; pop drops it.
  const float* front(int& count, int& rate) const;
  void pop();
  int capacity() const { return slot_floats; }
  int slots() const { return num_slots; }

 private:
  std::vector<float> store;     // num_slots slots of slot_floats
  std::vector<int> counts, rates;
  int num_slots = 0, slot_floats = 0;
  std::atomic<unsigned> head{0};  // slots pushed, ever (render)
  std::atomic<unsigned> tail{0};  // slots popped, ever (UI)
};

// What shows the recorder on screen: the two Record checkbuttons and the Save button.
class recorder_view {
 public:
  // set_record_buttons: both Record checkbuttons on or off, telling their listeners.
  virtual void set_record_buttons(int on) = 0;
  // show_record_text: the caption of both Record checkbuttons.
  virtual void show_record_text(const std::string& text) = 0;
  // show_save_text: the caption of the Save button.
  virtual void show_save_text(const std::string& text) = 0;

 protected:
  ~recorder_view() = default;
};

// time_count: seconds counted as the recorder counts them, a fraction carried into whole
// seconds and minutes.
struct time_count {
  double fraction = 0;
  int minutes = 0, seconds = 0;
  void add(double secs);
  int total() const { return minutes * 60 + seconds; }
  void clear() { *this = time_count(); }
};

class recorder {
 public:
  static constexpr int channels = 2;
  static constexpr double queue_seconds = 2;  // how long the UI side may fall behind
  // A recording lives in memory until it is saved: it stops at an hour (about 635 MB at 44100 Hz),
  // or before that when the system has less than min_free_memory left to give, checked once a
  // second of recording. Either way it stays whole and saveable.
  static constexpr int max_seconds = 3600;
  static constexpr long long min_free_memory = 256ll << 20;

  std::string file_name = "tir.wav";   // in the desktop folder; one path component
  std::list<std::vector<float>> buffers;  // the recording: each buffer left half, right half
  std::list<std::vector<float>>::iterator save_position;  // the next buffer to write
  uint64_t recorded_bytes = 0;         // sample bytes of the recording
  int rate = 0;                        // sample rate of the recording; 0 while empty
  std::vector<float> interleaved;      // one buffer's frames, left and right, while saving
  wav_writer file;                     // the WAV file being saved
  std::atomic<int> on{0};              // recording: the render hands buffers over
  std::atomic<int> saving{0};          // 1 from the start of a save to its end
  std::atomic<int> dropped{0};         // buffers the queue had no room for (render)
  int dropped_reported = 0;            // of those, the ones already told
  time_count recorded;                 // time recorded (get-var recorder.mins, recorder.secs)
  time_count saved;                    // time written while saving
  int auto_stop = 0;                   // stop at stop_minutes:stop_seconds of recording
  int stop_minutes = 0, stop_seconds = 0;
  std::string message;                 // the last progress text
  recorder_view* view = nullptr;       // the buttons; not owned, may be null
  std::string shown_text;              // the Record caption last shown
  long long (*memory_left)() = nullptr;  // the system's available bytes, -1 unknown; null: the
                                         // system's own (base/memory.h); tests give their own
  int memory_checked_at = -1;          // the recorded second of the last check
  block_queue queue;

  recorder();
  // ~recorder: finishes a save that is running, discards the recording, logs
  // "-- destroyed recorder --".
  ~recorder();
  recorder(const recorder&) = delete;
  recorder& operator=(const recorder&) = delete;

  // The render's part: while on and not saving, hands one buffer of frames per channel (left
  // half, right half) to the UI side. Never allocates, logs or waits.
  void add(const float* buffer, int frames, int rate) {
    if (!on.load(std::memory_order_acquire) || saving.load(std::memory_order_acquire)) return;
    if (!queue.push(buffer, frames * channels, rate)) dropped.fetch_add(1, std::memory_order_relaxed);
  }

  /*
   * collect: the UI side's part, once per main-loop pass: takes the buffers handed over into the
   * recording, counts their time and shows "Recorded MM:SS" on the Record buttons when it
   * changes; stops at the auto-stop time, at max_seconds, when the system has less than
   * min_free_memory left, or when the recording would outgrow a WAV file. Console lines:
   * "Recorder ran out of memory!" for a buffer that could not be kept, one for buffers the queue
   * dropped, one for each stop but the set time's. Returns the number of buffers taken.
   */
  int collect();
  // reserve: room in the queue for queue_seconds of buffers of frames per channel at rate.
  // Called before recording starts and after the stream changes, never while the render pushes.
  void reserve(int frames, int rate);

  /*
   * start_saving: opens the WAV file (through a temporary file) in the desktop folder and writes
   * its header, printing the name and the full path in the console. Nothing happens while
   * saving or with nothing recorded; a folder or file that cannot be made is reported in the
   * console and no save starts. Returns whether a save started; when not, *refusal (if given)
   * says why: "a save is running", "nothing recorded", or the console's line.
   */
  bool start_saving(std::string* refusal = nullptr);
  /*
   * save_some: writes the next recorded buffer, showing "Saved MM:SS of MM:SS" on the Save
   * button; past the last one the header takes its sizes and the file its name, and the Save
   * button reads "Overwrite". Returns 0 when the save has ended (or none runs), else 1.
   */
  int save_some();
  // clear: discards the recording; nothing while a save runs.
  void clear();
  // set_fname: the file name, when it is a name the desktop folder can take as a saved file
  // (saved_file_name: one plain name, no control character, short enough for its temporary
  // file); false otherwise, the name unchanged.
  bool set_fname(const std::string& name);
  // start_recording: both Record buttons on; recording from the next buffer.
  void start_recording();
  // stop_recording: both Record buttons off, then the script procedure stopped-recording runs.
  void stop_recording();
  // switch_on: the Record button's own state, as its listener reports it.
  void switch_on(int state);
  // set_stop_time: the auto-stop's minutes or seconds (-1 keeps one); switches auto-stop on.
  void set_stop_time(int minutes, int seconds);

 private:
  int collecting = 0;  // inside collect
  void stop_at(const std::string& reason);
  void end_save(bool ok);
  void show_record_text(const std::string& text);
  bool memory_low();
};

extern recorder* main_recorder;
