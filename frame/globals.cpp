// The one place where the program's global objects are made, in start-up order, and from which
// they are destroyed in reverse. Reading construct_globals tells the story of start-up: each
// step finishes before the next begins, and each object reads its own files from user/.
#include "frame/globals.h"
#include <SDL/SDL.h>
#include <cstdlib>
#include "base/clocks.h"
#include "base/input.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/random.h"
#include "control/command.h"
#include "control/commands.h"
#include "control/settings.h"
#include "frame/console.h"
#include "frame/frame_files.h"
#include "frame/frame_vars.h"
#include "frame/instruments.h"
#include "frame/midi_in.h"
#include "frame/tcl_interp.h"
#include "frame/ui_list.h"
#include "frame/window.h"
#include "instruments/live_counts.h"
#include "keyboard/tir.h"
#include "sound/audio_output.h"
#include "sound/beat2value.h"
#include "sound/multi_curve.h"
#include "sound/scale_list.h"
#include "sound/solver.h"
#include "widgets/font.h"
#include "widgets/pan_zoom.h"
#include "widgets/viewport.h"

const std::string version_text = "27a";
std::string location_text;
std::string caption_text;

lifetimes global_lifetimes;

/*
 * exit_report: the last words of a run, after every later global has been destroyed.
 * Side effects: shuts SDL down, logs the live object counts and the shut-down banner.
 */
static void exit_report() {
  SDL_Quit();
  log_file << "!!! cleaned up SDL !!!" << std::endl;
  log_file << "*** [Mondrian] box count = " << mondrian_box_count << " ***" << std::endl;
  log_file << "*** [Mondrian] ball count = " << mondrian_ball_count << " ***" << std::endl;
  log_file << "*** [Mondrian] slit count = " << mondrian_slit_count << " ***" << std::endl;
  log_file << "*** [Microtonal-Keyboard] drone count = " << drone_count << " ***" << std::endl;
  log_file << "!!! Tirrel has shut down !!!" << std::endl;
}

void construct_globals() {
  lifetimes& l = global_lifetimes;

  // 1. the log
  open_log("tir_log.txt");
  log_file << "!!! started Tirrel !!!" << std::endl;

  // 2. the random generator; the exit report runs after everything built later is gone
  seed_random();
  log_file << "+++ initialised random number generator +++" << std::endl;
  l.on_exit("exit report", exit_report);

  // 3. the user folders
  user_data_dir = "user/";
  country_data_dir = "user/country/";

  // 4. the Tcl interpreter, which prepares user/ before any other file is read
  make_global(l, "interp", interp);

  // 5. the clocks
  make_global(l, "audio_clk", audio_clk);
  make_global(l, "ui_clk", ui_clk);

  // 6. the computer keyboard; the key-state size is known before the window library starts
  int keys = 0;
  SDL_GetKeyState(&keys);
  init_keyboard_state(keys);
  warp_pointer = warp_window_pointer;
  l.on_exit("keyboard", destroy_keyboard_state);

  // 7. plain values

  // 8. the viewport: size 0 by 0 until the window is laid out
  make_global(l, "view", view);

  // 9. the globals file's holders

  // 10. the shared x-handlers
  make_global(l, "xh_atmin", xh_atmin);
  make_global(l, "xh_atmax", xh_atmax);
  make_global(l, "xh_tomin", xh_tomin);
  make_global(l, "xh_loopmin", xh_loopmin);
  make_global(l, "xh_loopmax", xh_loopmax);
  make_global(l, "xh_pongmin", xh_pongmin);
  make_global(l, "xh_pongmax", xh_pongmax);

  // 11. the curve clipboard
  make_global(l, "curve_clipboard", curve_clipboard);

  // 12. the oscilloscope

  // 13. the view windows' key-repeat intervals
  update_pan_zoom_intervals();

  // 14. the globals file and its intervals
  load_globals();

  // 15. the screen font; every later constructor may measure text
  make_global(l, "screen_font", screen_font, "qor.fnt");

  // 16. console colours (constant data, see frame/console.cpp) and the typing layout
  set_us_layout();

  // 17. the console
  make_global(l, "cons", cons);

  // 18. the audio output: prefs, devices, the stream opened (started only before the main loop)
  make_global(l, "audio_out", audio_out);

  // 19. the scale list
  make_global(l, "all_scales", all_scales);

  // 20. the delays

  // 21. the delay editor

  // 22. the FFT display

  // 23. the command list and the running command's answer
  make_global(l, "cmdlist", cmdlist);
  command_result.clear();

  // 24. the curve libraries

  // 25. the compressors

  // 26. the compressor editor

  // 27. the octave-shift modulator
  make_global(l, "octave_shift", octave_shift, "os", "octave-shift.crv");

  // 28. its editor, library and listener

  // 29. the drone modulators
  make_global(l, "drone_am", drone_am, "drone AM", "dam.crv");
  make_global(l, "drone_fm", drone_fm, "drone FM", "dfm.crv");

  // 30. their editor and listeners

  // 31. the recorder

  // 32. the microtonal keyboard
  make_global(l, "microtonal_keyboard_instrument", microtonal_keyboard_instrument);

  // 33. Mondrian's frame values

  // 34. Mondrian and the binaural drones
  // (placeholder screens until the instruments are built: replace with the real objects)
  make_global(l, "mondrian_placeholder", mondrian_placeholder, "Mondrian");
  make_global(l, "binaural_drones_placeholder", binaural_drones_placeholder, "binaural-drones");

  // 35. Mondrian's sustain

  // 36. the keyboard-keyboard's values

  // 37. the keyboard-keyboard and its sustain
  // (a placeholder screen until the instrument is built: replace with the real object)
  make_global(l, "keyboard_keyboard_placeholder", keyboard_keyboard_placeholder, "keyboard-keyboard");
  fill_instrument_table();

  // 38. the current instrument's name
  current_instrument_name = instrument_names[current_instrument];

  // 39. style names and named curves

  // 40. the script commands, first part; they are registered later in the order of their table
  make_first_commands(l);
  add_frame_var_rows();

  // 41. the plug-ins

  // 42. the remaining script commands
  make_remaining_commands(l);

  // 43. the curve picker

  // 44. the screen manager; the settings screen stands beside it until it becomes a screen
  make_global(l, "uis", uis);
  make_global(l, "settings_screen", settings_screen);

  // 45. MIDI input
  make_global(l, "midi_in", midi_in);
}

void destroy_globals() {
  global_lifetimes.run_all();
  close_log();
}

void exit_program(int status) {
  destroy_globals();
  std::exit(status);
}
