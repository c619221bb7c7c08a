// The microtonal keyboard's construction, its state files and its board: building the ranges
// from the scale, naming and tuning them, the width edits, the visible-range window, scrolling
// and resizing. Every operation here copes with a board of no ranges at all (a one-note scale,
// an empty intervals file, no scale loaded yet): nothing indexes an empty vector.
#include "keyboard/tir.h"
#include "keyboard/tir_commands.h"
#include "keyboard/tir_menu.h"
#include "keyboard/tir_vars.h"
#include "stage/screens.h"
#include "stage/tempo_targets.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include "base/checked_number.h"
#include "base/input.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "sound/intervals.h"
#include "sound/western_notes.h"
#include "widgets/viewport.h"

tir* microtonal_keyboard_instrument = nullptr;
float delta_drone_master_volume = 0.01f;

tir::tir() : am_step_in_force(&am_depth_step), helptext("tir.hlp") {
  info.load();
  name = "microtonal-keyboard";
  live_name = "Drones";
  saved_mouse_x = saved_mouse_y = 0;
  scale.listener = this;
  board_view = box<int>(0, 0, view ? view->width : 0, view ? view->height : 0);
  place_screens(1);
  place_tempo_target("gr", &voice.gr);
  place_tempo_target("am", &voice.am);
  place_tempo_target("fm", &voice.fm);
  offer_tir_commands();
  add_tir_var_rows();
}

/*
 * place_screens: the keyboard's editors take their entries of the screen table (on 1) or leave
 * them (on 0).
 */
void tir::place_screens(int on) {
  place_screen(SCREEN_VOICE_WAVEFORM_EDITOR, on ? &waveform_editor : nullptr);
  place_screen(SCREEN_MODULATION_EDITOR, on ? &modulation_editor : nullptr);
  place_screen(SCREEN_GATER_EDITOR, on ? &gater_editor : nullptr);
  place_screen(SCREEN_DRONE_WAVEFORM_EDITOR, on ? &drone_editor : nullptr);
}

tir::~tir() {
  if (&keyboard_menu() == &menu_items) install_keyboard_menu(nullptr);
  place_screens(0);
  for (const char* name : {"gr", "am", "fm"}) place_tempo_target(name, nullptr);
  drones.forget();
  log_file << "--- destroyed microtonal-keyboard ---" << std::endl;
}

int tir::ranges_per_octave() const { return scale.num_notes > 1 ? scale.num_notes - 1 : 0; }
// NUM_OCTAVES may come from a hand-edited globals file: never more rows than max_octaves.
int tir::wanted_ranges() const { return ranges_per_octave() * std::min(std::max(NUM_OCTAVES, 0), max_octaves); }

void tir::set_num_ranges(int n) {
  if (n < 1) return;
  ranges.resize(n);
  num_ranges = n;
  last_range = n - 1;
  current_range = std::min(std::max(current_range, 0), last_range);
}

// clear_ranges: a board of no ranges; the voice falls silent at the next buffer.
static void clear_ranges(tir& k) {
  k.ranges.clear();
  k.num_ranges = 0;
  k.last_range = -1;
  k.current_range = 0;
  k.first_visible = k.last_visible = 0;
}

/*
 * setup: the instrument's rebuild from its scale (scale loaded: reload 1; notes toggled: 0).
 * Side effects: the ranges (the ranges file's log lines), label rows, labels, visible ranges,
 * and NUM_OCTAVES when the ranges file sets it.
 */
void tir::setup(int reload) {
  if (wanted_ranges() < 1) {
    clear_ranges(*this);
  } else if (!load_ranges()) {
    set_num_ranges(wanted_ranges());
    set_all_range_widths(last_range, default_range_width);
  }
  set_note_names();
  calc_note_frequencies();
  if (num_ranges) calc_label_positions();
  update_note_labels();
  calc_visible_ranges();
  if (reload) drones.load();
  drones.update_ranges();
  drones.update_pitches();
  drones.reposition(0, last_range);
}

void tir::setup_ranges(int reload) {
  int wanted = wanted_ranges();
  if (wanted < 1) {
    clear_ranges(*this);
  } else if (reload) {
    if (!load_ranges()) {
      set_num_ranges(wanted);
      set_all_range_widths(last_range, default_range_width);
    }
  } else {
    int old = num_ranges;
    set_num_ranges(wanted);
    if (old < num_ranges) set_range_widths(old, last_range, default_range_width);
  }
  set_note_names();
  calc_note_frequencies();
  if (num_ranges) calc_label_positions();
  update_note_labels();
  calc_visible_ranges();
}

std::string tir::ranges_path() const { return user_data_dir + scale.name + ".ranges"; }

/*
 * load_ranges: reads "num_octaves N", "num_ranges M" and M lines "index width".
 * Result: 1 when the file set the ranges, 0 when the caller lays out defaults.
 * Side effects: logs "<< loading ranges from: PATH" and ", done >>>" or, when the file cannot
 * be opened, "!!! couldnt load range pos from PATH, will use defaults +++". A file whose octave
 * and range counts do not fit the scale, or that holds fewer widths than it says, or whose board
 * would end past max_board_right, is not used ("!!! ranges file PATH does not fit the scale,
 * will use defaults !!!") and is kept aside, as the quit writes this file; NUM_OCTAVES then
 * stays. Octaves are clamped to 1 .. max_octaves and widths to 1 .. max_range_width.
 */
int tir::load_ranges() {
  std::string path = ranges_path();
  log_file << "<< loading ranges from: " << path;
  std::vector<int> widths;
  int octaves = 0;
  bool fitted = false, line_ended = false;
  load_result r = load_result::missing;
  if (valid_scale_name(scale.name)) {
    r = load_user_file(scale.name + ".ranges", "ranges", [&](std::istringstream& file) {
      std::string key;
      int count = 0;
      widths.clear();
      if (!(file >> key && read_int(file, INT32_MIN, INT32_MAX, octaves) && file >> key &&
            read_int(file, 1, INT32_MAX, count)))
        return false;
      octaves = std::min(std::max(octaves, 1), max_octaves);
      // Never more widths than the scale can use: a count in the file sizes nothing.
      int fits = ranges_per_octave() * octaves;
      long long right = board_left;
      for (int i = 0; i < count && i < fits; ++i) {
        std::string index;
        int w = 0;
        if (!(file >> index && read_int(file, INT32_MIN, INT32_MAX, w))) return false;
        w = std::min(std::max(w, 1), max_range_width);
        right += w;
        widths.push_back(w);
      }
      fitted = fits >= 1 && count == fits && (int)widths.size() == count && right <= max_board_right;
      // the lines about a damaged file must not run on from the loading line
      if (!fitted && !line_ended) log_file << std::endl;
      line_ended = line_ended || !fitted;
      return fitted;
    });
  }
  if (r == load_result::missing) {
    log_file << std::endl << "!!! couldnt load range pos from " << path << ", will use defaults +++" << std::endl;
    return 0;
  }
  if (r != load_result::loaded) {
    if (!line_ended) log_file << std::endl;
    log_file << "!!! ranges file " << path << " does not fit the scale, will use defaults !!!" << std::endl;
    return 0;
  }
  NUM_OCTAVES = octaves;
  int count = (int)widths.size();
  set_num_ranges(count);
  int x = board_left;
  for (int i = 0; i < count; ++i) {
    ranges[i].set_span(x, widths[i]);
    x = ranges[i].extents.right;
  }
  log_file << ", done >>>" << std::endl;
  return 1;
}

bool tir::save_ranges() const {
  std::string path = ranges_path();
  bool ok = valid_scale_name(scale.name) && save_atomically(path, [&](std::ostream& out) {
              out << "num_octaves " << NUM_OCTAVES << '\n' << "num_ranges " << num_ranges << '\n';
              for (int i = 0; i < num_ranges; ++i) out << i << ' ' << ranges[i].extents.width << '\n';
            });
  if (ok) log_file << "+++ saved ranges in " << path << " +++" << std::endl;
  else log_file << "!!! couldnt save ranges in " << path << " !!!" << std::endl;
  return ok;
}

/*
 * save: the ranges file, the drones file (and "drone.crv"), "waveform1.crv", the scale file and
 * its custom tuning, each logging its own line.
 */
void tir::save() {
  save_ranges();
  drones.save();
  voice.waveform.save("waveform1.crv");
  scale.save_scale();
  scale.save_custom_tuning();
}

void tir::save_state() {
  save();
  info.save();
}

// update_visible: the first and last visible ranges around the current one (steps of
// calc_visible_ranges after the cursor is known).
static void update_visible(tir& k) {
  if (k.num_ranges == 0) {
    k.first_visible = k.last_visible = 0;
    return;
  }
  auto& r = k.ranges;
  int c = std::min(std::max(k.current_range, 0), k.last_range);
  // The current range may lie outside the view after a scroll: step either way to its left edge.
  int f = c;
  while (f > 0 && r[f].extents.left > k.board_view.left) --f;
  while (f < k.last_range && r[f + 1].extents.left <= k.board_view.left) ++f;
  k.first_visible = f;
  int l = std::max(c, f);
  if (r[l].extents.right < k.board_view.right) {
    ++l;
    while (l < k.last_range && r[l].extents.left < k.board_view.right) ++l;
    if (l > k.last_range) l = k.last_range;
  }
  if (l < f) l = f;
  k.last_visible = l;
}

void tir::set_range_widths(int first, int last, int width) {
  if (num_ranges == 0) return;
  first = std::max(first, 0);
  last = std::min(last, last_range);
  if (first > last) return;
  int x = first == 0 ? board_left : ranges[first - 1].extents.right;
  // a huge scale of wide ranges would run the board's edge past an int: those shrink instead
  long long room = (max_board_right - x) / (last - first + 1);
  if (width > room) width = (int)std::max(1LL, room);
  for (int i = first; i <= last; ++i) {
    ranges[i].set_span(x, width);
    x = ranges[i].extents.right;
  }
  drones.reposition(first, last);
  update_visible(*this);
}

void tir::set_all_range_widths(int last, int width) { set_range_widths(0, last, width); }

void tir::set_range_width(int index, int width) {
  if (index < 0 || index > last_range) return;
  range& r = ranges[index];
  int change = std::max(width, 1) - r.extents.width;
  r.set_span(r.extents.left, width);
  for (int i = index + 1; i < num_ranges; ++i)
    ranges[i].set_span(ranges[i].extents.left + change, ranges[i].extents.width);
  drones.reposition(index, last_range);
  update_visible(*this);
}

void tir::move_range_left_edge(int index, int delta) {
  if (index < 0 || index > last_range || delta == 0) return;
  range& r = ranges[index];
  // never narrower than 1 pixel: the pitch divides by the width
  if (r.extents.right - (r.extents.left + delta) < 1) delta = r.extents.right - 1 - r.extents.left;
  if (delta == 0) return;
  r.set_span(r.extents.left + delta, r.extents.width - delta);
  for (int i = 0; i < index; ++i) ranges[i].set_span(ranges[i].extents.left + delta, ranges[i].extents.width);
  board_left = ranges[0].extents.left;
  drones.reposition(0, index);
  update_visible(*this);
}

void tir::move_range_right_edge(int index, int delta) {
  if (index < 0 || index > last_range || delta == 0) return;
  range& r = ranges[index];
  if (r.extents.width + delta < 1) delta = 1 - r.extents.width;
  if (delta == 0) return;
  r.set_span(r.extents.left, r.extents.width + delta);
  for (int i = index + 1; i < num_ranges; ++i)
    ranges[i].set_span(ranges[i].extents.left + delta, ranges[i].extents.width);
  drones.reposition(index, last_range);
  update_visible(*this);
}

void tir::set_all_ranges_to_default_width() { set_all_range_widths(last_range, default_range_width); }

void tir::set_all_ranges_to_current_width() {
  if (num_ranges) set_all_range_widths(last_range, ranges[current_range].extents.width);
}

void tir::set_current_range_to_default_width() { set_range_width(current_range, default_range_width); }

void tir::set_note_names() {
  int per = ranges_per_octave();
  for (int i = 0; i < num_ranges; ++i) {
    int j = per ? i % per + 1 : 0;
    if (j < 1 || j >= scale.num_notes) continue;
    ranges[i].intervals[0] = scale.notes[j - 1];
    ranges[i].intervals[1] = scale.notes[j];
  }
}

// Octave i sounds on half the tonic times 2^i, so with three octaves the board starts an octave
// below the key, plays the key in the second octave and ends an octave above it.
void tir::calc_note_frequencies() {
  int per = ranges_per_octave();
  if (!per) return;
  for (int i = 0; i < num_ranges; ++i) {
    int octave = i / per;
    float tonic_hz = 0.5f * scale.tonic * std::pow(2.0f, (float)octave);
    ranges[i].calc_notes(octave, tonic_hz, scale.intervals);
  }
}

// sample_rate_changed: the steps of every rate-dependent value again, the drones' too.
void tir::sample_rate_changed() {
  for (auto& r : ranges) r.recalc_steps();
  voice.sample_rate_changed();
  if (octave_shift) octave_shift->set_bpm(octave_shift->bpm);
  drones.sample_rate_changed();
}

/*
 * update_note_labels: each edge's name by the notation: western names count from the key's
 * nearest note (modulo 12), numeric names are the interval names; then the octave labels and
 * the tonic flags.
 */
void tir::update_note_labels() {
  static const char* names[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  for (auto& r : ranges) {
    for (int e = 0; e < 2; ++e) {
      if (notation_name == "western") {
        auto found = interval_index.find(r.intervals[e]);  // a name the tuning lacks counts as its first
        int pos = found == interval_index.end() ? 0 : found->second;
        int k = (pos + scale.nearest_index) % 12;
        r.notes[e].name = names[k < 0 ? k + 12 : k];
      } else if (notation_name == "numeric") {
        r.notes[e].name = r.intervals[e];
      }
    }
  }
  int per = ranges_per_octave();
  for (int j = 0; j < num_ranges && per; ++j) {
    ranges[j].label = std::to_string(j / per + 1) + "/" + std::to_string(num_ranges / per);
    ranges[j].tonic_flag = ranges[j].intervals[0] == "1" ? 0 : -1;
  }
}

void tir::tonic_changed() {
  calc_note_frequencies();
  drones.update_pitches();
  update_note_labels();
}

void tir::tuning_changed() {
  scale.intervals = interval_ratios;
  tonic_changed();
}

/*
 * calc_visible_ranges: puts the board cursor (and the voice) under the pointer, finds the current
 * range and the ranges that reach into the board view.
 */
void tir::calc_visible_ranges() {
  cursor_x = board_view.left + mouse_x;
  cursor_y = board_view.bottom + mouse_y;
  voice_x = cursor_x;
  voice_y = cursor_y;
  if (num_ranges == 0) {
    update_visible(*this);
    return;
  }
  if (cursor_x <= ranges[0].extents.left) {
    current_range = 0;
  } else if (cursor_x >= ranges[last_range].extents.right) {
    current_range = last_range;
  } else {
    for (int i = 0; i < num_ranges; ++i)
      if (ranges[i].extents.left <= cursor_x && cursor_x <= ranges[i].extents.right) {
        current_range = i;
        break;
      }
  }
  update_visible(*this);
}

/*
 * scroll: moves the board view by (sdx, sdy) while the pointer keeps its board point, so the
 * pitch under a resting pointer does not change. Side effects: mouse_x, mouse_y, the saved
 * pointer, win_left and win_bottom; with warp and the pointer inside the window, the pointer.
 */
void tir::scroll(int sdx, int sdy, int warp) {
  // the view stays within the board's bounds, so holding a scroll key never overflows its edges
  auto within = [](int at, int d) {
    long long to = std::min(std::max((long long)at + d, -max_board_right), max_board_right);
    return (int)(to - at);
  };
  sdx = within(board_view.left, sdx);
  sdy = within(board_view.bottom, sdy);
  mouse_x -= sdx;
  saved_mouse_x -= sdx;
  mouse_y -= sdy;  // y up: the top-down pointer y grows by sdy
  saved_mouse_y += sdy;
  board_view.left += sdx;
  board_view.right += sdx;
  board_view.bottom += sdy;
  board_view.top += sdy;
  board_view.calc();
  win_left = board_view.left;
  win_bottom = board_view.bottom;
  update_visible(*this);
  int top_y = (view ? view->ymax : 0) - mouse_y;
  if (warp && view && mouse_x > 0 && mouse_x < view->width && top_y > 0 && top_y < view->height)
    warp_mouse(mouse_x, top_y);
}

point<int> tir::window_point(int x, int y) const {
  double w = view ? view->width : board_view.width, h = view ? view->height : board_view.height;
  int wx = static_cast<int>(
      std::fmin(std::fmax(w * ((x - board_view.left) * board_view.width_1), -max_pixels), max_pixels));
  int wy = static_cast<int>(
      std::fmin(std::fmax(h * ((y - board_view.bottom) * board_view.height_1), -max_pixels), max_pixels));
  return {wx, wy};
}

void tir::set_board_view(int left, int bottom, int right, int top) {
  board_view = box<int>(left, bottom, right, top);
}

/*
 * update_board: after a change of the board's height or the window: board_top, the height's
 * share of the view, every range's bottom and top, the label rows. A board of no height gets 2.
 */
void tir::update_board() {
  board_top = board_bottom + board_height;
  if (board_view.height > 0) board_height_fraction = (float)board_height / board_view.height;
  if (board_bottom >= board_top) {
    board_height = 2;
    board_top = board_bottom + 2;
  }
  set_board_height(board_height);
  for (auto& r : ranges) {
    r.extents.bottom = board_bottom;
    r.extents.top = board_top;
    r.extents.calc();
  }
  if (num_ranges) calc_label_positions();
  drones.update_heights();
}

/*
 * num_octaves_changed: the keyboard rebuilds its ranges for NUM_OCTAVES, its drones find theirs
 * again and sound at their fractions of them.
 */
void tir::num_octaves_changed() {
  setup_ranges(0);
  drones.update_ranges();
  drones.update_pitches();
}
