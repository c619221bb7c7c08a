// The scale-notes widget.
#include "control/scale_notes.h"
#include <algorithm>
#include "base/input.h"
#include "control/settings.h"
#include "sound/intervals.h"
#include "sound/western_notes.h"
#include "stage/instrument.h"

scale_notes::scale_notes() {
  caption.set_text("Scale = ");
  caption.add_child(this);
  carried_by(caption, {&caption});
  set_moveable(1, &left_button);
}

// fit_count: exactly n checkbuttons, the new ones off and telling nobody yet.
void scale_notes::fit_count(int n) {
  if (n < 0) n = 0;
  while ((int)notes.size() > n) notes.pop_back();
  while ((int)notes.size() < n) notes.emplace_back(new checkbutton);
}

/*
 * refresh: see the header. Western captions need an octave of twelve steps: in a tuning of any
 * other size the western name at a position names another pitch, so such a tuning keeps its own
 * interval names. Side effects: the caption's children become the checkbuttons.
 */
void scale_notes::refresh() {
  caption.set_text("Scale = ");
  int n = (int)interval_names.size();
  for (auto& cb : notes) cb->state_listener = nullptr;
  fit_count(n);
  for (auto& cb : notes) set_checkbutton(*cb, 0);

  instrument* ins = get_current_instrument();
  const bool western = notation_name == "western" && n == num_western_notes;
  const int key = ins ? ins->scale.key_index() : 0;
  for (int i = 0; i < n; ++i)
    notes[i]->set_text(western ? western_flat_name(key + i) : interval_names[i]);

  if (ins && n > 0) {
    for (const std::string& note : ins->scale.notes) {
      auto it = interval_index.find(note);
      int i = it == interval_index.end() ? 0 : it->second;
      if (i >= 0 && i < n) set_checkbutton(*notes[i], 1);
    }
  }

  caption.children.assign(1, this);
  for (auto& cb : notes) {
    caption.add_child(cb.get());
    cb->state_listener = this;
  }
  update();
}

void scale_notes::set_pos(int x, int y) {
  posx = x;
  posy = y;
  caption.set_pos(x, y);
  const int first_x = caption.extents.right + 10;
  int cx = first_x, cy = y;
  lines = 1;
  for (auto& cb : notes) {
    int w = cb->extents.width;
    if (right_edge > 0 && cx > first_x && cx + w > right_edge) {
      cx = first_x;
      cy -= line_step;
      ++lines;
    }
    cb->set_pos(cx, cy);
    cx = cb->extents.right + 10;
  }
  int right = caption.extents.right, bottom = caption.extents.bottom;
  for (auto& cb : notes) {
    right = std::max(right, cb->extents.right);
    bottom = std::min(bottom, cb->extents.bottom);
  }
  set_extents(x, bottom, right, caption.extents.top);
}

void scale_notes::update() {
  caption.update();
  for (auto& cb : notes) cb->update();
  set_pos(posx, posy);
}

void scale_notes::draw() {
  caption.draw();
  for (auto& cb : notes) cb->draw();
}

int scale_notes::handle_input() {
  take_hover();
  int took = caption.handle_input();
  // the unison and the octave belong to every scale
  for (size_t i = 1; i + 1 < notes.size(); ++i) took |= notes[i]->handle_input();
  return took;
}

std::vector<int> scale_notes::states() const {
  std::vector<int> on;
  on.reserve(notes.size());
  for (const auto& cb : notes) on.push_back(cb->state == 1);
  return on;
}

void scale_notes::changed(checkbutton&) {
  instrument* ins = get_current_instrument();
  if (ins) ins->scale.set_notes(states());
}

void refresh_scale_notes() {
  if (settings_screen) settings_screen->refresh_notes_row();
}
