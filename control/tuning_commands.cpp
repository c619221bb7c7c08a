// Tuning and keyboard commands. Note names are looked up in the western table after upper-casing
// their first character only, so "db" finds Db while "DB" finds nothing.
#include "control/tuning_commands.h"
#include "control/scale_notes.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "base/input.h"
#include "stage/board_settings.h"
#include "stage/instrument.h"
#include "sound/scale_state.h"
#include "sound/intervals.h"
#include "sound/western_notes.h"

namespace {

struct chord_row {
  const char* name;
  int count;
  int semitones[6];
};

const chord_row chords[] = {
    {"", 3, {0, 4, 7}},           {"m", 3, {0, 3, 7}},          {"maj7", 4, {0, 4, 7, 11}},
    {"m7", 4, {0, 3, 7, 10}},     {"sus4", 3, {0, 5, 7}},       {"7sus4", 4, {0, 5, 7, 10}},
    {"6", 4, {0, 4, 7, 9}},       {"m6", 4, {0, 3, 7, 9}},      {"7", 4, {0, 4, 7, 10}},
    {"9", 5, {0, 4, 7, 10, 14}},  {"5", 2, {0, 7}},             {"69", 5, {0, 4, 7, 9, 14}},
    {"11", 6, {0, 4, 7, 10, 14, 17}}, {"13", 6, {0, 4, 7, 10, 14, 21}}, {"add9", 4, {0, 4, 7, 14}},
    {"m9", 5, {0, 3, 7, 10, 14}}, {"maj9", 5, {0, 4, 7, 11, 14}}, {"+", 3, {0, 4, 8}},
    {"07", 4, {0, 3, 6, 10}},     {"0", 3, {0, 3, 6}},
};

const char* interval_short[13] = {"", "2b", "2", "3b", "3", "4", "4#", "5", "6b", "6", "7b", "7", "8"};
const char* interval_long[13] = {"", "minor_second", "second", "minor_third", "third", "perfect_fourth",
                                 "diminished_fifth", "perfect_fifth", "minor_sixth", "sixth",
                                 "minor_seventh", "seventh", "octave"};

int find_note(std::string name) {
  if (name.empty()) return -1;
  name[0] = (char)std::toupper((unsigned char)name[0]);
  return find_western_note(name);
}

std::string format(const char* pattern, double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a);
  return buf;
}

// The default stream format: six significant digits, no trailing zeros.
template <class T>
std::string stream(T v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// A key the board can sound in every octave it lays out: below 1 Hz is no pitch, and past
// 20 kHz the upper octaves of the board run out of the float range.
static const double min_key_hz = 1, max_key_hz = 20000;

/*
 * key instrument [what] [octave]: answers or sets an instrument's key (tonic).
 * A frequency that is not a number, an octave that is not a whole number, or a new key outside
 * min_key_hz .. max_key_hz is refused with an answer that says so, and the key stays.
 */
bool cmd::key::operator()(tokenizer& args) {
  std::string which, what;
  args >> which >> what;
  instrument* ins = find_instrument(which);
  if (!ins) return true;
  float tonic = ins->scale.tonic;
  if (what.empty() || what == "note" || what == "n") {
    std::string name = ins->scale.nearest_name;
    float hz = tonic, distance = 0;
    nearest_note(name, hz, distance);
    if (what.empty()) {
      char buf[256];
      std::snprintf(buf, sizeof buf, "Key @ %0.3f Hz, nearest note is %s @ distance %0.3f Hz", tonic,
                    name.c_str(), distance);
      command_result = buf;
    } else {
      command_result = name;
    }
    return true;
  }
  if (what == "value" || what == "v") {
    command_result = format("%0.3f", tonic);
    return true;
  }
  double v = 0;
  bool number = parse_float(what, -3.0e38, 3.0e38, v);
  if (!number && (std::isdigit((unsigned char)what[0]) || what[0] == '-' || what[0] == '+' ||
                  (what.size() > 1 && what[0] == '.' && std::isdigit((unsigned char)what[1])))) {
    command_result = "key: " + what + " is not a frequency";
    return true;
  }
  if (!(v > 0)) {
    if (what[0] == '.') {
      v = tonic;
    } else {
      int i = find_note(what);
      if (i < 0) {
        command_result = "invalid-note";
        return true;
      }
      v = western_notes[i].hz;
    }
  }
  std::string octave_word;
  args >> octave_word;
  int octave = 0;
  if (!octave_word.empty() && !parse_int(octave_word, -64, 64, octave)) {
    command_result = "key: " + octave_word + " is not an octave from -64 to 64";
    return true;
  }
  double hz = v * std::pow(2.0, octave);
  if (!(hz >= min_key_hz && hz <= max_key_hz)) {
    command_result = "key: " + format("%g", hz) + " Hz is not a key from " + format("%g", min_key_hz) +
                     " to " + format("%g", max_key_hz) + " Hz";
    return true;
  }
  set_instrument_tonic(ins, (float)hz);
  return true;
}

void set_notation(const std::string& text) {
  notation_name = (text == "w" || text == "west" || text == "western") ? "western" : "numeric";
  for_each_instrument([](instrument* ins) { ins->notation_changed(); });
  refresh_scale_notes();
}

bool cmd::notation::operator()(tokenizer& args) {
  std::string mode;
  args >> mode;
  if (mode == "numeric" || mode == "n" || mode == "w" || mode == "west" || mode == "western")
    set_notation(mode);
  else
    command_result = notation_name;
  return true;
}

bool cmd::chord::operator()(tokenizer& args) {
  std::string root, type;
  if (!read_word(args, *this, "a root note", root)) return false;
  args >> type;
  int r = find_note(root);
  if (r < 0) {
    command_result = root + ": bad note";
    return true;
  }
  for (const chord_row& row : chords) {
    if (type != row.name) continue;
    std::string flats, sharps;
    for (int i = 0; i < row.count; ++i) {
      int n = (r + row.semitones[i]) % 12;
      flats += std::string(western_flat_name(n)) + " ";
      sharps += std::string(western_sharp_name(n)) + " ";
    }
    command_result = flats + " or " + sharps;
    return true;
  }
  command_result = type + ": bad chord type";
  return false;
}

bool cmd::note_distance::operator()(tokenizer& args) {
  std::string first, second, longer;
  if (!read_word(args, *this, "two notes", first) || !read_word(args, *this, "two notes", second)) return false;
  args >> longer;
  int a = find_note(first), b = find_note(second);
  if (a < 0 || b < 0) {
    command_result = (a < 0 ? first : second) + ": bad note";
    return false;
  }
  int i = a < b ? b - a : b - a + 12;
  command_result = interval_short[i];
  if (!longer.empty()) command_result += std::string(" ") + interval_long[i];
  return true;
}

bool cmd::get_intervals::operator()(tokenizer& args) {
  std::string what;
  args >> what;
  std::string answer;
  if (what == "piano") {
    for (int i = 0; i < 12; ++i) answer += std::string(western_notes[i].flat) + " " + stream(western_notes[i].hz) + " ";
  } else {
    for (auto& interval : interval_ratios) answer += interval.first + " " + stream(interval.second) + " ";
  }
  command_result = answer;
  return true;
}

bool cmd::load_scale::operator()(tokenizer& args) {
  std::string which, name;
  args >> which >> name;
  if (name.empty()) {
    command_result = ": not found";
    return true;
  }
  if (!valid_scale_name(name)) {
    command_result = "bad scale name: " + name;
    return true;
  }
  instrument* ins = find_instrument(which);
  if (!ins || !ins->scale.load_scale(name)) {
    command_result = name + ": not found";
    return true;
  }
  current_scale_name = name;
  refresh_scale_notes();
  command_result = "scale is " + name;
  return true;
}

/*
 * num-octaves n: n not above 0 (or missing) gives one octave; a word that is not a whole number,
 * or more octaves than the board lays out, is refused with an answer and changes nothing.
 */
bool cmd::num_octaves::operator()(tokenizer& args) {
  std::string word;
  args >> word;
  int n = 0;
  if (!word.empty() && !parse_int(word, INT32_MIN, max_octaves, n)) {
    command_result = "num-octaves: " + word + " is not a whole number of octaves up to " + std::to_string(max_octaves);
    return true;
  }
  set_num_octaves(n);
  return true;
}

void set_gb_layout() {
  set_us_layout();
  key_layout.normal += '#';
  key_layout.shifted += '~';
  key_layout.shifted[key_layout.normal.find('2')] = '"';
  key_layout.shifted[key_layout.normal.find('\'')] = '@';
  key_layout.length = (int)key_layout.normal.size();
}

bool cmd::set_kb_layout::operator()(tokenizer& args) {
  std::string name;
  args >> name;
  if (name == "us" || name == "usa") {
    set_us_layout();
  } else if (name == "gb" || name == "uk") {
    set_gb_layout();
  } else {
    command_result = layout;
    return false;
  }
  layout = name;
  return true;
}

bool set_tuning_var(var_args& a) {
  std::string name;
  if (!a.word_in(name)) return false;
  // The tuning in use is not read again: the start-up scripts name it at every start, and
  // retuning would put its ratios over a scale's custom tuning.
  bool in_use = !name.empty() && name + ".tuning" == intervals_file;
  if (!in_use && (name.empty() || !load_intervals(name + ".tuning"))) {
    command_result = "bad tuning";
    return false;
  }
  current_tuning_name = name;
  if (!in_use) {
    for_each_instrument([](instrument* ins) { ins->tuning_changed(); });
    if (instrument* shown = get_current_instrument()) shown->scale.show_tonic();
  }
  console_run("list2var [get-intervals]");
  return true;
}

void get_tuning_var(std::string& answer) {
  std::string name = current_tuning_name;
  if (name.empty()) {
    static const std::string kind = ".tuning";
    name = intervals_file;
    if (name.size() > kind.size() && name.compare(name.size() - kind.size(), kind.size(), kind) == 0)
      name.resize(name.size() - kind.size());
  }
  answer += name + ' ';
}
