// The plug-in browser.
#include "plugins/plugin_browser.h"
#include "base/input.h"
#include "plugins/plugin.h"

// Routes input and drawing to one current plug-in and swaps whose controls are visible. The index
// cur, the fold arrow's direction and the list's visibility are the state the methods share; while
// the list is open it takes the current plug-in's place in input and drawing. Until setup has run
// there are no plug-ins, current() is null and only the panel's own widgets respond.
plugin_browser* main_plugin_browser = nullptr;

plugin_browser::plugin_browser() : fold_arrow(10, 2), list_button(8) {
  ctrls[0] = &title;
  ctrls[1] = &fold_arrow;
  ctrls[2] = &list_button;
  ctrls[3] = &plugin_list;
  fold_arrow.set_color(1.0f, 1.0f, 1.0f);
  list_button.name = "plugin_list_button";
  plugin_list.name = "plugin_list";
}

plugin_browser::~plugin_browser() {
  if (set_up) save_widgets("d_plugin_browser", ctrls, 4);
}

void plugin_browser::setup(const std::vector<plugin*>& list) {
  plugins.clear();
  plugin_list.items.clear();
  for (plugin* p : list) {
    // Null entries are left out of both plugins and plugin_list, so a row of the list and its
    // plug-in keep the same index; clicked relies on that when it passes the hovered row to
    // set_current.
    if (!p) continue;
    plugins.push_back(p);
    for (widget* w : p->ctrls) title.add_child(w);
    plugin_list.append_item(p->name);
  }
  num_plugins = static_cast<int>(plugins.size());
  title.set_moveable(1, &left_button);
  fold_arrow.listener = list_button.listener = plugin_list.listener = this;
  cur = 0;
  // the first one's controls shown, and only its: get-var sine_mixer tells the others' truly
  for (int i = 0; i < num_plugins; ++i) {
    if (i) plugins[i]->hide_ctrls();
    else plugins[i]->show_ctrls();
  }
  plugin_list.hide(0);
  load_widgets("d_plugin_browser", ctrls, 4);
  for (widget* w : {(widget*)&fold_arrow, (widget*)&list_button, (widget*)&plugin_list}) title.add_child(w);
  set_up = 1;
}

void plugin_browser::set_current(int i) {
  if (!num_plugins) return;
  plugin_list.hide(0);
  // The old plug-in is hidden before cur moves, or its controls would stay on screen beside the
  // new one's.
  plugins[cur]->hide_ctrls();
  if (i < 0) i = num_plugins - 1;
  else if (i >= num_plugins) i = 0;
  cur = i;
  plugin* p = plugins[cur];
  title.set_text(p->name);
  // the four alone: a colour handed on to the title's children would paint every plug-in's
  for (widget* w : ctrls) w->widget::set_color(p->r, p->g, p->b);
  fold_arrow.set_direction(4);
  p->show_ctrls();
}

void plugin_browser::set_fold(int folded) {
  plugin* p = current();
  if (folded) {
    fold_arrow.set_direction(2);
    if (p) p->hide_ctrls();
  } else {
    fold_arrow.set_direction(4);
    if (p) p->show_ctrls();
  }
}

void plugin_browser::draw_current(curve_editor& ed) {
  plugin* p = current();
  if (p && !is_folded()) p->draw_preview(ed);
}

int plugin_browser::handle_input() {
  // The bitwise | does not short-circuit, so all three get the input even when an earlier one has
  // used it.
  int r = title.handle_input() | fold_arrow.handle_input() | list_button.handle_input();
  if (plugin_list.visible) {
    r |= plugin_list.handle_input();
  } else if (plugin* p = current()) {
    r |= p->handle_input();
  }
  return r;
}

void plugin_browser::draw() {
  title.draw();
  fold_arrow.draw();
  list_button.draw();
  if (plugin_list.visible) {
    plugin_list.draw();
  } else if (plugin* p = current()) {
    p->draw();
  }
}

void plugin_browser::update() {
  for (widget* w : ctrls) w->update();
}

void plugin_browser::clicked(button& b) {
  plugin* p = current();
  if (&b == &list_button) {
    if (plugin_list.visible) {
      plugin_list.hide(0);
      // A folded panel stays folded when the list closes: the controls come back only if they were
      // open.
      if (!is_folded() && p) p->show_ctrls();
    } else {
      plugin_list.show();
      if (p) p->hide_ctrls();
    }
  } else if (&b == &plugin_list) {
    // hovered is -1 when no row is meant; passed on, it would pick the last plug-in.
    if (plugin_list.hovered != -1) set_current(plugin_list.hovered);
  } else {
    set_fold(!is_folded());
  }
}
