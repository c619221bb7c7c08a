// The program's globals: the plain values of the frame, and the two operations that build every
// global object in start-up order and destroy them in reverse.
#pragma once
#include <string>
#include <vector>
#include "base/lifetimes.h"

class multi_curve;

extern const std::string version_text;  // "27a"
extern std::string location_text;       // shown at the end of the caption; set-var location
extern std::string caption_text;        // built by make_caption
extern std::string user_data_dir;       // "user/"
extern std::string country_data_dir;    // "user/country/"
extern std::vector<multi_curve*> named_curves;
extern const char* style_names[2];      // "loop", "pong"

// construct_globals: the construction steps, in order. Logs as each object does.
void construct_globals();
// destroy_globals: runs every teardown in reverse order, the exit report among them.
void destroy_globals();
// exit_program: ends the process with the status through the ordinary exit path.
[[noreturn]] void exit_program(int status);
