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

// The wiring of the concrete objects, the only place beside construct_globals that names them.
// fill_instrument_table: instruments[] from the objects that exist now (null when absent).
void fill_instrument_table();
// list_named_curves: the curves curve-value addresses, in their fixed order, as far as they exist.
void list_named_curves();
