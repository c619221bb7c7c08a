// Row handlers of the frame's set-var and get-var keys.
#include "frame/frame_vars.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include "base/console_sink.h"
#include "control/set_var.h"
#include "frame/console.h"
#include "frame/globals.h"
#include "frame/main_loop.h"
#include "frame/midi_in.h"
#include "frame/ui_list.h"
#include "frame/window.h"
#include "sound/audio_output.h"

static bool set_fold_console(var_args& a) {
  int f = 0;
  if (!a.int_in(INT32_MIN, INT32_MAX, f)) return false;
  if (cons) cons->set_folded(f);
  return true;
}

static void get_fold_console(std::string& answer) { put(answer, cons ? cons->folded : 1); }

// midi_in: a port the last probe found (0 while it found none: the port opened once one is there).
static bool set_midi_port(var_args& a) {
  int ports = midi_in ? midi_in->num_ports : 0;
  int port = 0;
  if (!a.int_in(0, ports > 0 ? ports - 1 : 0, port)) return false;
  if (midi_in) midi_in->current_port = port;
  return true;
}

static void get_midi_port(std::string& answer) { put(answer, midi_in ? midi_in->current_port : 0); }

static bool set_location(var_args& a) {
  if (!a.word_in(location_text)) return false;
  set_caption();
  return true;
}

// underruns: the gaps the device heard since the start; get-var only
static void get_underruns(std::string& answer) { put(answer, audio_out ? audio_out->underruns() : 0u); }
// frames: the frames the main loop drew since the start; get-var only
static void get_frames(std::string& answer) { put(answer, static_cast<unsigned>(frames_drawn)); }

static const var_row frame_var_rows[] = {
    {"fold_console", "fc", 1, set_fold_console, get_fold_console},
    {"midi_in", nullptr, 0, set_midi_port, get_midi_port},
    {"location", "loc", 0, set_location, nullptr},
    {"underruns", nullptr, 0, nullptr, get_underruns},
    {"frames", nullptr, 0, nullptr, get_frames},
};

void add_frame_var_rows() { add_var_rows(frame_var_rows); }
