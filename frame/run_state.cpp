// Run state, quit sequence and the sampling of window events and input.
#include "frame/run_state.h"
#include <SDL/SDL.h>
#include "control/settings.h"
#include "frame/frame_files.h"
#include "frame/input.h"
#include "frame/log.h"
#include "frame/script_calls.h"
#include "frame/window.h"

int quit_state = RUNNING;

/*
 * try_quit: saves what only a quit saves, starts every fade out and enters the quitting state.
 * Side effects: logs "*** started to quit Tirrel ***", the savers' lines, "+++ saved TIR
 * settings +++" and "!!! Quitting SOON !!!"; writes "window"; sources user/save_settings.tcl.
 */
void try_quit() {
  log_file << "*** started to quit Tirrel ***" << std::endl;
  // the instruments' state and scales are saved here once they exist
  save_window();
  eval_script("source user/save_settings.tcl");
  log_file << "+++ saved TIR settings +++" << std::endl;
  // voice and delay fades, drone deletion and the binaural drones join here with their objects
  quit_state = QUITTING;
  log_file << "!!! Quitting SOON !!!" << std::endl;
}

int quitting_step() {
  int drones = 0, kkb_notes = 0, mondrian_notes = 0;
  console_print_status("Goodbye! | Drones: " + std::to_string(drones) + " | Keyboard-Keyboard: " +
                       std::to_string(kkb_notes) + " | Mondrian: " + std::to_string(mondrian_notes));
  return drones == 0 && kkb_notes == 0 && mondrian_notes == 0;
}

int poll_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quit_state = LEAVE_NOW;
        break;
      case SDL_VIDEORESIZE:
        if (!full_screen) {
          resize_window(event.resize.w, event.resize.h, window_width, window_height, 0);
          if (settings_screen) settings_screen->set_windowed_mode(event.resize.w, event.resize.h);
        }
        break;
      default:
        break;
    }
  }
  key_state = SDL_GetKeyState(NULL);
  int x = 0, y = 0;
  Uint8 buttons = SDL_GetMouseState(&x, &y);
  mouse_x = x;
  mouse_y = window_height - 1 - y;
  right_button = buttons & 4;
  left_button = buttons & 1;
  return 1;
}
