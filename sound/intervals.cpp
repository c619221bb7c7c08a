// Reading the intervals file.
#include "sound/intervals.h"
#include <fstream>
#include "base/paths.h"

std::string intervals_file;
std::map<std::string, float> interval_ratios;
std::map<std::string, int> interval_index;
std::vector<std::string> interval_names;
std::vector<float> interval_values;
int num_intervals = 0;

/*
 * load_intervals: the pairs actually read make the tables; a count larger than the file's
 * content stops at the first failed read. Side effects: intervals_file and the tables.
 */
bool load_intervals(const std::string& name) {
  if (name.empty()) return false;
  std::ifstream file(user_data_dir + name);
  if (!file) return false;
  intervals_file = name;
  std::string key;
  int n = 0;
  file >> key >> n;
  interval_ratios.clear();
  interval_index.clear();
  interval_names.clear();
  interval_values.clear();
  for (int i = 0; i < n; ++i) {
    std::string interval;
    float ratio;
    if (!(file >> interval >> ratio)) break;
    interval_ratios[interval] = ratio;
    interval_index[interval] = i;
    interval_names.push_back(interval);
    interval_values.push_back(ratio);
  }
  num_intervals = (int)interval_names.size();
  return true;
}
