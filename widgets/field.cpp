// Labels, fields and label_fields.
#include "widgets/field.h"
#include <GL/gl.h>
#include <SDL/SDL_keysym.h>
#include <cstdio>
#include <cstdlib>
#include "base/checked_number.h"
#include "base/input.h"
#include "widgets/font.h"

expression_evaluator* field_evaluator = nullptr;

void label::set_text(const std::string& t) {
  text = t;
  set_name(t);
  int l = extents.left, b = extents.bottom;
  set_extents(l, b, l + get_text_width(t), b + get_text_height(t));
}

void label::draw() {
  widget::draw();
  draw_string(text, posx, posy);
}

static int avg_char_width() { return screen_font ? screen_font->avg_char_width : 0; }
static int font_line_height() { return screen_font ? screen_font->line_height : 0; }

field::field() { update(); }

field::field(int x, int y, const std::string& t) {
  set_text(t);
  set_pos(x, y);
}

void field::show_text(const std::string& t) {
  text = t;
  length = (int)text.size();
  last = length > 0 ? length - 1 : 0;
  insert = 0;
  cursor = length;
  calc_cursor_x();
  update();
}

void field::set_text(const std::string& t, int typed_flag) {
  show_text(t);
  good_text = t;
  typed = typed_flag;
}

void field::set_text(int i, int typed_flag) { set_text(std::to_string(i), typed_flag); }

void field::set_text(float f, int typed_flag) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", f);
  set_text(std::string(buf), typed_flag);
}

int field::to_int() const { return std::atoi(text.c_str()); }
float field::to_float() const { return (float)std::atof(text.c_str()); }

bool field::to_number(double& out) const { return parse_float(text, -1e300, 1e300, out); }

void field::update() {
  int l = extents.left, b = extents.bottom;
  set_extents(l, b, l + get_text_width(text) + 2 * avg_char_width(), b + font_line_height());
}

void field::calc_cursor_x() { cursor_x = get_text_width(text.substr(0, cursor)) - 2; }

/*
 * field::commit: evaluates a typed field's text through the installed evaluator.
 * Success: the answer becomes the text (and the last good text) and the change listener is
 * told. Failure: the text goes back to the last good text and nobody is told, so an owner never
 * reads an error message as a value. Side effects: typed is cleared either way.
 */
void field::commit() {
  if (!typed) return;
  typed = 0;
  std::string answer = text;
  if (evaluated && field_evaluator && !field_evaluator->evaluate(prefix + text + suffix, answer)) {
    show_text(good_text);
    return;
  }
  show_text(answer);
  good_text = answer;
  if (change_listener) change_listener->changed(*this);
}

/*
 * field::place_cursor: the cursor from a click at x: before the character whose nearer half
 * holds x, at 0 (insert mode) left of the text, at the end (append mode) right of it.
 * Result: 1 and focus when the field is hovered; else 0 and no focus.
 */
int field::place_cursor(int x) {
  if (!hover) {
    focus = 0;
    return 0;
  }
  focus = 1;
  if (length == 0) {
    cursor = 0;
    insert = 0;
    return 1;
  }
  int start = extents.left + avg_char_width();
  if (x <= start) {
    cursor = 0;
    insert = 1;
    return 1;
  }
  int spacing = screen_font ? screen_font->char_spacing : 0;
  int g = start;
  for (int i = 0; i < length; ++i) {
    int f = start + get_text_width(text.substr(0, i + 1));
    if (g <= x && x <= f) {
      cursor = (x - g <= f - spacing - x) ? i : i + 1;
      if (cursor > last) {
        cursor = length;
        insert = 0;
      } else {
        insert = 1;
      }
      return 1;
    }
    g = f;
  }
  cursor = length;
  insert = 0;
  return 1;
}

void field::insert_char(char c) {
  typed = 1;
  if (insert)
    text.insert(text.begin() + cursor, c);
  else
    text.push_back(c);
  ++length;
  last = length - 1;
  ++cursor;
  calc_cursor_x();
  if (typing_listener) typing_listener->typing(*this);
}

/*
 * field::edit_keys: left, right and Backspace, each on the press and then repeating (1/3 s, then
 * every 0.05 s), in that order; the first that acts ends the tick. Result: focus.
 */
int field::edit_keys() {
  const double first = 1.0 / 3, every = 0.05;
  if (key_typed(SDLK_LEFT, first, every)) {
    insert = 1;
    if (cursor > 0) --cursor;
    calc_cursor_x();
  } else if (key_typed(SDLK_RIGHT, first, every)) {
    insert = 1;
    ++cursor;
    if (cursor >= length) {
      cursor = length;
      insert = 0;
    }
    calc_cursor_x();
  } else if (key_typed(SDLK_BACKSPACE, first, every)) {
    if (cursor > 0) {
      text.erase(text.begin() + cursor - 1);
      --length;
      --cursor;
      last = length > 0 ? length - 1 : 0;
      if (length == 0) insert = 0;
      calc_cursor_x();
      typed = 1;
      if (typing_listener) typing_listener->typing(*this);
    }
  }
  return focus;
}

/*
 * field::handle_input: a press on the field focuses it, places the cursor and captures the
 * input; a press elsewhere while it is being edited commits and releases it. While focused:
 * typed characters, Enter or Escape (commit and release; Escape keeps the edit too), then the
 * editing keys. Result: focus, or 1 on the tick that editing ends.
 * A click inside a field already being edited only moves the cursor: what was typed stays
 * typed, so it is still evaluated when the editing ends. Only a press on the field latches: a
 * press elsewhere may be released while another widget holds the input and this field is not
 * fed, and a latch left set would swallow the next click on the field.
 */
int field::handle_input() {
  widget::handle_input();
  if (left_button) {
    if (!click_latch) {
      int was_focused = focus;
      if (place_cursor(mouse_x)) {
        click_latch = 1;
        calc_cursor_x();
        capture_widget = this;
        if (!was_focused) typed = 0;
      } else if (capture_widget == this) {
        commit();
        capture_widget = nullptr;
      }
    }
  } else {
    click_latch = 0;
  }
  if (!focus) return 0;
  // the characters as typed, in order: sampled key levels lose and reorder fast shifted typing
  for (int i = 0; i < num_key_events; ++i) {
    unsigned c = key_events[i].unicode;
    if (c >= 32 && c < 127) insert_char((char)c);
  }
  if (key_pressed(SDLK_RETURN) || key_pressed(SDLK_KP_ENTER) || key_pressed(SDLK_ESCAPE)) {
    commit();
    focus = 0;
    if (capture_widget == this) capture_widget = nullptr;
    return 1;
  }
  return edit_keys();
}

void field::draw() {
  draw_shaded_bbox();
  widget::draw();
  int x = posx + avg_char_width();
  if (focus) {
    int cx = x + cursor_x;
    int line[4] = {cx, posy, cx, posy + font_line_height()};
    draw_points(GL_LINES, line, 2);
  }
  draw_string(text, x, posy);
}

label_field::label_field() {
  label.add_child(this);
  label.add_child(&field);
  carried_by(label, {&label, &field});
}

void label_field::set_pos(int x, int y) {
  posx = x;
  posy = y;
  label.set_pos(x, y);
  field.set_pos(label.extents.right + 10, y);
  span_extents(*this, {&label, &field});
}

void label_field::update() {
  label.update();
  field.update();
  set_pos(posx, posy);
}

void label_field::draw() {
  label.draw();
  field.draw();
}

int label_field::handle_input() {
  take_hover();
  return label.handle_input() | field.handle_input();
}

