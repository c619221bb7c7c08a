// The scale list and its file "scalelist".
#include "sound/scale_list.h"
#include <fstream>
#include <iostream>
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"

scalelist* all_scales = nullptr;

scalelist::scalelist() { load(user_data_dir + "scalelist"); }

scalelist::~scalelist() {
  save(user_data_dir + "scalelist");
  log_file << "--- destroyed scalelist ---" << std::endl;
}

/*
 * load: reads a word and N, then N times a name, a count and that many words. Every count is
 * bounded by what the file actually holds. Side effects: standard output or the log, as above.
 */
bool scalelist::load(const std::string& path) {
  scales.clear();
  std::ifstream file(path);
  std::string key;
  int n = 0;
  if (!file || !(file >> key >> n)) {
    std::cout << "bad scalelist file" << std::endl;
    return false;
  }
  bool cut = false;
  for (int i = 0; i < n && !cut; ++i) {
    scale_info s;
    if (!(file >> s.name >> s.count)) {
      cut = true;
      break;
    }
    int want = s.count;
    s.count = 0;
    for (int j = 0; j < want; ++j) {
      std::string note;
      if (!(file >> note)) {
        cut = true;
        break;
      }
      s.notes += note + ' ';
      ++s.count;
    }
    scales.push_back(s);
  }
  if (cut) {
    log_file << "!!! short scalelist file: " << path << ", kept " << scales.size() << " scales !!!"
             << std::endl;
    return false;
  }
  return true;
}

bool scalelist::save(const std::string& path) const {
  return save_atomically(path, [&](std::ostream& out) {
    out << "num_scales " << scales.size() << "\n";
    for (auto& s : scales) out << s.name << ' ' << s.count << ' ' << s.notes << "\n";
  });
}
