// The curve picker dialog.
#include "editors/curve_picker.h"
#include <GL/gl.h>
#include <algorithm>
#include "base/input.h"
#include "widgets/viewport.h"

curve_picker_t* curve_picker = nullptr;

static const char* const layout_file = "d_curve_picker";

curve_picker_t::curve_picker_t() { curve_hit_chooser = this; }

curve_picker_t::~curve_picker_t() {
  if (curve_hit_chooser == this) curve_hit_chooser = nullptr;
  if (capture_widget == this) capture_widget = nullptr;
  if (set_up) save_widgets(layout_file, {&title, &pick, &cancel, &options});
}

/*
 * setup: the title on top carries the option list and the two buttons; the layout file places
 * them (title, pick, cancel, options). Side effects: reads "d_curve_picker".
 */
void curve_picker_t::setup() {
  title.set_text("Pick what?");
  pick.set_text("Pick");
  cancel.set_text("Cancel");
  title.add_child(&pick);
  title.add_child(&cancel);
  title.add_child(&options);
  title.set_color(0.0f, 1.0f, 1.0f);
  pick.set_color(0.0f, 1.0f, 0.0f);
  cancel.set_color(1.0f, 0.0f, 0.0f);
  options.set_color(0.0f, 1.0f, 1.0f);
  load_widgets(layout_file, {&title, &pick, &cancel, &options});
  pick.listener = this;
  cancel.listener = this;
  options.option_listener = this;
  set_up = 1;
}

void curve_picker_t::update() {
  title.update();
  pick.set_text("Pick");
  cancel.set_text("Cancel");
  options.update();
}

void curve_picker_t::show_hit() {
  if (!editor || editor->hits.empty()) return;
  options.set_text(" " + hit_text(editor->hits[hit]));
  calc_background();
  keep_on_screen();  // a longer candidate may reach past the window's edge
}

// calc_background: around the title on top, the buttons at the bottom and the wider of the
// cancel button and the option's text on the right.
void curve_picker_t::calc_background() {
  bg_left = title.extents.left - 2;
  bg_top = title.extents.top + 2;
  bg_right = std::max(cancel.extents.right, options.option.extents.right) + 2;
  bg_bottom = pick.extents.bottom - 2;
}

/*
 * keep_on_screen: moves the dialog the least that puts its background inside the window; one
 * wider or taller than the window keeps its left and bottom edges (the buttons) on screen.
 * Without it a dialog opened near the right or bottom edge has its buttons outside the window,
 * and the picker, holding all input, can then only be left with ESC.
 */
void curve_picker_t::keep_on_screen() {
  if (!view) return;
  int dx = 0, dy = 0;
  if (bg_right > view->xmax) dx = view->xmax - bg_right;
  if (bg_left + dx < 0) dx = -bg_left;
  if (bg_top > view->ymax) dy = view->ymax - bg_top;
  if (bg_bottom + dy < 0) dy = -bg_bottom;
  if (!dx && !dy) return;
  title.move(dx, dy);
  calc_background();
}

/*
 * open: the dialog with its lower left corner at the mouse (moved inside the window where it
 * would not fit), showing the editor's first hit. Side effects: visible, capture_widget.
 */
void curve_picker_t::open(curve_editor& ed) {
  editor = &ed;
  show();
  title.move(mouse_x - title.extents.left, mouse_y - title.extents.bottom);
  hit = 0;
  capture_widget = this;
  show_hit();
}

void curve_picker_t::picked(::label&, int dir) {
  int n = editor ? static_cast<int>(editor->hits.size()) : 0;
  if (n == 0) return;
  hit = ((hit + dir) % n + n) % n;
  show_hit();
}

void curve_picker_t::close() {
  hide();
  if (capture_widget == this) capture_widget = nullptr;
  editor = nullptr;
}

void curve_picker_t::clicked(button& b) {
  curve_editor* ed = editor;
  int chosen = hit;
  close();
  if (&b == &pick && ed) ed->pick_hit(chosen);
}

int curve_picker_t::handle_input() {
  int r = title.handle_input() | pick.handle_input() | cancel.handle_input() | options.handle_input();
  if (visible && key_pressed(SDLK_ESCAPE)) clicked(cancel);
  return r;
}

void curve_picker_t::draw() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0, 0, 0, 0.5f);
  glRecti(bg_left, bg_bottom, bg_right, bg_top);
  glDisable(GL_BLEND);
  title.draw();
  pick.draw();
  cancel.draw();
  options.draw();
}
