// options_list: one option shown as a text between a left and a right arrow, with an optional
// Apply button. The owner keeps the options and the current index: the control only reports which
// arrow was clicked (option_listener::picked, -1 or +1) and shows the text the owner sets.
// item_list: a button showing a column of texts (the first lowest) that knows which one is under
// the mouse; its owner reads that index when the list is clicked.
#pragma once
#include <string>
#include <vector>
#include "widgets/button.h"
#include "widgets/composite.h"
#include "widgets/label.h"

class options_list : public composite, public click_listener {
 public:
  ::label option;            // the shown text
  arrow_button left{10, 1};  // steps back
  arrow_button right{10, 2}; // steps on
  button apply;              // "Apply", hidden until the owner shows it
  ::option_listener* option_listener = nullptr;

  // options_list: the label is the parent of the arrows, the Apply button and the list itself.
  options_list();

  // set_text: the shown text, the list's name from it, and the row laid out again (the label's
  // width moves the Apply button).
  void set_text(const std::string& t);
  // set_pos: the arrows raised by the font's lift at x, the text 9 pixels after them, Apply 16
  // pixels after the text.
  void set_pos(int x, int y) override;
  // clicked: the left arrow picks -1, any other button reporting here +1.
  void clicked(button& b) override;
  int handle_input() override;
  void draw() override;
  void update() override;
  // set_moveable: the label carries the list, always with the left mouse button.
  void set_moveable(int on, int* key) override;
};

class item_list : public button {
 public:
  int hovered = -1;                // the item under the mouse; -1 when the mouse is elsewhere
  std::vector<std::string> items;  // drawn upwards from the bottom

  void append_item(const std::string& item) { items.push_back(item); }
  // set_pos: the extents from (x, y): as wide as the widest item, one text line per item.
  void set_pos(int x, int y) override;
  void draw() override;
  // handle_input: the button's (a press tells the click listener), then the hovered row; a row
  // boundary belongs to the lower item.
  int handle_input() override;
  // row_height: line height + line spacing of the screen font.
  static int row_height();
};
