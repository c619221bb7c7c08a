// Keyboard state, typematic repeat and the typing layout.
#include "base/input.h"
#include <cstring>
#include "base/clocks.h"
#include "base/log.h"

// Holds the input state of one tick and answers questions about it. Key levels come from key_state
// and are compared with prev_key_state to tell a fresh press from a held key, while presses with
// their characters queue separately in key_events. Typematic repeat adds a due time per key, read
// against ui_clk, which must exist before key_typed sees a key down.
int key_count = 0;
unsigned char* key_state = nullptr;
unsigned char* prev_key_state = nullptr;
unsigned char* tick_key_state = nullptr;
unsigned char* key_presses = nullptr;
double* key_repeat_time = nullptr;
int mouse_x = 0, mouse_y = 0;
int left_button = 0, right_button = 0;
int pointer_inside = 0;
widget* capture_widget = nullptr;
keyboard_layout key_layout;
key_event key_events[max_key_events];
int num_key_events = 0;
int input_events = 0;

bool input_changed() {
  if (input_events > 0 || left_button || right_button) return true;
  if (key_state)
    for (int k = 0; k < key_count; ++k)
      if (key_state[k]) return true;
  return false;
}

void add_key_event(int key, unsigned unicode, int mods) {
  if (num_key_events >= max_key_events) return;
  key_event& e = key_events[num_key_events++];
  e.key = key;
  e.unicode = unicode;
  e.mods = mods;
}

void set_us_layout() {
  // The two strings pair by position, so they must stay equally long and in the same order: index
  // 26 is '0' here and ')' in shifted.
  key_layout.normal = "abcdefghijklmnopqrstuvwxyz0123456789 .=-/;\\,[]'`";
  key_layout.shifted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ)!@#$%^&*( >+_?:|<{}\"~";
  key_layout.length = (int)key_layout.normal.size();
}

pointer_device* window_pointer = nullptr;

void warp_mouse(int x, int top_y) {
  if (window_pointer) window_pointer->warp(x, top_y);
}

void read_mouse(int& x, int& top_y) {
  x = top_y = 0;
  if (window_pointer) window_pointer->where(x, top_y);
}

void init_keyboard_state(int count) {
  key_count = count > 0 ? count : SDLK_LAST;
  // The trailing () zeroes the array, so no key counts as held before the first tick.
  prev_key_state = new unsigned char[key_count]();
  tick_key_state = new unsigned char[key_count]();
  key_presses = new unsigned char[key_count]();
  key_repeat_time = new double[key_count]();
  log_file << "+++ initialised computer keyboard input +++" << std::endl;
}

void destroy_keyboard_state() {
  delete[] prev_key_state;
  delete[] tick_key_state;
  tick_key_state = nullptr;
  delete[] key_presses;
  key_presses = nullptr;
  delete[] key_repeat_time;
  prev_key_state = nullptr;
  key_repeat_time = nullptr;
  // With this null, key_down answers false instead of reading through a stale pointer.
  key_state = nullptr;
  log_file << "--- destroyed computer keyboard input ---" << std::endl;
}

bool shift_down() { return key_down(SDLK_LSHIFT) || key_down(SDLK_RSHIFT); }
bool ctrl_down() { return key_down(SDLK_LCTRL) || key_down(SDLK_RCTRL); }
bool alt_down() { return key_down(SDLK_LALT) || key_down(SDLK_RALT); }

int key_typed(int key, double first, double interval) {
  // This also guards the indexing below, since key_down is false for a key outside the arrays.
  if (!key_down(key)) return 0;
  double now = ui_clk->now();
  if (!key_was_down(key)) {
    key_repeat_time[key] = now + first;
    return 1;
  }
  if (now >= key_repeat_time[key]) {
    // Counting from now rather than from the missed due time gives one repeat after a slow tick,
    // not a burst. With the defaults, a press at 10.0 repeats at about 10.33, then every 0.05 s.
    key_repeat_time[key] = now + interval;
    return 1;
  }
  return 0;
}

int layout_key_code(int i) {
  // SDL 1.2 key codes of printable keys are their unshifted ASCII codes.
  return (unsigned char)key_layout.normal[i];
}

char get_typed_char() {
  bool shifted = shift_down() || key_down(SDLK_CAPSLOCK);
  for (int i = 0; i < key_layout.length; ++i) {
    if (key_typed(layout_key_code(i), 1.0 / 3, 0.05))
      return shifted ? key_layout.shifted[i] : key_layout.normal[i];
  }
  return 0;
}
