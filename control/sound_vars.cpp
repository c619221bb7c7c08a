// The FFT display's, the curve mixing time's and the recorder's set-var and get-var rows.
#include "control/sound_vars.h"
#include "base/safe_file.h"
#include "editors/fft.h"
#include "sound/play.h"
#include "sound/recorder.h"

// Stop times beyond a day are nothing a recording reaches before its file is full.
static const int max_stop_minutes = 24 * 60;
static const int max_stop_seconds = 24 * 3600;

bool set_fft_var(var_args& a) {
  int v = 0;
  if (!a.int_in(INT32_MIN, INT32_MAX, v)) return false;
  if (!fft_display) return true;
  // the arrow as the other state, then its click: that state is what it becomes
  fft_display->fold.set_direction(v ? 2 : 4);
  fft_display->clicked(fft_display->fold);
  return true;
}

void get_fft_var(std::string& answer) { put(answer, fft_display && !fft_display->is_folded() ? 1 : 0); }

// An hour is longer than any edit is listened to while it fades in.
static const double max_mixing_time = 3600;

bool set_mixing_time_var(var_args& a) {
  float t = 0;
  if (!a.float_in(-max_mixing_time, max_mixing_time, t)) return false;
  if (!(t > 0)) return a.skip_in_console("Bad mix time ie <= 0");
  curve_mixing_time = t;
  return true;
}

void get_mixing_time_var(std::string& answer) { put(answer, curve_mixing_time); }

bool set_recorder_fname_var(var_args& a) {
  std::string name = a.word();
  if (name.empty()) return a.refuse("needs a file name");
  if (!main_recorder || main_recorder->set_fname(name)) return true;
  // the name itself is not repeated: it may hold a line break, or be a hundred kilobytes long
  return a.refuse("not a file name a save can take (one name of at most " +
                  std::to_string(255 - max_save_tail) + " bytes, no '/' and no control character)");
}

bool set_recorder_stop_mins_var(var_args& a) {
  int v = 0;
  if (!a.int_in(0, max_stop_minutes, v)) return false;
  if (main_recorder) main_recorder->set_stop_time(v, -1);
  return true;
}

bool set_recorder_stop_secs_var(var_args& a) {
  int v = 0;
  if (!a.int_in(0, max_stop_seconds, v)) return false;
  if (main_recorder) main_recorder->set_stop_time(-1, v);
  return true;
}

bool set_recorder_start_var(var_args&) {
  if (main_recorder) main_recorder->start_recording();
  return true;
}

bool set_recorder_stop_var(var_args&) {
  if (main_recorder) main_recorder->stop_recording();
  return true;
}

bool set_recorder_save_var(var_args& a) {
  std::string refusal;
  return !main_recorder || main_recorder->start_saving(&refusal) || a.refuse(refusal);
}

bool set_recorder_clear_var(var_args&) {
  if (main_recorder) main_recorder->clear();
  return true;
}

void get_recorder_mins_var(std::string& answer) { put(answer, main_recorder ? main_recorder->recorded.minutes : 0); }
void get_recorder_secs_var(std::string& answer) { put(answer, main_recorder ? main_recorder->recorded.seconds : 0); }
