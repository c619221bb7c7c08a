// The sampled input of one input tick: the computer keyboard's state with its typematic repeat,
// the mouse position (window pixels, y up) and buttons, the typing layout, and the widget that
// has captured all input. Everything here is used on the main thread only.
#pragma once
#include <SDL/SDL_keysym.h>
#include <list>
#include <string>
#include <vector>

class widget;

extern int key_count;                 // entries of the window library's key-state array
extern unsigned char* key_state;      // this tick's key states, nonzero while down
extern unsigned char* prev_key_state; // the previous tick's copy
extern unsigned char* tick_key_state; // what key_state points at while the program runs
extern unsigned char* key_presses;    // per key, the presses the window library reported this tick
extern double* key_repeat_time;       // per key, UI-clock time of its next repeat
extern int mouse_x, mouse_y;          // window pixels, y counted up from the bottom row
extern int pointer_inside;            // 1 while the pointer is in the window; 0 until it first enters
extern int left_button;               // 1 while down
extern int right_button;              // 4 while down
extern widget* capture_widget;        // when set, this widget alone gets the input

// The keys that went down during this tick's drain of the window events, in order, with the
// character each typed (the window library's Unicode translation: the layout, Shift and Caps Lock
// already applied) and the modifiers held. Text entry reads these, so fast typing keeps its order
// and its shifted characters; everything else reads the sampled key levels.
struct key_event {
  int key = 0;          // the window library's key code
  unsigned unicode = 0; // the character typed, 0 for none
  int mods = 0;         // the window library's modifier bits at the press
};
enum { max_key_events = 64 };  // more presses in one tick than anyone types; the rest are dropped
extern key_event key_events[max_key_events];
extern int num_key_events;
extern int input_events;  // window events drained at this tick, of every kind

// input_changed: whether this tick brought anything the screen may show: an event, a key or a
// mouse button held.
bool input_changed();

// add_key_event: appends a press to this tick's list (nothing when it is full).
void add_key_event(int key, unsigned unicode, int mods);
inline void clear_key_events() { num_key_events = 0; }

struct keyboard_layout {
  std::string normal;   // characters of the keys without shift, in key order
  std::string shifted;  // the same keys with shift
  int length = 0;
};
extern keyboard_layout key_layout;
void set_us_layout();

// Allocates the keyboard arrays for count keys (the window library's key-state size);
// logs "+++ initialised computer keyboard input +++".
void init_keyboard_state(int count);
// Frees them; logs "--- destroyed computer keyboard input ---".
void destroy_keyboard_state();

inline bool key_down(int k) { return key_state && k >= 0 && k < key_count && key_state[k]; }
inline bool key_was_down(int k) { return prev_key_state && k >= 0 && k < key_count && prev_key_state[k]; }
// key_press_count: the presses of this tick: those the window library reported (taps quicker
// than a tick, or one in each of two ticks in a row, which the levels alone read as one press),
// else 1 when the key is down now and was up at the previous tick.
inline int key_press_count(int k) {
  int reported = key_presses && k >= 0 && k < key_count ? key_presses[k] : 0;
  return reported > 0 ? reported : (key_down(k) && !key_was_down(k) ? 1 : 0);
}
// pressed: pressed at least once this tick.
inline bool key_pressed(int k) { return key_press_count(k) > 0; }
bool shift_down();
bool ctrl_down();
bool alt_down();

// key_typed: 1 on the press (repeat time = now + first), and while held each time now passes the
// key's repeat time (which then becomes now + interval); else 0.
int key_typed(int key, double first = 1.0 / 3, double interval = 1.0 / 20);
// get_typed_char: the first layout character whose key is typed (1/3 s, then 0.05 s), shifted
// when a Shift key or Caps Lock is down; 0 when none.
char get_typed_char();
// The window library's key code of the layout character at position i.
int layout_key_code(int i);

// The window library's pointer as the layers below the frame reach it; the frame installs it.
// Positions are pixels with y counted down from the top row, as the library counts them.
class pointer_device {
 public:
  virtual void warp(int x, int top_y) = 0;      // moves the pointer; nothing while no window is open
  virtual void where(int& x, int& top_y) = 0;   // the library's pointer position now

 protected:
  ~pointer_device() = default;
};
extern pointer_device* window_pointer;
// warp_mouse, read_mouse: through window_pointer; without one (tests) nothing moves and the
// pointer reads (0, 0), as the library's does before its window exists.
void warp_mouse(int x, int top_y);
void read_mouse(int& x, int& top_y);

template <class C, class P>
int push_back_unique(C& container, P p) {
  for (auto& q : container)
    if (q == p) return 0;
  container.push_back(p);
  return 1;
}
