// The microtonal keyboard's own controls: the Voice and Gater switches, the scroll arrows and "i".
#include "keyboard/board_controls.h"
#include <cmath>
#include "base/console_sink.h"
#include "base/rates.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "stage/stage.h"
#include "stage/switch_buttons.h"
#include "widgets/font.h"

// Connects the keyboard's on-screen controls to its state and keeps their look in step with it.
// The Voice and Gater buttons go through the switch functions, which run the fades, while "i"
// writes its flag directly and the arrows scroll the board. setup attaches the listeners and
// replays the stored switch flags, lay_out places the widgets for a given width, and update
// advances the fades and recolours the two switches.
void voice_switch_listener::changed(checkbutton& cb) { set_voice_switch(cb.state); }
void gater_switch_listener::changed(checkbutton& cb) { set_gater_switch(cb.state); }
void info_listener::changed(checkbutton& cb) { keyboard.show_current_range = cb.state; }

/*
 * scroll_arrow_listener::clicked: the board scrolls by the keyboard's scroll amounts; the hint
 * names the key. Side effects: the board view, a console_yellow line.
 */
void scroll_arrow_listener::clicked(button& b) {
  tir& k = keyboard;
  const struct {
    int dx, dy;
    const char* hint;
  } moves[] = {
      {-k.info.scroll_x, 0, "You can press a to scroll left"},
      {k.info.scroll_x, 0, "You can press d to scroll right"},
      {0, -k.info.scroll_y, "You can press s to scroll up"},
      {0, k.info.scroll_y, "You can press w to scroll down"},
  };
  // The rows of moves follow the order of arrows (left, right, up, down), so the two must change
  // together. With scroll_x at 2, the left arrow scrolls by -2, 0.
  for (int i = 0; i < 4; ++i)
    if (&b == arrows[i]) {
      k.scroll(moves[i].dx, moves[i].dy, 0);
      console_print(moves[i].hint, console_sink::yellow);
    }
}

// The scroll listener keeps the addresses of this object's own arrows, so the object must stay
// where it was built. The listeners are given k because the member keyboard is declared last and
// is not yet initialised here.
board_controls::board_controls(tir& k)
    : scroll_lsnr(k, &scroll_left, &scroll_right, &scroll_up, &scroll_down), info_lsnr(k), keyboard(k) {}

void board_controls::setup() {
  for (arrow_button* a : {&scroll_left, &scroll_right, &scroll_up, &scroll_down}) {
    a->set_color((unsigned char)129, (unsigned char)196, (unsigned char)236);
    a->repeat = 1;
    a->first_delay = 0.005;
    a->repeat_interval = 0.015;
    a->listener = &scroll_lsnr;
  }
  voice_button.state_listener = &voice_lsnr;
  gater_button.state_listener = &gater_lsnr;
  for (checkbutton* cb : {&voice_button, &gater_button}) cb->colorize = 0;
  // the switches take the keyboard's flags: one that is on fades in
  int v = keyboard.info.voice, g = keyboard.info.gater;
  // The flags are saved and cleared first, so each set_state below carries its saved value through
  // the listener as a change from off. The listeners must be attached by then.
  keyboard.info.voice = keyboard.info.gater = 0;
  voice_button.set_state(v);
  gater_button.set_state(g);
  info_button.state_listener = &info_lsnr;
}

void board_controls::bottom_row(std::vector<widget*>& row) { row.insert(row.end(), {&voice_button, &gater_button}); }

// The list receives pointers to members, so this object must outlive every use of it.
void board_controls::own_widgets(std::vector<widget*>& list) {
  list.insert(list.end(),
              {&voice_button, &gater_button, &scroll_left, &scroll_right, &scroll_up, &scroll_down, &info_button});
}

void board_controls::lay_out(int width) {
  voice_button.set_text("Voice");
  gater_button.set_text("Gater");
  int step = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  int y = bottom_row_y() + step;
  int s = scroll_left.extents.width;
  // Only the four arrow widths are centred, not the gaps. With width 800 and s 24 the arrows stand
  // at 352, 381, 412 and 436, and "i" at 484.
  int x = (width - 4 * s) / 2;
  const int gaps[] = {5, 7, 0, 0};
  arrow_button* arrows[] = {&scroll_left, &scroll_right, &scroll_up, &scroll_down};
  for (int i = 0; i < 4; ++i) {
    arrows[i]->set_pos(x, y);
    x += s + gaps[i];
  }
  info_button.set_text("i");
  info_button.set_pos(x + s, scroll_down.extents.bottom - (screen_font ? screen_font->lift : 0));
  set_checkbutton(info_button, keyboard.show_current_range);
}

void board_controls::update() {
  advance_switch_fades();
  show_switch(voice_button, voice_fader, keyboard.info.voice);
  show_switch(gater_button, gater_fader, keyboard.info.gater);
  // the Gater button pulses with the gater, never so dark that its caption cannot be read
  float a = keyboard.voice.gater_level;
  // A level that is not finite counts as 0 and the rest is clamped to 0..1, so the next step gives
  // a factor from 0.3 to 1: a level of 0.5 becomes 0.65.
  a = std::isfinite(a) ? (a < 0 ? 0 : (a > 1 ? 1 : a)) : 0;
  a = 0.3f + 0.7f * a;
  // The product is written back into the button's own colour, so this relies on show_switch above
  // setting that colour afresh; otherwise the factors would multiply up from call to call.
  gater_button.set_color(gater_button.r * a, gater_button.g * a, gater_button.b * a);
  if (voice_fader.active || gater_fader.active) want_redraw();
}
