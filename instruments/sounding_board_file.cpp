// The binaural drones' file, "binaural_drones" in the user folder: "num_binaural_drones N", then
// one line "name hz left right side" per drone, the numbers in the default stream format. The
// reader trusts nothing: the whole file is read into drones first, every number bounded, the
// count met by as many lines and nothing after them, and only a file that reads entirely brings
// its drones; anything else is refused with a log line and kept aside as ".bad", so that the
// quit's save never writes over the user's file with what a failed load left.
#include <sys/stat.h>
#include <algorithm>
#include <istream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "instruments/sounding_board.h"

namespace {

const char* const file_name = "binaural_drones";
const char* const count_key = "num_binaural_drones";
constexpr std::size_t max_name = 64;

// printable_word: a name the file can hold and the log and console can show.
bool printable_word(const std::string& w) {
  if (w.empty() || w.size() > max_name) return false;
  for (char c : w)
    if (c <= 0x20 || c > 0x7e) return false;
  return true;
}

bool refuse(std::string& reason, const std::string& why) {
  reason = why;
  return false;
}

}  // namespace

bool read_binaural_drones(std::istream& in, std::vector<binaural_drone>& out, std::string& reason) {
  out.clear();
  std::string key;
  if (!(in >> key)) return true;  // an empty file: no drones
  if (key != count_key) return refuse(reason, std::string("it does not begin with \"") + count_key + "\"");
  int count = 0;
  if (!read_int(in, 0, sounding_board::max_drones, count))
    return refuse(reason, "the count is not a whole number from 0 to " + std::to_string(sounding_board::max_drones));
  for (int i = 0; i < count; ++i) {
    std::string name;
    float hz = 0, left = 0, right = 0;
    int side = 0;
    const std::string which = "drone " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (!(in >> name)) return refuse(reason, "it ends before " + which);
    if (!printable_word(name)) return refuse(reason, which + " has no printable name");
    if (!read_float(in, 0, sounding_board::max_hz, hz)) return refuse(reason, which + " has no frequency");
    if (!read_float(in, 0, sounding_board::max_volume, left) || !read_float(in, 0, sounding_board::max_volume, right))
      return refuse(reason, which + " has a volume that is not a number from 0 to 1");
    if (!read_int(in, binaural_left, binaural_right, side)) return refuse(reason, which + " has no side 1 or 2");
    out.emplace_back(name, hz, left, right, side);
  }
  std::string more;
  if (in >> more) return refuse(reason, "there is more after the last drone");
  return true;
}

/*
 * save: the drones that stay (not those fading out to go), through a temporary file.
 * Side effects: "binaural_drones"; logs "+++ saved all binaurals +++", or why nothing was saved.
 */
void sounding_board::save() {
  const std::string path = user_data_dir + file_name;
  if (path == refused_path) {
    log_file << "!!! did not save binaurals in " << path << ": it did not load and could not be kept aside !!!"
             << std::endl;
    return;
  }
  int staying = 0;
  for (const binaural_drone& d : drones) staying += !d.leaving;
  bool ok = save_atomically(path, [&](std::ostream& out) {
    out << count_key << ' ' << staying << '\n';
    for (const binaural_drone& d : drones)
      if (!d.leaving) out << d.name << ' ' << d.hz << ' ' << d.left << ' ' << d.right << ' ' << d.side << '\n';
  });
  if (ok)
    log_file << "+++ saved all binaurals +++" << std::endl;
  else
    log_file << "!!! couldnt save binaurals in " << path << " !!!" << std::endl;
}

/*
 * load: the file's drones join the list and fade in together from silence.
 * Side effects: the drones, a fade; logs "+++ loaded N binaurals +++" for N > 0, or why the file
 * was refused (then kept as ".bad"; refused_path when it could not be).
 */
void sounding_board::load() {
  const std::string path = user_data_dir + file_name;
  std::vector<binaural_drone> read;
  load_result r = load_user_file(file_name, "binaural drones", [&](std::istringstream& in) {
    std::string reason;
    if (read_binaural_drones(in, read, reason)) return true;
    log_file << "!!! binaural drones file " << path << " refused: " << reason << " !!!" << std::endl;
    read.clear();
    return false;
  });
  if (r != load_result::loaded) {
    struct stat st;
    // a damaged file that could not be kept aside must not be saved over at quit
    if (r == load_result::damaged && ::stat(path.c_str(), &st) == 0) refused_path = path;
    return;
  }
  if (read.empty()) return;
  const int room = std::max(max_drones - num_drones(), 0);
  if ((int)read.size() > room) read.erase(read.begin() + room, read.end());
  start_fade();
  for (binaural_drone& d : read) drones.push_back(d);
  log_file << "+++ loaded " << read.size() << " binaurals +++" << std::endl;
}
