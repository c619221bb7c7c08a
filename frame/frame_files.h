// The frame's own files in user/: "globals" (starting values and the name of the intervals file),
// the intervals file (interval names and ratios every scale is made of) and "window" (size,
// full-screen flag, display mode and the microtonal keyboard's view offset between runs).
#pragma once
#include <map>
#include <string>
#include <vector>

// From "globals".
extern std::string intervals_file;   // the intervals file's name inside user/
extern float board_spare;            // kept for the microtonal keyboard's state file
extern float board_height_fraction;  // the keyboard's board height / window height
extern int default_range_width;      // pixels of a new range; at least 1
extern int NUM_OCTAVES;              // octaves of the microtonal keyboard; at least 1
extern int handle_distance;          // view windows' handle distance D; 50 unless set

// From the intervals file.
extern std::map<std::string, float> interval_ratios;
extern std::map<std::string, int> interval_index;
extern std::vector<std::string> interval_names;
extern std::vector<float> interval_values;
extern int num_intervals;

// From "window".
extern int full_screen;              // 1 full screen, 0 windowed
extern int win_left, win_bottom;     // the microtonal keyboard's view offset

void load_globals();
bool load_intervals(const std::string& name);
void load_window();
void save_window();
