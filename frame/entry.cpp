// The entry steps, from the start of the window library to the main loop and back.
#include "frame/entry.h"
#include "base/world_lock.h"
#include "frame/audio_thread.h"
#include "widgets/viewport.h"
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <cstdlib>
#include "base/log.h"
#include "control/settings.h"
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "editors/curve_picker.h"
#include "frame/console.h"
#include "frame/field_evaluator.h"
#include "frame/frame_files.h"
#include "frame/globals.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/main_loop.h"
#include "frame/midi_in.h"
#include "frame/run_state.h"
#include "frame/script_calls.h"
#include "frame/tcl_interp.h"
#include "frame/ui_list.h"
#include "frame/window.h"
#include "plugins/plugin_set.h"
#include "editors/fft.h"
#include "sound/audio_output.h"
#include "sound/compressor.h"
#include "sound/delay.h"
#include "sound/beat2value.h"
#include "widgets/trail.h"

/*
 * setup_screens: wires the screens, plug-ins, editors and effects together once, before the
 * start-up scripts run. Side effects: logs its start and end lines; the objects it wires log
 * their own lines in between.
 */
static void setup_screens() {
  log_file << "*** setting up screens ***" << std::endl;
  // the delays' lines at the stream's rate, the compressors' curves, the FFT display's layout
  for (delay* d : {left_delay, right_delay})
    if (d) d->setup();
  for (compressor* c : {left_compressor, right_compressor})
    if (c) c->setup();
  if (fft_display) fft_display->setup();
  // the plug-ins, their editors in the screen table, and their browser
  int entry = SCREEN_FIRST_PLUGIN_EDITOR;
  for (curve_editor* e : plugin_editor_screens()) place_screen(entry++, e);
  place_screen(SCREEN_FRACTALISER_SEED_EDITOR, seed_editor_screen());
  place_screen(SCREEN_WARPER_EDITOR, warp_editor_screen());
  setup_plugins();
  // the screen manager's widget map, then its screen table
  uis->build_widget_map();
  uis->setup();
  if (curve_picker) curve_picker->setup();
  for_each_instrument([](instrument* ins) { ins->setup_screen(); });
  if (octave_shift_editor && octave_shift) {
    octave_shift_editor->add(&octave_shift->curve, octave_shift_curve_listener);
    octave_shift_editor->set_library(octave_shift_library);
  }
  if (delay_editor && left_delay && right_delay) {
    delay_editor->add(&left_delay->feedback_curve, delay_listeners[0]);
    delay_editor->add(&left_delay->volume_curve, delay_listeners[1]);
    delay_editor->add(&right_delay->feedback_curve, delay_listeners[2]);
    delay_editor->add(&right_delay->volume_curve, delay_listeners[3]);
  }
  if (compressor_editor && left_compressor && right_compressor) {
    compressor_editor->add(&left_compressor->curve, compressor_listeners[0]);
    compressor_editor->add(&right_compressor->curve, compressor_listeners[1]);
  }
  if (drone_modulation_editor && drone_am && drone_fm) {
    drone_modulation_editor->add(&drone_am->curve, drone_am_listener);
    drone_modulation_editor->add(&drone_fm->curve, drone_fm_listener);
    drone_modulation_editor->set_library(waveforms_library);
  }
  log_file << "+++ setup screens complete +++" << std::endl;
}

int run_entry() {
  // the banner
  log_file << "*** Starting Tirrel " << version_text << " ***" << std::endl;

  // the window library's video. Only its X11 driver gives OpenGL; left to choose, SDL falls
  // back without a display to a text-terminal driver that draws ASCII art or ends the process.
  setenv("SDL_VIDEODRIVER", "x11", 0);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    log_file << "!!! couldnt initialise SDL video !!!" << std::endl;
    exit_program(1);
  }
  log_file << "+++ initialised SDL video +++" << std::endl;
  // the command line types the characters the window system made of the keys, and repeats a
  // held key as the typed keys of the sampled state repeat: after 1/3 s, every 0.05 s
  SDL_EnableUNICODE(1);
  SDL_EnableKeyRepeat(333, 50);

  // the display's full-screen modes
  if (settings_screen) settings_screen->load_fullscreen_modes();

  // an OpenGL double buffer; swaps never wait for vsync
  if (SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) < 0) {
    log_file << "!!! couldnt setup SDL/OpenGL double buffer !!!" << std::endl;
    exit_program(1);
  }
  SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 0);
  log_file << "+++ setup SDL/OpenGL double buffer +++" << std::endl;

  // the caption; the world as the scripts leave it, all of it before the first video mode
  set_caption();
  {
    // before the first video mode this is the desktop's size: a stored window must fit it
    const SDL_VideoInfo* screen = SDL_GetVideoInfo();
    set_up_world(screen ? screen->current_w : 0, screen ? screen->current_h : 0);
  }

  // the video mode at the stored size, and the layout for it
  resize_window(view->width, view->height, view->width, view->height, full_screen);

  // the clear colour
  glClearColor(0, 0, 0, 0);

  // what to begin with, until the user plays or types
  if (cons) cons->show_hint("F1: help   Tab: the console   ESC twice: quit");

  // the renderer fills the ring, audio starts, the main loop runs, audio stops
  draw_first_frame();
  start_render_thread();
  if (audio_out) audio_out->start();
  run_main_loop();
  // the stream first: a device still asking after the renderer stopped would count gaps
  if (audio_out) audio_out->stop();
  stop_render_thread();
  log_file << world_lock_report();
  log_file << "*** the main loop drew " << frames_drawn << " frames in " << main_loop_seconds << " s ***" << std::endl;
  if (non_finite_samples)
    log_file << "!!! the output guard silenced " << non_finite_samples << " samples that were not numbers !!!"
             << std::endl;
  free_trail_buffer();
  return exit_status;
}

void set_up_world(int desktop_width, int desktop_height) {
  // the window file, the screens, the named curves
  load_window(desktop_width, desktop_height);
  setup_screens();
  list_named_curves();

  // the script commands and the linked variables; fields commit through the interpreter
  interp->setup();
  install_field_evaluator();

  // the start-up scripts; their results are not reported
  eval_script("source user/init.tcl");
  log_file << "+++ loaded init.tcl +++" << std::endl;
  // a script's exit ends the start-up scripts as it ends the script
  if (!exit_requested) eval_script("source user/settings.tcl");
  log_file << "+++ loaded TIR settings (settings.tcl) +++" << std::endl;

  // the MIDI input port
  if (midi_in) midi_in->open();

  // the first instrument; the controls show the scripts' values
  activate_instrument();
  uis->show_values();
  if (settings_screen) settings_screen->update_display_label();

  // the curve picker waits hidden for a hit test
  if (curve_picker) curve_picker->hide();
}
