// The one place where the program's global objects are made, in start-up order, and from which
// they are destroyed in reverse, and the only place in the frame that names the concrete
// instruments. Reading construct_globals tells the story of start-up: each named step finishes
// before the next begins, and each object reads its own files from user/. A step joins the list
// when it builds something.
#include "frame/globals.h"
#include <SDL/SDL.h>
#include <cstdlib>
#include "base/clocks.h"
#include "base/input.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/safe_file.h"
#include "stage/command.h"
#include "control/commands.h"
#include "control/menu.h"
#include "control/settings.h"
#include "frame/audio_thread.h"
#include "frame/console.h"
#include "frame/frame_files.h"
#include "frame/frame_vars.h"
#include "stage/instrument.h"
#include "stage/stage.h"
#include "frame/midi_in.h"
#include "frame/tcl_interp.h"
#include "frame/ui_list.h"
#include "frame/window.h"
#include "instruments/keyboard_keyboard.h"
#include "instruments/live_counts.h"
#include "instruments/mondrian.h"
#include "instruments/sounding_board.h"
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_picker.h"
#include "keyboard/tir.h"
#include "plugins/plugin_set.h"
#include "sound/audio_output.h"
#include "sound/beat2value.h"
#include "sound/compressor.h"
#include "sound/delay.h"
#include "sound/recorder.h"
#include "sound/multi_curve.h"
#include "sound/scale_list.h"
#include "sound/solver.h"
#include "editors/fft.h"
#include "editors/oscilloscope.h"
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

  // the log, first of all
  open_log("tir_log.txt");
  log_file << "!!! started Tirrel !!!" << std::endl;

  // the random generator; the exit report runs after everything built later is gone
  seed_random();
  log_file << "+++ initialised random number generator +++" << std::endl;
  l.on_exit("exit report", exit_report);

  // the user folders
  user_data_dir = "user/";
  country_data_dir = "user/country/";

  // the temporary files of saves that a kill or a crash cut short, in user/ and on the desktop
  // (only names of the program's own temporaries, base/safe_file.h; each removal logged)
  remove_stale_saves(user_data_dir);
  remove_stale_saves(country_data_dir);
  remove_stale_saves(desktop_dir(false));

  // the Tcl interpreter, which prepares user/ before any other file is read
  make_global(l, "interp", interp);

  // the clocks
  make_global(l, "audio_clk", audio_clk);
  make_global(l, "ui_clk", ui_clk);

  // the computer keyboard and the pointer; the key-state size is known before the window
  // library starts
  int keys = 0;
  SDL_GetKeyState(&keys);
  init_keyboard_state(keys);
  window_pointer = &sdl_pointer;
  l.on_exit("keyboard", destroy_keyboard_state);

  // the viewport: size 0 by 0 until the window is laid out
  make_global(l, "view", view);

  // the shared x-handlers
  make_global(l, "xh_atmin", xh_atmin);
  make_global(l, "xh_atmax", xh_atmax);
  make_global(l, "xh_tomin", xh_tomin);
  make_global(l, "xh_loopmin", xh_loopmin);
  make_global(l, "xh_loopmax", xh_loopmax);
  make_global(l, "xh_pongmin", xh_pongmin);
  make_global(l, "xh_pongmax", xh_pongmax);

  // the curve clipboard
  make_global(l, "curve_clipboard", curve_clipboard);

  // the oscilloscope and its views of the instruments
  make_global(l, "scope", scope, "scope.osc");

  // the view windows' key-repeat intervals
  update_pan_zoom_intervals();

  // the globals file and its intervals
  load_globals();

  // the screen font; every later constructor may measure text
  make_global(l, "screen_font", screen_font, "qor.fnt");

  // the typing layout (the console colours are constant data, see frame/console.cpp)
  set_us_layout();

  // the console
  make_global(l, "cons", cons);

  // the audio output: prefs, devices, the stream opened (started only before the main loop)
  make_global(l, "audio_out", audio_out);
  render_thread = &the_render_thread();

  // the scale list
  make_global(l, "all_scales", all_scales);

  // the delays, each loading its feedback and volume curves
  make_global(l, "left_delay", left_delay, 1000.0f, "feedback-l.crv", "volume-l.crv");
  make_global(l, "right_delay", right_delay, 1000.0f, "feedback-r.crv", "volume-r.crv");

  // the delay editor and the listeners of the delays' curves
  make_global(l, "delay_editor", delay_editor, "delay.ed", "curve_editor.hlp");
  make_global(l, "left_feedback_listener", delay_listeners[0], left_delay, 0);
  make_global(l, "left_volume_listener", delay_listeners[1], left_delay, 1);
  make_global(l, "right_feedback_listener", delay_listeners[2], right_delay, 0);
  make_global(l, "right_volume_listener", delay_listeners[3], right_delay, 1);

  // the FFT display
  make_global(l, "fft_display", fft_display);

  // the command list and the running command's answer
  make_global(l, "cmdlist", cmdlist);
  command_result.clear();

  // the curve libraries the editors share
  make_global(l, "waveforms_library", waveforms_library, "waveforms.lib", 0);
  make_global(l, "sin_library", sin_library, "sin.lib", 0);
  make_global(l, "cos_library", cos_library, "cos.lib", 0);
  make_global(l, "attack_library", attack_library, "attack.lib", 1);
  make_global(l, "decay_library", decay_library, "decay.lib", 0);

  // the compressors, each loading its transfer curve
  make_global(l, "left_compressor", left_compressor, "coml.crv");
  make_global(l, "right_compressor", right_compressor, "comr.crv");

  // the compressor editor and the listeners of the compressors' curves
  make_global(l, "compressor_editor", compressor_editor, "compressor.ed", "curve_editor.hlp");
  make_global(l, "left_compressor_listener", compressor_listeners[0], left_compressor);
  make_global(l, "right_compressor_listener", compressor_listeners[1], right_compressor);

  // the octave-shift modulator, its editor and its listener
  make_global(l, "octave_shift", octave_shift, "os", "octave-shift.crv");
  make_global(l, "octave_shift_editor", octave_shift_editor, "octave-shift.ed", "curve_editor.hlp");
  make_global(l, "octave_shift_library", octave_shift_library, "octave-shift-patterns.lib", 0);
  make_global(l, "octave_shift_curve_listener", octave_shift_curve_listener, octave_shift);

  // the drone modulators, their editor and their listeners
  make_global(l, "drone_am", drone_am, "drone AM", "dam.crv");
  make_global(l, "drone_fm", drone_fm, "drone FM", "dfm.crv");
  make_global(l, "drone_modulation_editor", drone_modulation_editor, "drone-modulation.ed",
              "curve_editor.hlp");
  make_global(l, "drone_am_listener", drone_am_listener, drone_am);
  make_global(l, "drone_fm_listener", drone_fm_listener, drone_fm);

  // the recorder
  make_global(l, "main_recorder", main_recorder);

  // the microtonal keyboard
  make_global(l, "microtonal_keyboard_instrument", microtonal_keyboard_instrument);

  // Mondrian, the binaural drones, the keyboard-keyboard, and the instrument table
  make_global(l, "mondrian_instrument", mondrian_instrument);
  make_global(l, "binaural_drones_instrument", binaural_drones_instrument);
  make_global(l, "keyboard_keyboard_instrument", keyboard_keyboard_instrument);
  fill_instrument_table();

  // the current instrument's name
  current_instrument_name = instrument_names[current_instrument];

  // the script commands, in the order of their table, which is also the order in which they are
  // registered later; the frame's own set-var keys join the key table
  make_commands(l);
  add_frame_var_rows();

  // the twelve plug-ins and their browser, among the commands; each reads its parameter file
  make_plugins(l);

  // the curve picker, hidden until a curve editor's hit test opens it
  make_global(l, "curve_picker", curve_picker);

  // the menu, then the screen manager, which draws it and hands it its input; the settings
  // screen stands beside it until it becomes a screen
  make_global(l, "main_menu", main_menu);
  make_global(l, "uis", uis);
  make_global(l, "settings_screen", settings_screen);

  // MIDI input, last
  make_global(l, "midi_in", midi_in);
}

void fill_instrument_table() {
  instruments[0] = keyboard_keyboard_instrument;
  instruments[1] = microtonal_keyboard_instrument;
  instruments[2] = mondrian_instrument;
  instruments[3] = binaural_drones_instrument;
}

/*
 * list_named_curves: appends to named_curves, in their fixed order, the voice waveform, the
 * keyboard-keyboard's waveform, the voice's FM, AM and gater curves, the octave-shift curve, the
 * drone waveform and the two delays' feedback and volume curves. Owners not built are skipped;
 * curve-value looks the curves up by name, so the order only settles which of two equal names wins.
 */
void list_named_curves() {
  tir* mkb = microtonal_keyboard_instrument;
  if (mkb) named_curves.push_back(&mkb->voice.waveform);
  if (keyboard_keyboard_instrument) named_curves.push_back(&keyboard_keyboard_instrument->waveform);
  if (mkb) {
    named_curves.push_back(&mkb->voice.fm.curve);
    named_curves.push_back(&mkb->voice.am.curve);
    named_curves.push_back(&mkb->voice.gr.curve);
  }
  if (octave_shift) named_curves.push_back(&octave_shift->curve);
  if (mkb) named_curves.push_back(&mkb->drones.waveform);
  for (delay* d : {left_delay, right_delay}) {
    if (!d) continue;
    named_curves.push_back(&d->feedback_curve);
    named_curves.push_back(&d->volume_curve);
  }
}

void destroy_globals() {
  stop_render_thread();  // nothing may render into what is destroyed below
  global_lifetimes.run_all();
  close_log();
}

void exit_program(int status) {
  destroy_globals();
  std::exit(status);
}
