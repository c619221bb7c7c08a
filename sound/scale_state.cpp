// The scale state: tonic and nearest note, the scale file and the custom tuning file. Loads read
// into locals first and change the state only once the file proved readable, so a failed load
// leaves the scale exactly as it was, name and notes together.
#include "sound/scale_state.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <sstream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "sound/intervals.h"
#include "sound/western_notes.h"

std::string current_scale_name;
shown_tonic_values shown_tonic;
void (*show_tonic_hook)(const scale_state& shown) = nullptr;

static bool ends_with(const std::string& s, const char* tail) {
  std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A scale's files: the scale file itself, and beside it its custom tuning and, for the
// microtonal keyboard, its ranges and drones, each named by the scale's name and a tail of which
// ".intervals" is the longest.
static const char scale_kind[] = ".scale";
static const char longest_scale_tail[] = ".intervals";

bool valid_scale_name(const std::string& scale_name) {
  const std::size_t kind = sizeof scale_kind - 1;
  return scale_name.size() > kind && ends_with(scale_name, scale_kind) &&
         saved_file_name(scale_name + longest_scale_tail);
}

scale_state::scale_state() : intervals(interval_ratios) { set_tonic(western_notes[0].hz); }

void scale_state::count_ranges() {
  num_notes = (int)notes.size();
  num_ranges = num_notes > 1 ? num_notes - 1 : 0;
  last_range = num_ranges - 1;
}

/*
 * set_tonic: asks the matcher for the western note nearest hz (the distance starts at 0 and the
 * Hz at hz, so a tonic below the matcher's range keeps the value asked for) and snaps to it
 * within 0.1 Hz. Side effects: the tonic fields and the nearest-note fields; tonic_changed.
 */
int scale_state::set_tonic(float hz) {
  // An infinite tonic (a huge octave count, a runaway shift) would make every note infinite.
  if (!(hz > 0) || !std::isfinite(hz + hz)) return 0;
  nearest_hz = hz;
  nearest_distance = 0;
  nearest_index = nearest_note(nearest_name, nearest_hz, nearest_distance);
  tonic = nearest_distance * nearest_distance < 0.01f ? nearest_hz : hz;
  lower_tonic = 0.5f * tonic;
  upper_tonic = tonic + tonic;
  if (listener) listener->tonic_changed();
  return 1;
}

/*
 * show_tonic: formats the settings screen's nearest-note label and Key (Hz) field into
 * shown_tonic and hands them to the settings screen through show_tonic_hook when it is set.
 */
void scale_state::show_tonic() const {
  char text[256];
  std::snprintf(text, sizeof text, " nearest note = %s @ %0.3f Hz", nearest_name.c_str(), nearest_hz);
  shown_tonic.nearest_note_text = text;
  std::snprintf(text, sizeof text, "%.3f", tonic);
  shown_tonic.key_text = text;
  shown_tonic.key_value = tonic;
  // Settings-screen hook: label text, Key (Hz) field and its layout, scale-notes refresh.
  if (show_tonic_hook) show_tonic_hook(*this);
}

void scale_state::set_notes(const std::vector<int>& on) {
  notes.clear();
  name.clear();
  size_t n = std::min(on.size(), interval_names.size());
  for (size_t i = 0; i < n; ++i) {
    if (!on[i]) continue;
    notes.push_back(interval_names[i]);
    name += interval_names[i];
  }
  // a scale is saved under its name: the notes' names alone could name any file of user/
  if (!name.empty()) name += scale_kind;
  count_ranges();
  if (listener) listener->scale_changed();
  current_scale_name = name;
}

/*
 * load_scale: reads the scale file into locals, then commits the name and notes, reads the
 * custom tuning (or takes the globals' interval map) and tells scale_loaded.
 * Result: see the header. Log lines: "!!! bad scale name: ... !!!", "!!! bad scale file: ... !!!"
 * for a file without a count, "!!! short scale file: ... !!!" for one with fewer names than its
 * count; a missing file is silent.
 */
bool scale_state::load_scale(const std::string& scale_name) {
  if (!valid_scale_name(scale_name)) {
    log_file << "!!! bad scale name: " << scale_name << " !!!" << std::endl;
    return false;
  }
  std::string path = user_data_dir + scale_name;
  std::vector<std::string> read;
  bool counted = false;
  load_result r = load_user_file(scale_name, "scale", [&](std::istringstream& file) {
    std::string key;
    int count = 0;
    read.clear();
    counted = (file >> key) && read_int(file, 0, INT32_MAX, count);
    if (!counted) return false;
    if (count > 0) file >> key;
    for (int i = 0; i < count; ++i) {  // bounded by the words the file actually holds
      std::string note;
      if (!(file >> note)) break;
      read.push_back(note);
    }
    if ((int)read.size() < count) {
      log_file << "!!! short scale file: " << path << " holds " << read.size() << " of " << count
               << " notes !!!" << std::endl;
      return false;
    }
    return true;
  });
  // a short file gives the notes it holds; it was kept aside, so the save at quit loses nothing
  if (r == load_result::missing || (r == load_result::damaged && !counted)) return false;
  name = scale_name;
  notes.swap(read);
  count_ranges();
  if (!load_custom_tuning()) intervals = interval_ratios;
  if (listener) listener->scale_loaded();
  return true;
}

bool scale_state::save_scale() const {
  std::string path = user_data_dir + name;
  if (!valid_scale_name(name)) return false;
  bool ok = save_atomically(path, [&](std::ostream& out) {
    out << "num_notes " << notes.size() << "\n";
    out << "notes ";
    for (auto& n : notes) out << n << ' ';
    out << "\n";
  });
  if (ok) log_file << "+++ saved scale into " << path << " +++" << std::endl;
  return ok;
}

/*
 * load_custom_tuning: overlays the pairs of the ".intervals" file on intervals, stopping at the
 * count or at the first pair that does not read. Log lines: the "couldnt load" line above; a
 * file with fewer pairs than its count also logs "!!! short custom tuning: ... !!!".
 */
bool scale_state::load_custom_tuning() {
  std::string file_name = name + ".intervals";
  std::string path = user_data_dir + file_name;
  std::map<std::string, float> overlaid;
  bool counted = false;
  load_result r = load_result::missing;
  if (valid_scale_name(name)) {
    r = load_user_file(file_name, "custom tuning", [&](std::istringstream& file) {
      std::string key;
      int count = 0;
      overlaid = intervals;
      counted = (file >> key) && read_int(file, 0, INT32_MAX, count);
      if (!counted) return false;
      int read = 0;
      for (; read < count; ++read) {
        std::string interval;
        float ratio = 0;
        if (!(file >> interval) || !read_float(file, 1e-6, max_interval_ratio, ratio)) break;
        overlaid[interval] = ratio;
      }
      if (read < count) {
        log_file << "!!! short custom tuning: " << path << " holds " << read << " of " << count
                 << " intervals !!!" << std::endl;
        return false;
      }
      return true;
    });
  }
  // a short file overlays the pairs it holds (it was kept aside)
  if (r == load_result::missing || (r == load_result::damaged && !counted)) {
    log_file << "!!! couldnt load custom tuning from: " << path << "; will use defaults. +++" << std::endl;
    return false;
  }
  intervals.swap(overlaid);
  return true;
}

bool scale_state::save_custom_tuning() const {
  std::string path = user_data_dir + name + ".intervals";
  bool ok = valid_scale_name(name) && save_atomically(path, [&](std::ostream& out) {
              out << "num_intervals " << intervals.size() << "\n";
              for (auto& i : intervals) out << i.first << ' ' << i.second << "\n";
            });
  if (!ok) log_file << "!!! could not save custom tuning in " << path << " !!!" << std::endl;
  return ok;
}
