// The parts of the screen a test of the screen manager builds first: the input arrays, the
// shipped font (qor.fnt already in the test's user folder), a console, a 1024x768 view and the
// keyboard-keyboard as instrument 0, each installed as the program's own while the test runs.
#pragma once
#include <memory>
#include "frame/console.h"
#include "instruments/keyboard_keyboard.h"
#include "stage/instrument.h"
#include "widgets/font.h"
#include "widgets/viewport.h"
#include "widget_test_util.h"

struct screen_parts {
  std::unique_ptr<input_state> input;
  unsigned char* keys = nullptr;
  std::unique_ptr<font> the_font;
  std::unique_ptr<console> the_console;
  std::unique_ptr<viewport> the_view;
  std::unique_ptr<keyboard_keyboard> kkb;

  // make_screen_parts: builds the parts and sets screen_font, cons, view,
  // keyboard_keyboard_instrument and instruments[0] to them.
  void make_screen_parts() {
    the_font.reset(new font("qor.fnt"));
    screen_font = the_font.get();
    input.reset(new input_state);
    keys = input->keys;
    the_console.reset(new console);
    cons = the_console.get();
    the_view.reset(new viewport);
    view = the_view.get();
    view->set_size(1024, 768);
    kkb.reset(new keyboard_keyboard);
    keyboard_keyboard_instrument = kkb.get();
    instruments[0] = kkb.get();
  }
  // drop_screen_parts: the globals cleared and the parts destroyed, the instrument first.
  void drop_screen_parts() {
    instruments[0] = nullptr;
    keyboard_keyboard_instrument = nullptr;
    kkb.reset();
    view = nullptr;
    the_view.reset();
    cons = nullptr;
    the_console.reset();
    screen_font = nullptr;
    the_font.reset();
    keys = nullptr;
    input.reset();
  }
};
