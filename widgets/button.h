// Buttons: button, a text in the vector font that tells its click_listener when the left mouse
// button goes down on it (and, with repeat on, again and again while held); checkbutton, a
// button with an on/off state shown in green or red that tells its state_listener; the drawn
// variants (arrow, plus, minus, cross and filled buttons) that show a figure in a size-by-size
// square; and separator, a dotted line. Clicks come on the press, not the release; a pressed
// button holds capture_widget until the left button goes up, wherever the mouse is.
#pragma once
#include <string>
#include "widgets/widget.h"

class button : public widget {
 public:
  std::string text;               // the caption
  int pressed = 0;                // from the press until the left button is released
  int repeat = 0;                 // auto-repeat while held
  double last_click_time = 0;     // UI-clock time of the last click delivered while held
  double wait = 0.25;             // time before the next repeat
  double first_delay = 0.25;      // the wait after the press
  double repeat_interval = 0.0625;  // the wait after each repeat
  click_listener* listener = nullptr;

  button() = default;
  // set_text: text, name and extents (the text's width and height at the current left and
  // bottom), then set_pos so a composite lays out again.
  void set_text(const std::string& t);
  // handle_input: the click and repeat machine. Returns 1 while pressed.
  int handle_input() override;
  void draw() override;
  void update() override { set_text(text); }
};

class checkbutton : public button, public click_listener {
 public:
  int state = -1;                              // 1 on, 0 off; -1 only while constructing
  ::state_listener* state_listener = nullptr;  // told of state changes
  int colorize = 1;                            // the state picks the colour
  float on_color[3] = {0, 1, 0};
  float off_color[3] = {1, 0, 0};

  // checkbutton: red and off, telling nobody; it is its own click listener, so owners listen
  // to the state, not the clicks.
  checkbutton();
  // turn_on, turn_off: recolour in any case; when the state changes, tell the state listener
  // only if call_listener is non-zero.
  void turn_on(int call_listener = 1);
  void turn_off(int call_listener = 1);
  // set_state: as turn_on/turn_off, always telling the listener when the state changed.
  void set_state(int on);
  // toggle: flips the state and tells the listener.
  void toggle();
  // blend_color: mixes from the other state's colour (0) to the current one's (1).
  void blend_color(float amount);
  void clicked(button& b) override { toggle(); }
};

// set_checkbutton: sets the state (and colour) without telling the listener.
void set_checkbutton(checkbutton& cb, int on);

// arrow_button: a triangle pointing left (1), right (2), up (3) or down (4); 10 by 10, pointing
// right and white when built.
class arrow_button : public button {
 public:
  int size = 10;       // side of the square
  int direction = 2;   // 1 left, 2 right, 3 top, 4 bottom
  int corners[6] = {}; // the triangle: three x, y pairs

  arrow_button();
  explicit arrow_button(int size, int direction = 2);
  // set_direction: stores it, computes the triangle from the extents and names the button
  // "left", "right", "top" or "bottom"; any other value is only stored.
  void set_direction(int dir);
  // set_pos: the square at (x, y), then the triangle and name.
  void set_pos(int x, int y) override;
  void draw() override;
};

// The square buttons with a sign; update makes their extents the square at the position.
class square_button : public button {
 public:
  int size;  // side of the square
  explicit square_button(int sz = 10) : size(sz) {}
  void update() override;
};

class plus_button : public square_button {
 public:
  using square_button::square_button;
  void draw() override;
};

class minus_button : public square_button {
 public:
  using square_button::square_button;
  void draw() override;
};

class cross_button : public square_button {
 public:
  using square_button::square_button;
  void draw() override;
};

class filled_button : public square_button {
 public:
  using square_button::square_button;
  void draw() override;
};

// separator: a dotted line, along the bottom edge for type 1, else along the left edge.
class separator : public widget {
 public:
  int type = 1;  // 1 horizontal, any other value vertical
  void draw() override;
};
