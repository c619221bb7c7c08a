// The keyboard-keyboard's screen: a translucent box for every sounding note, as large as its level
// and as wide as its bend; the stippled guides (the places of MIDI notes while a MIDI port is
// open, the notes about the last one struck or the column it was struck at); the key row with
// its labels, note names and the underline of each held key. It reads only what the main thread
// owns: the notes' places, colours and bends, and the levels it copied from the render.
#include <GL/gl.h>
#include <cmath>
#include <string>
#include "instruments/keyboard_keyboard.h"
#include "widgets/font.h"
#include "widgets/ui.h"
#include "widgets/viewport.h"

namespace {

void quad(unsigned mode, int l, int b, int r, int t) {
  int v[8] = {l, b, r, b, r, t, l, t};
  glVertexPointer(2, GL_INT, 0, v);
  glDrawArrays(mode, 0, 4);
}

void line(int x1, int y1, int x2, int y2) {
  int v[4] = {x1, y1, x2, y2};
  glVertexPointer(2, GL_INT, 0, v);
  glDrawArrays(GL_LINES, 0, 2);
}

int text_line() { return screen_font ? screen_font->line_height + screen_font->line_spacing : 0; }

}  // namespace

void keyboard_keyboard::draw() {
  const int xmax = view ? view->xmax : 0, ymax = view ? view->ymax : 0;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, xmax, 0, ymax, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  draw_notes();
  if (ui_off) return;
  draw_guides();
  draw_labels();
}

void keyboard_keyboard::draw_notes() {
  if (triggered_notes.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const triggered_note& t : triggered_notes) {
    float half = size_factor * t.shown_level;
    int s = std::isfinite(half) && std::fabs(half) < 1e6f ? (int)half : 0;
    int b = t.bend_width;
    glColor4f(t.r, t.g, t.b, 0.5f);
    quad(GL_QUADS, t.x - s - b, t.y - s, t.x + s + b, t.y + s);
    glColor4f(1, 1, 1, 0.5f);
    glLineWidth(2);
    quad(GL_LINE_LOOP, t.x - s - b, t.y - s, t.x + s + b, t.y + s);
    glLineWidth(1);
  }
  glDisable(GL_BLEND);
}

/*
 * draw_guides: stippled: the twelve semitone places of MIDI notes while a MIDI port is open; while
 * notes sound, the column of the last key press, or with show_nearby_notes a column for every
 * note of the keys where it lies at the mouse bend's rate from the note last struck, with its
 * name and key (none without a rate: every note would lie on the one column).
 */
void keyboard_keyboard::draw_guides() {
  const int ymax = view ? view->ymax : 0;
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0xff00);
  if (midi_port_open) {
    glColor3f(0.5f, 0.5f, 0.5f);
    for (int k = 0; k < 12; ++k) {
      int x = row_x + k * semitone_spacing;
      line(x - 20, row_y, x + 20, row_y);
      line(x, row_y - 20, x, row_y + 20);
    }
  }
  if (num_triggered_notes) {
    glColor3f(0.7f, 0.4f, 1);
    if (show_nearby_notes && pitch_bend_per_pixel > 0) {
      const int xmax = view ? view->xmax : 0, line_h = text_line();
      for (int i = 0; i < (int)notes.size(); ++i) {
        double dx = (notes[i].hz - last_note_hz) / pitch_bend_per_pixel + 0.5;
        double xd = std::trunc(dx) + last_press_x;
        if (!(xd >= 0 && xd <= xmax)) continue;  // off the screen (and no int overflows)
        int x = (int)xd, y = i < (int)keys.size() ? keys[i].y : row_y;
        glEnable(GL_LINE_STIPPLE);
        line(x, 0, x, ymax);
        glDisable(GL_LINE_STIPPLE);
        draw_string(notes[i].name, x, y);
        if (i < (int)keys.size()) draw_string(std::string(1, keys[i].label), x, y + line_h);
      }
    } else {
      line(last_press_x, 0, last_press_x, ymax);
    }
  }
  glLineWidth(1);
  glDisable(GL_LINE_STIPPLE);
}

void keyboard_keyboard::draw_labels() {
  glColor3f(1, 1, 1);
  draw_string("Press  ", press_x, key_row_y);
  draw_string(" Hear ", hear_x, name_row_y);
  const int widest = screen_font ? screen_font->max_char_width : 0;
  for (int i = 0; i < (int)keys.size(); ++i) {
    const keyboard_key& k = keys[i];
    glColor3f(k.r, k.g, k.b);
    draw_string(std::string(1, k.label), k.x, key_row_y);
    if (i < (int)notes.size()) draw_string(notes[i].name, k.x, name_row_y);
    if (k.pressed) line(k.x, underline_y, k.x + widest, underline_y);
  }
}
