// The parts of the screen a test of the screen manager builds first: the input arrays, the
// shipped font (qor.fnt already in the test's user folder), a console, a 1024x768 view and the
// keyboard-keyboard as instrument 0, each installed as the program's own while the test runs;
// the screen manager the test builds over them, and its input ticks.
#pragma once
#include <memory>
#include "frame/console.h"
#include "frame/ui_list.h"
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
  std::unique_ptr<ui_list> manager;  // built and destroyed by the test
  double now = 0;                    // the UI clock of the last tick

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
  // tick: one input tick of the screen manager, 0.01 s after the last one.
  void tick() {
    now += 0.01;
    input->clock.set_manual(now);
    manager->bg();
    manager->handle_input();
    input->end_tick();
  }
  // click: a press and a release of the left button inside the widget.
  void click(const widget& w) {
    mouse_x = w.extents.left + 1;
    mouse_y = w.extents.bottom + 1;
    left_button = 1;
    tick();
    left_button = 0;
    tick();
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
