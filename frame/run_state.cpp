// Run state, quit sequence and the sampling of window events and input.
#include "frame/run_state.h"
#include "widgets/viewport.h"
#include <SDL/SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "base/input.h"
#include "base/log.h"
#include "control/settings.h"
#include "frame/frame_files.h"
#include "frame/instruments.h"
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
  for_each_instrument([](instrument* ins) { ins->save_state(); });
  save_window();
  eval_script("source user/save_settings.tcl");
  log_file << "+++ saved TIR settings +++" << std::endl;
  for_each_instrument([](instrument* ins) { ins->fade_out(); });
  // the delay fade joins here with the delays
  quit_state = QUITTING;
  log_file << "!!! Quitting SOON !!!" << std::endl;
}

int quitting_step() {
  std::string line = "Goodbye!";
  for_each_instrument([&](instrument* ins) { ins->quit_status(line); });
  console_print_status(line);
  int sounding = 0;
  for_each_instrument([&](instrument* ins) { sounding |= ins->sounding(); });
  return !sounding;
}

/*
 * poll_events: drains the window events, then samples keys and mouse for this input tick.
 * Input is level-sampled, but a key or button pressed and released between two ticks would
 * never be seen; one that went down during this drain counts as down for this tick.
 */
int poll_events() {
  SDL_Event event;
  std::vector<int> pressed_keys;
  Uint8 pressed_buttons = 0;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_KEYDOWN:
        pressed_keys.push_back(event.key.keysym.sym);
        break;
      case SDL_MOUSEBUTTONDOWN:
        pressed_buttons |= SDL_BUTTON(event.button.button);
        break;
      case SDL_QUIT:
        quit_state = LEAVE_NOW;
        break;
      case SDL_VIDEORESIZE:
        if (!full_screen) {
          resize_window(event.resize.w, event.resize.h, view->width, view->height, 0);
          if (settings_screen) settings_screen->set_windowed_mode(event.resize.w, event.resize.h);
        }
        break;
      default:
        break;
    }
  }
  int n = 0;
  Uint8* levels = SDL_GetKeyState(&n);
  if (tick_key_state && levels) {
    std::memcpy(tick_key_state, levels, std::min(n, key_count));
    for (int k : pressed_keys)
      if (k >= 0 && k < key_count) tick_key_state[k] = 1;
    key_state = tick_key_state;
  } else {
    key_state = levels;
  }
  int x = 0, y = 0;
  Uint8 buttons = SDL_GetMouseState(&x, &y) | pressed_buttons;
  mouse_x = x;
  mouse_y = view->ymax - y;
  right_button = buttons & 4;
  left_button = buttons & 1;
  return 1;
}
