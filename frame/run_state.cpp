// Run state, quit sequence and the sampling of window events and input.
#include "frame/run_state.h"
#include "editors/oscilloscope.h"
#include "widgets/viewport.h"
#include <SDL/SDL.h>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#include "base/input.h"
#include "base/log.h"
#include "control/settings.h"
#include "frame/frame_files.h"
#include "frame/instruments.h"
#include "frame/script_calls.h"
#include "frame/window.h"

int quit_state = RUNNING;
int exit_status = 0;
int exit_requested = 0;
int main_loop_running = 0;

void request_exit(int status) {
  exit_status = status;
  exit_requested = 1;
  log_file << "*** a script asked to exit with status " << status << " ***" << std::endl;
}

int take_exit_request() {
  if (!exit_requested) return 0;
  exit_requested = 0;
  if (quit_state != RUNNING) return 0;  // a quit or a leave is on its way already
  if (main_loop_running) try_quit();
  else quit_state = LEAVE_NOW;
  return 1;
}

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
  // the voice and the delays fade out with the microtonal keyboard's switches
  for_each_instrument([](instrument* ins) { ins->fade_out(); });
  if (scope) scope->save_params(current_instrument);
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
  std::vector<std::pair<int, int>> key_changes;  // key and 1 down, 0 up, in the order they came
  // keys down as the events tell it: a key-down event of a key already down is a repeat, no press
  static std::vector<unsigned char> down_by_events;
  Uint8 pressed_buttons = 0;
  clear_key_events();
  input_events = 0;
  while (SDL_PollEvent(&event)) {
    ++input_events;
    switch (event.type) {
      case SDL_KEYDOWN:
        key_changes.emplace_back(event.key.keysym.sym, 1);
        add_key_event(event.key.keysym.sym, event.key.keysym.unicode, event.key.keysym.mod);
        break;
      case SDL_KEYUP:
        key_changes.emplace_back(event.key.keysym.sym, 0);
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
    if (key_presses) std::memset(key_presses, 0, key_count);
    down_by_events.resize(key_count);
    for (auto& e : key_changes) {
      int k = e.first;
      if (k < 0 || k >= key_count) continue;
      if (e.second) {
        tick_key_state[k] = 1;  // a tap quicker than a tick is still seen down
        if (!down_by_events[k] && key_presses && key_presses[k] < 255) ++key_presses[k];
      }
      down_by_events[k] = (unsigned char)e.second;
    }
    key_state = tick_key_state;
  } else {
    key_state = levels;
  }
  // where the pointer is outside the window the library keeps its last place (at first the
  // corner): no instrument may take that for the player's hand
  pointer_inside = full_screen || (SDL_GetAppState() & SDL_APPMOUSEFOCUS) ? 1 : 0;
  int x = 0, y = 0;
  Uint8 buttons = SDL_GetMouseState(&x, &y) | pressed_buttons;
  mouse_x = x;
  mouse_y = view->ymax - y;
  right_button = buttons & 4;
  left_button = buttons & 1;
  return 1;
}
