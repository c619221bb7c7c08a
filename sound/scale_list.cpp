// The scale list and its file "scalelist".
#include "sound/scale_list.h"
#include <cstdint>
#include <sstream>
#include <iostream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"

scalelist* all_scales = nullptr;

scalelist::scalelist() { load("scalelist"); }

scalelist::~scalelist() {
  save(user_data_dir + "scalelist");
  log_file << "--- destroyed scalelist ---" << std::endl;
}

/*
 * load: reads a word and N, then N times a name, a count and that many words. Every count is
 * bounded by what the file actually holds. A file cut short or whose count is not a number is
 * kept aside as ".bad" (the list is written back at exit) and the factory's list read in its
 * place. Side effects: standard output or the log, as above.
 */
bool scalelist::load(const std::string& name) {
  scales.clear();
  bool counted = false;
  load_result r = load_user_file(name, "scale list", [&](std::istringstream& file) {
    std::string key;
    int n = 0;
    scales.clear();
    counted = (file >> key) && read_int(file, 0, INT32_MAX, n);
    if (!counted) return false;
    bool cut = false;
    for (int i = 0; i < n && !cut; ++i) {
      scale_info s;
      int want = 0;
      if (!(file >> s.name) || !read_int(file, 0, INT32_MAX, want)) break;
      for (int j = 0; j < want && !cut; ++j) {
        std::string note;
        if (!(file >> note)) cut = true;
        else {
          s.notes += note + ' ';
          ++s.count;
        }
      }
      scales.push_back(s);
    }
    if (cut || (int)scales.size() < n) {
      log_file << "!!! short scalelist file: " << user_data_dir << name << ", kept " << scales.size()
               << " scales !!!" << std::endl;
      return false;
    }
    return true;
  });
  if (!counted) std::cout << "bad scalelist file" << std::endl;
  return r == load_result::loaded;
}

bool scalelist::save(const std::string& path) const {
  return save_atomically(path, [&](std::ostream& out) {
    out << "num_scales " << scales.size() << "\n";
    for (auto& s : scales) out << s.name << ' ' << s.count << ' ' << s.notes << "\n";
  });
}
