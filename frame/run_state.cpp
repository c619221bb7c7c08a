// Run state, quit sequence and the sampling of window events and input.
#include "frame/run_state.h"
#include "editors/oscilloscope.h"
#include "widgets/viewport.h"
#include <SDL/SDL.h>
#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>
#include "base/input.h"
#include "base/log.h"
#include "control/settings.h"
#include "frame/frame_files.h"
#include "stage/stage.h"
#include "stage/instrument.h"
#include "frame/script_calls.h"
#include "frame/window.h"
#include "sound/effects.h"

int main_loop_running = 0;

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
  // the delays fade out (a switch already off stays off: no fade from full to nothing), and the
  // instruments' voices
  if (delay_on) set_delay_switch(0, 1);
  for_each_instrument([](instrument* ins) { ins->fade_out(); });
  if (scope) scope->save_params(current_instrument);
  quit_state = QUITTING;
  log_file << "!!! Quitting SOON !!!" << std::endl;
}

int quitting_step() {
  std::string line = "Goodbye!";
  for_each_instrument([&](instrument* ins) { ins->quit_status(line); });
  console_print_status(line);
  int sounding = delay_switch.busy();
  for_each_instrument([&](instrument* ins) { sounding |= ins->sounding(); });
  return !sounding;
}

namespace {

// The mouse as the events handled so far leave it. While events wait in `pending`, the library's
// own state is ahead of the tick, so the tick takes these.
struct event_mouse {
  Uint8 buttons = 0;
  int x = 0, y = 0;
};

// Events taken from the library and left for a later tick, so that a tick sees at most one click
// and sees it where it was made.
std::deque<SDL_Event> pending;
// Past this many waiting events (a flood no hand makes) a tick takes them all, clicks merged.
const std::size_t max_pending = 1024;
// The left, middle and right buttons: a wheel's notches come as clicks and are not held apart.
const Uint8 held_apart = SDL_BUTTON(1) | SDL_BUTTON(2) | SDL_BUTTON(3);

}  // namespace

/*
 * poll_events: drains the window events, then samples keys and mouse for this input tick.
 * Input is level-sampled, but a key or button pressed and released between two ticks would
 * never be seen; one that went down during this drain counts as down for this tick. After a
 * button's release the mouse's further events wait, and the next tick shows the button up where
 * it was released, so two quick clicks (a rubber band's two corners) are never merged into one
 * and each is seen where it was made.
 */
int poll_events() {
  SDL_Event event;
  std::vector<std::pair<int, int>> key_changes;  // key and 1 down, 0 up, in the order they came
  // keys down as the events tell it: a key-down event of a key already down is a repeat, no press
  static std::vector<unsigned char> down_by_events;
  static event_mouse mouse;
  static Uint8 shown_buttons = 0;  // the buttons the last tick showed down
  Uint8 pressed_buttons = 0, released_buttons = 0;
  bool moved = false;
  // a button the last tick showed down that is up by now was a tap: this tick shows it up
  const Uint8 must_show_up = shown_buttons & ~mouse.buttons & held_apart;
  clear_key_events();
  input_events = 0;
  while (SDL_PollEvent(&event)) pending.push_back(event);
  const bool take_all = pending.size() > max_pending;
  while (!pending.empty()) {
    event = pending.front();
    const bool press = event.type == SDL_MOUSEBUTTONDOWN &&
                       (SDL_BUTTON(event.button.button) & held_apart);
    const bool mouse_event = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                             event.type == SDL_MOUSEBUTTONUP;
    // A press is seen where a tick with the button up last saw the pointer (a rubber band's
    // corner follows the pointer while the button is up), and a release where it was made:
    // after motion a press waits for the next tick, and after a release the mouse does.
    const bool after_release = (released_buttons & held_apart) || must_show_up;
    if (!take_all && ((press && moved) || (mouse_event && after_release))) break;
    pending.pop_front();
    ++input_events;
    switch (event.type) {
      case SDL_KEYDOWN:
        key_changes.emplace_back(event.key.keysym.sym, 1);
        add_key_event(event.key.keysym.sym, event.key.keysym.unicode, event.key.keysym.mod);
        break;
      case SDL_KEYUP:
        key_changes.emplace_back(event.key.keysym.sym, 0);
        break;
      case SDL_MOUSEMOTION:
        moved = true;
        mouse.x = event.motion.x;
        mouse.y = event.motion.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
        pressed_buttons |= SDL_BUTTON(event.button.button);
        mouse.buttons |= SDL_BUTTON(event.button.button);
        mouse.x = event.button.x;
        mouse.y = event.button.y;
        break;
      case SDL_MOUSEBUTTONUP:
        released_buttons |= SDL_BUTTON(event.button.button);
        mouse.buttons &= ~SDL_BUTTON(event.button.button);
        mouse.x = event.button.x;
        mouse.y = event.button.y;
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
  Uint8 buttons = 0;
  if (pending.empty()) {
    // every event is handled: the library's state is the tick's, and the events' mouse follows it
    buttons = SDL_GetMouseState(&x, &y);
    mouse.buttons = buttons;
    mouse.x = x;
    mouse.y = y;
  } else {
    buttons = mouse.buttons;
    x = mouse.x;
    y = mouse.y;
  }
  buttons |= pressed_buttons;
  shown_buttons = buttons;
  mouse_x = x;
  mouse_y = view->ymax - y;
  right_button = buttons & 4;
  left_button = buttons & 1;
  return 1;
}
