// The whole program's world for the fuzz targets that drive it rather than one reader: the globals
// built as start-up builds them (construct_globals) and the world set up as before the first
// video mode (set_up_world), with no window, in a scratch working folder of its own (factory/
// linked in, user/ made by the set-up script around audio preferences of short buffers, HOME and
// the desktop inside it), the voice and a few
// drones sounding. After each step a
// target renders one buffer as the render thread does, runs its Tcl calls as the main loop does,
// and fails when a sample of it was not a number.
#pragma once
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "base/input.h"
#include "base/log.h"
#include "base/world_lock.h"
#include "frame/audio_thread.h"
#include "frame/entry.h"
#include "frame/globals.h"
#include "frame/main_loop.h"
#include "frame/ui_list.h"
#include "fuzz_support.h"
#include "keyboard/range.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/audio_output.h"
#include "sound/recorder.h"

namespace fuzz {

// world: once per process. Side effects: the working folder, HOME, XDG_DESKTOP_DIR, every global;
// the log goes nowhere once start-up is done (millions of steps would fill a disk).
inline void world() {
  static bool built = false;
  if (built) return;
  built = true;
  std::string folder = scratch_folder("tirrel-world");
  if (chdir(folder.c_str()) != 0) std::abort();
  if (symlink(TIRREL_SOURCE_DIR "/factory", "factory") != 0) std::abort();
  // buffers of 256 frames: a quarter of the default's work per rendered buffer, as many calls
  if (mkdir("user", 0755) != 0) std::abort();
  std::ofstream("user/audio_prefs") << "type: audio_prefs\ncurrent_device -1\nnum_channels 2\n"
                                       "samples_per_channel 256\nsample_rate 44100\nnum_samples_buffers 4\n";
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_DESKTOP_DIR", (folder + "/Desktop").c_str(), 1);
  construct_globals();
  set_up_world(0, 0);
  // the screens laid out as for the default window, the player's hand on the board and a few
  // drones planted, so the voice and the drones sound in every buffer
  if (uis) uis->layout(800, 600, 800, 600);
  pointer_inside = 1;
  if (tir* k = microtonal_keyboard_instrument) {
    voice_fader.set(0, 1, 0, 0);
    voice_fader.amount = 1;  // the voice on, its fade-in over
    k->voice_x = 400;
    k->voice_y = board_bottom + board_height / 2;
    for (int i = 0; i < 3; ++i) k->drones.create(200 + 150 * i, board_bottom + board_height / (4 + i));
  }
  open_log("/dev/null");
}

// render_checked: one buffer rendered into the ring, its per-buffer calls run (the octave shifts,
// the drones' motion, the Tcl procedure loop), then played as the device would take it. Aborts
// when the output guard found a sample that is not a number.
inline void render_checked() {
  static std::vector<float> device;
  lock_world();
  unsigned long before = non_finite_samples;
  audio_step();
  run_buffer_calls();
  unlock_world();
  if (non_finite_samples != before) std::abort();
  if (!audio_out) return;
  device.resize(2 * audio_out->samples_per_channel);
  audio_out->play_ready(device.data(), audio_out->samples_per_channel);
}

// settle: what one input may leave running is ended, so memory does not grow from input to input
// (a recording switched on keeps every buffer).
inline void settle() {
  if (!main_recorder) return;
  lock_world();
  while (main_recorder->save_some()) {
  }
  main_recorder->on.store(0);
  main_recorder->collect();
  main_recorder->clear();
  unlock_world();
}

}  // namespace fuzz
