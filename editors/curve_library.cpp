// The curve library: its file, read through the user-file frame so that a damaged one is kept
// aside, and the stepping and editing of its list, each printed on the console.
#include "editors/curve_library.h"
#include <algorithm>
#include <sstream>
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "base/world_lock.h"
#include "editors/basic_editor.h"

curve_library* waveforms_library = nullptr;
curve_library* sin_library = nullptr;
curve_library* cos_library = nullptr;
curve_library* attack_library = nullptr;
curve_library* decay_library = nullptr;
curve_library* octave_shift_library = nullptr;

// A sustain point lives on its attack curve's x range; past this a file is damaged.
static const double max_sustain = 1e6;

// How long the answer to a library key stays in the folded console: the crossfade's progress
// lines that follow it would push it out of sight within half a second.
static const double library_line_hold = 3;

static void say(const std::string& text) { console_print_held(text, console_sink::current, library_line_hold); }

curve_library::curve_library(const std::string& name, int sustain)
    : filename(name), has_sustain(sustain ? 1 : 0) {
  load(filename);
}

curve_library::~curve_library() { save(); }

/*
 * read: the count line, then that many curves, each with its sustain line when the library has
 * sustain. The count never sizes anything: curves are kept only as they are read, and a file
 * that names more curves than it holds, or more than the bounds allow, is refused whole.
 */
bool curve_library::read(std::istream& in) {
  std::string key;
  int n = 0;
  if (!(in >> key) || !read_int(in, 0, max_library_curves, n)) return false;
  std::vector<multi_curve> got;
  std::vector<float> sus;
  long long points = 0;
  for (int i = 0; i < n; ++i) {
    multi_curve c;
    if (!c.read(in)) return false;
    points += c.get_total_points();
    if (points > max_library_points) return false;
    // the working lists of the subdivision: only the sampled points are read from a preset
    for (bezier_segment& s : c.segments) s.pts.clear();
    got.push_back(std::move(c));
    if (has_sustain) {
      float g = 0;
      if (!(in >> key) || !read_float(in, -max_sustain, max_sustain, g)) return false;
      sus.push_back(g);
    }
  }
  curves.swap(got);
  sustains.swap(sus);
  cur = 0;
  return true;
}

bool curve_library::load(const std::string& file_name) {
  load_result r = load_user_file(
      file_name, "curve library", [this](std::istringstream& in) { return read(in); }, max_curve_file_bytes);
  cur = 0;
  if (r != load_result::loaded) return false;
  log_file << "+++ loaded " << num_curves() << " curves from: " << file_name << " +++" << std::endl;
  return true;
}

void curve_library::write(std::ostream& out) {
  out.unsetf(std::ios::floatfield);
  out.precision(6);
  out << "num_curves " << num_curves() << '\n';
  for (int i = 0; i < num_curves(); ++i) {
    curves[i].write(out);
    if (has_sustain) out << "sustain " << (i < static_cast<int>(sustains.size()) ? sustains[i] : 1.0f) << '\n';
  }
}

bool curve_library::save() {
  // the library's curves are copies the render never reads: the file is written off the lock
  bool written = false;
  outside_world_lock([&] { written = save_atomically(user_data_dir + filename, [this](std::ostream& o) { write(o); }); });
  if (!written) {
    log_file << "!!! cannot save curve library: " << filename << " !!!" << std::endl;
    return false;
  }
  log_file << "+++ saved curve library: " << filename << " +++" << std::endl;
  return true;
}

float curve_library::current_sustain() const {
  return keyboard_keyboard_sustain ? keyboard_keyboard_sustain->g : 1.0f;
}

/*
 * step_to: curve i becomes current. Side effects: the keyboard-keyboard's sustain point takes the
 * curve's sustain value (and its editor's marker follows); "loaded NAME [K/N]".
 */
const multi_curve* curve_library::step_to(int i) {
  cur = i;
  if (has_sustain && keyboard_keyboard_sustain && cur < static_cast<int>(sustains.size()))
    keyboard_keyboard_sustain->set(sustains[cur]);
  say("loaded " + position());
  return &curves[cur];
}

std::string curve_library::position() const {
  if (curves.empty() || cur < 0 || cur >= num_curves()) return "none";
  return curves[cur].name + " [" + std::to_string(cur + 1) + "/" + std::to_string(num_curves()) + "]";
}

// current: what the line of a change of the library ends with: the preset that is now current.
std::string curve_library::current() const { return " (current: " + position() + ")"; }

const multi_curve* curve_library::prev() {
  if (curves.empty()) return nullptr;
  return step_to(cur <= 0 ? num_curves() - 1 : cur - 1);
}

const multi_curve* curve_library::next() {
  if (curves.empty()) return nullptr;
  return step_to(cur >= num_curves() - 1 ? 0 : cur + 1);
}

// room_for: the library within max_library_points with c added in place of the curve at
// `instead` (-1: none), which is what a file of it may hold; else a console line
bool curve_library::room_for(const multi_curve& c, int instead) const {
  long long points = c.get_total_points();
  for (int i = 0; i < num_curves(); ++i)
    if (i != instead) points += curves[i].get_total_points();
  if (points <= max_library_points) return true;
  say("the library holds " + std::to_string(max_library_points) + " points at most: the curve is not kept");
  return false;
}

void curve_library::replace(const multi_curve& c) {
  if (curves.empty() || !room_for(c, cur)) return;
  curves[cur] = c;
  if (has_sustain) sustains[cur] = current_sustain();
  say("replaced curve " + std::to_string(cur) + current());
}

void curve_library::add(const multi_curve& c) {
  if (num_curves() >= max_library_curves || !room_for(c, -1)) return;
  curves.push_back(c);
  if (has_sustain) sustains.push_back(current_sustain());
  // the preset just added is the current one, so that - takes it back
  cur = num_curves() - 1;
  say("added curve " + std::to_string(cur) + current());
}

void curve_library::insert(const multi_curve& c) {
  if (num_curves() >= max_library_curves || !room_for(c, -1)) return;
  cur = std::max(0, std::min(cur, num_curves()));
  curves.insert(curves.begin() + cur, c);
  if (has_sustain) sustains.insert(sustains.begin() + cur, current_sustain());
  say("inserted curve " + std::to_string(cur) + current());
}

void curve_library::erase() {
  if (curves.empty()) return;
  curves.erase(curves.begin() + cur);
  if (has_sustain) sustains.erase(sustains.begin() + cur);
  cur = std::max(0, std::min(cur, num_curves() - 1));
  say("erased curve " + std::to_string(cur) + current());
}

void curve_library::move(int delta) {
  if (curves.empty()) return;
  long long target = static_cast<long long>(cur) + delta;
  int to = static_cast<int>(std::max(0LL, std::min(target, static_cast<long long>(num_curves() - 1))));
  std::swap(curves[cur], curves[to]);
  if (has_sustain) std::swap(sustains[cur], sustains[to]);
  say("move from: " + std::to_string(cur) + " to: " + std::to_string(to));
  cur = to;
}
