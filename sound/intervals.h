// The intervals every scale is made of: the names and ratios of the intervals file that the
// globals file names (such as "western.tuning"), in file order, with the lookups by name. A scale
// state starts from this map, and note labels count positions in it.
#pragma once
#include <map>
#include <string>
#include <vector>

extern std::string intervals_file;                   // the file's name inside user/; empty until read
extern std::string current_tuning_name;              // the tuning set by set-var tuning; empty before
extern std::map<std::string, float> interval_ratios;  // name -> ratio above the tonic
extern std::map<std::string, int> interval_index;     // name -> position in the file
extern std::vector<std::string> interval_names;       // in file order
extern std::vector<float> interval_values;            // their ratios, in file order
// The largest ratio a file may give: ten octaves above the tonic is already past hearing.
constexpr double max_interval_ratio = 1024;

extern int num_intervals;                             // interval_names.size()

// load_intervals: reads a key, the count N and up to N name and ratio pairs of user/ + name.
// Result: false, with nothing changed, when the file cannot be opened.
bool load_intervals(const std::string& name);
