// Reading the intervals file.
#include "sound/intervals.h"
#include <cstdint>
#include <sstream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/user_file.h"

std::string intervals_file;
std::string current_tuning_name;
std::map<std::string, float> interval_ratios;
std::map<std::string, int> interval_index;
std::vector<std::string> interval_names;
std::vector<float> interval_values;
int num_intervals = 0;

/*
 * read_intervals: the tables from the text of an intervals file. Result: false, with nothing
 * changed, when the count does not read or no pair does; otherwise the pairs before the count's
 * end or the first pair that does not read (a ratio must be a finite number above 0) make the
 * tables, and a file cut short that way logs "!!! short intervals file: ... !!!". A tuning of no
 * intervals would leave every instrument without a note.
 */
static bool read_intervals(std::istringstream& file, const std::string& name) {
  std::string key;
  int n = 0;
  if (!(file >> key) || !read_int(file, 0, INT32_MAX, n)) return false;
  std::map<std::string, float> ratios;
  std::map<std::string, int> index;
  std::vector<std::string> names;
  std::vector<float> values;
  int i = 0;
  for (; i < n; ++i) {
    std::string interval;
    float ratio = 0;
    if (!(file >> interval) || !read_float(file, 1e-6, max_interval_ratio, ratio)) break;
    ratios[interval] = ratio;
    index[interval] = i;
    names.push_back(interval);
    values.push_back(ratio);
  }
  if (i == 0) {
    log_file << "!!! no intervals in intervals file: " << name << " !!!" << std::endl;
    return false;
  }
  if (i < n) log_file << "!!! short intervals file: " << name << " holds " << i << " of " << n << " !!!" << std::endl;
  intervals_file = name;
  interval_ratios.swap(ratios);
  interval_index.swap(index);
  interval_names.swap(names);
  interval_values.swap(values);
  num_intervals = (int)interval_names.size();
  return true;
}

/*
 * load_intervals: the file must be a plain name inside user/; one whose count does not read is
 * kept aside as ".bad" and the factory's copy read in its place.
 * Side effects: intervals_file and the tables, only when the file read.
 */
bool load_intervals(const std::string& name) {
  if (!plain_file_name(name)) {
    if (!name.empty()) log_file << "!!! bad intervals file name: " << name << " !!!" << std::endl;
    return false;
  }
  return load_user_file(name, "intervals", [&](std::istringstream& in) { return read_intervals(in, name); }) ==
         load_result::loaded;
}
