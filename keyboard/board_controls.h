// The microtonal keyboard's own controls on its screen: the Voice and Gater switches that open its
// bottom row, the four arrows above the row that scroll the board (each naming the key that does
// the same), and "i", which outlines the range under the cursor. The keyboard owns them and hands
// them to the screen manager, which shows them beside the buttons every instrument shares.
#pragma once
#include <vector>
#include "widgets/button.h"

class tir;
class widget;

// voice_switch_listener, gater_switch_listener: the button's state switches the voice (the gater) through its
// fade; refused while the fade runs.
class voice_switch_listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};
class gater_switch_listener : public state_listener {
 public:
  void changed(checkbutton& cb) override;
};

// info_listener: the keyboard's show-current-range flag.
class info_listener : public state_listener {
 public:
  tir& keyboard;
  explicit info_listener(tir& k) : keyboard(k) {}
  void changed(checkbutton& cb) override;
};

// scroll_arrow_listener: the arrows scroll the board (without warping the pointer) and print the
// key that does the same.
class scroll_arrow_listener : public click_listener {
 public:
  tir& keyboard;
  arrow_button* arrows[4];  // left, right, up, down
  scroll_arrow_listener(tir& k, arrow_button* left, arrow_button* right, arrow_button* up, arrow_button* down)
      : keyboard(k), arrows{left, right, up, down} {}
  void clicked(button& b) override;
};

class board_controls {
 public:
  checkbutton voice_button, gater_button;
  voice_switch_listener voice_lsnr;
  gater_switch_listener gater_lsnr;
  arrow_button scroll_left{12, 1}, scroll_right{12, 2}, scroll_up{12, 3}, scroll_down{12, 4};
  scroll_arrow_listener scroll_lsnr;
  checkbutton info_button;
  info_listener info_lsnr;

  explicit board_controls(tir& k);

  // setup: colours, repeats and listeners; the switches take the keyboard's flags from its
  // settings file, telling their listeners, so a switch that is on fades in.
  void setup();
  // bottom_row, own_widgets: what the keyboard adds to its screen (instrument).
  void bottom_row(std::vector<widget*>& row);
  void own_widgets(std::vector<widget*>& list);
  // lay_out: the captions, then the arrows centred a text line above the bottom row with "i"
  // beside them.
  void lay_out(int width);
  // update: one reading of the voice and gater fades, shown on their buttons; the Gater button
  // also pulses with the gater's last value.
  void update();

 private:
  tir& keyboard;
};
