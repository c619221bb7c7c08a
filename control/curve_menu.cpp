// The curve editors' Tools tab: its listeners, and the menu as the editors' editor_menu.
#include "control/curve_menu.h"
#include "control/menu.h"
#include "editors/curve_editor.h"
#include "stage/stage.h"

// Turns clicks and edits in the Tools tab into calls on the curve editor, and writes that editor's
// state back into the tab's items. A listener asks editor_on_screen for the editor at each call,
// compares the calling widget with the items of its menu, and runs the row or branch that matches.
// Tables join items to actions, snap modes and key hints. The show_ methods go the other way: they
// set widgets and call nothing on the editor.
const char* carry_texts[2] = {" Vertices desert tangents", " Vertices carry tangents"};
const char* mirror_texts[2] = {" Tangents are not mirrored", " Tangents are mirrored"};

curve_editor* editor_on_screen() { return editors_host ? editors_host->editor_on_screen() : nullptr; }

namespace {

// The commands of the tab, in the order a caller is compared with them.
struct tool_row {
  int item;
  void (*act)(curve_editor& ed, menu& m);
  int keeps_open;
};

// Zeroes the spinner as well as the editor; otherwise the tab would go on showing the old speed.
void stop_rotation(curve_editor& ed, menu& m) {
  m.as<spinner<int>>(mi_rpm).set_value(0);
  ed.set_rpm(0);
}

// A button without a row here does nothing when clicked, so a new one needs both a row and its
// listener in menu::wire. The rows ending in 1 are steps that can be clicked several times in a
// row.
const tool_row commands[] = {
    {mi_undo, [](curve_editor& ed, menu&) { menu::hint("You can press z to undo!"); ed.undo(); }, 1},
    {mi_redo, [](curve_editor& ed, menu&) { menu::hint("You can press LSHIFT + z to redo!"); ed.redo(); }, 1},
    {mi_library_previous, [](curve_editor& ed, menu&) { ed.step_library(-1); }, 1},
    {mi_library_next, [](curve_editor& ed, menu&) { ed.step_library(+1); }, 1},
    {mi_insert_vertex, [](curve_editor& ed, menu&) { ed.start_insert_vertex(); }, 0},
    {mi_delete_vertex, [](curve_editor& ed, menu&) { ed.start_delete_vertex(); }, 0},
    {mi_fold_tangents, [](curve_editor& ed, menu&) { ed.start_fold_tangents(); }, 0},
    {mi_unfold_tangents, [](curve_editor& ed, menu&) { ed.start_unfold_tangents(); }, 0},
    {mi_mirror_about_x, [](curve_editor& ed, menu&) { ed.start_mirror(); }, 0},
    {mi_copy, [](curve_editor& ed, menu&) { ed.start_copy(); }, 0},
    {mi_paste, [](curve_editor& ed, menu&) { ed.start_paste(); }, 0},
    {mi_pick_curve, [](curve_editor& ed, menu&) { ed.start_pick_curve(); }, 0},
    {mi_library_add, [](curve_editor& ed, menu&) { ed.add_to_library(); }, 0},
    {mi_library_replace, [](curve_editor& ed, menu&) { ed.replace_in_library(); }, 0},
    {mi_library_delete, [](curve_editor& ed, menu&) { ed.delete_from_library(); }, 0},
    {mi_draw_replace, [](curve_editor& ed, menu&) { ed.start_draw_replace(); }, 0},
    {mi_capture_start, [](curve_editor& ed, menu&) { ed.start_mouse_capture(); }, 0},
    {mi_capture_assign, [](curve_editor& ed, menu&) { ed.start_assign_mocap(); }, 0},
    {mi_capture_delete, [](curve_editor& ed, menu&) { ed.start_remove_mocap(); }, 0},
    {mi_stop_rotation, stop_rotation, 0},
};

// The snap checkbuttons, in the order they are set, with the mode and the key that does the same.
struct snap_row {
  int item;
  // X counts 1 and Y counts 2, so Both is their sum, 3.
  int mode;
  const char* hint;
};
const snap_row snaps[] = {
    {mi_snap_none, 0, "You can press n to turn off snapping"},
    {mi_snap_x, 1, "You can press x to snap in X"},
    {mi_snap_y, 2, "You can press y to snap in Y"},
    {mi_snap_both, 3, "You can press b to snap in both X and Y"},
};

// The pan and zoom buttons.
struct view_row {
  int item;
  void (*act)(curve_editor& ed);
  const char* hint;
};
// The signs run against the movement of the curves: pan_x(+1) goes with curves moving left,
// pan_y(-1) with curves moving up.
const view_row views[] = {
    {mi_pan_left, [](curve_editor& ed) { ed.pan_x(+1); }, "You can press a to move curves left"},
    {mi_pan_right, [](curve_editor& ed) { ed.pan_x(-1); }, "You can press d to move curves right"},
    {mi_pan_up, [](curve_editor& ed) { ed.pan_y(-1); }, "You can press w to move curves up"},
    {mi_pan_down, [](curve_editor& ed) { ed.pan_y(+1); }, "You can press s to move curves down"},
    {mi_zoom_in, [](curve_editor& ed) { ed.zoom(-1); }, "You can press e to zoom in"},
};
// Kept out of views because pan_zoom_listener::clicked starts from it and replaces it only on a
// match.
const view_row zoom_out = {mi_zoom_out, [](curve_editor& ed) { ed.zoom(+1); }, "You can press q to zoom out"};

}  // namespace

void curve_ops_listener::clicked(button& b) {
  curve_editor* ed = editor_on_screen();
  if (!ed) return;
  for (const tool_row& c : commands) {
    if (!owner.is(c.item, b)) continue;
    c.act(*ed, owner);
    // The action runs while the menu is still open. The open flag is tested after it because
    // toggle flips: had the action closed the menu already, a bare toggle would open it again.
    // Closing also puts the pointer back where it was before the menu opened, unless an edited
    // value stays on screen.
    if (!c.keeps_open && owner.open) owner.toggle();
    return;
  }
}

void curve_ops_listener::changed(checkbutton& cb) {
  curve_editor* ed = editor_on_screen();
  if (!ed) return;
  // Two of the items hand over their state, but the waveform item flips the editor's. It therefore
  // depends on the checkbutton and samples_enabled agreeing before the click, which
  // show_editor_options sets up.
  if (owner.is(mi_label_vertices, cb)) ed->label_vertex = cb.state;
  else if (owner.is(mi_show_waveform, cb)) ed->toggle_samples();
  else if (owner.is(mi_draw_curve_only, cb)) ed->draw_curve_only = cb.state;
}

/*
 * changed (a field): the waveform display's Hz and periods, the rotation and the roughness, each
 * spinner then left on the screen; any other field of the tab is the curve's name ("noname" for
 * none).
 */
void curve_ops_listener::changed(field& f) {
  curve_editor* ed = editor_on_screen();
  if (!ed) return;
  if (owner.is(mi_hz, f)) {
    // The first change closes the menu and leaves the spinner on the screen. Later changes made
    // there come through here again; show_edited then returns at once and just the editor's value
    // follows.
    owner.show_edited(*owner.item(mi_hz));
    ed->set_hz(owner.as<spinner<float>>(mi_hz).value);
  } else if (owner.is(mi_cycles, f)) {
    owner.show_edited(*owner.item(mi_cycles));
    ed->set_nperiods(owner.as<spinner<int>>(mi_cycles).value);
  } else if (owner.is(mi_rpm, f)) {
    owner.show_edited(*owner.item(mi_rpm));
    ed->set_rpm(owner.as<spinner<int>>(mi_rpm).value);
  } else if (owner.is(mi_curve_roughness, f)) {
    owner.show_edited(*owner.item(mi_curve_roughness));
    ed->set_curve_roughness(owner.as<spinner<float>>(mi_curve_roughness).value);
  } else if (owner.is(mi_curve_name, f)) {
    if (f.text.empty()) f.set_text(std::string("noname"));
    ed->set_curve_name(f.text);
  }
}

// The lists are told apart by the address of their option label. The direction is ignored, since
// with two choices either way leads to the other one.
void curve_ops_listener::picked(label& l, int) {
  curve_editor* ed = editor_on_screen();
  if (!ed) return;
  if (&l == &owner.as<options_list>(mi_carry_tangents).option) {
    ed->carry_tangents = !ed->carry_tangents;
    owner.show_carry_tangents(ed->carry_tangents);
  } else if (&l == &owner.as<options_list>(mi_mirror_tangents).option) {
    ed->mirror_tangents = !ed->mirror_tangents;
    owner.show_mirror_tangents(ed->mirror_tangents);
  } else if (&l == &owner.as<options_list>(mi_shapeform).option) {
    ed->toggle_shapeform();
  }
}

// snap_listener::changed: every snap checkbutton off, the clicked one on again: the editor
// snaps so and the console names its key.
void snap_listener::changed(checkbutton& cb) {
  curve_editor* ed = editor_on_screen();
  for (const snap_row& s : snaps) {
    checkbutton& c = owner.as<checkbutton>(s.item);
    // The clicked button is cleared too and then set again, so clicking the one that is on leaves
    // it on. This has to be a silent set: if it told the listener, this method would call itself.
    set_checkbutton(c, 0);
    if (&c != &cb) continue;
    // Without an editor the buttons and the hint still change; just the mode is not passed on.
    if (ed) ed->set_snap(s.mode);
    set_checkbutton(c, 1);
    menu::hint(s.hint);
  }
}

void pan_zoom_listener::clicked(button& b) {
  curve_editor* ed = editor_on_screen();
  if (!ed) return;
  // The zoom-out button has no row in views, so it is recognised by the loop finding nothing.
  const view_row* hit = &zoom_out;  // any other caller
  for (const view_row& v : views)
    if (owner.is(v.item, b)) hit = &v;
  menu::hint(hit->hint);
  hit->act(*ed);
}

// ---- the editors' menu

void menu::show_snap(int mode) {
  // Mode 2 turns Y on and the other three off; a mode outside 0 to 3 turns all four off.
  for (const snap_row& s : snaps) set_checkbutton(as<checkbutton>(s.item), s.mode == mode);
}

// Any nonzero flag picks the second text, which keeps the index within the two entries.
void menu::show_carry_tangents(int v) { as<options_list>(mi_carry_tangents).set_text(carry_texts[v ? 1 : 0]); }
void menu::show_mirror_tangents(int v) { as<options_list>(mi_mirror_tangents).set_text(mirror_texts[v ? 1 : 0]); }

int menu::selection_only() { return as<checkbutton>(mi_selection_only).state == 1; }

// show_editor_options: the display's Hz and periods, the rotation and the three checkbuttons
// show the editor on screen.
void menu::show_editor_options(curve_editor& ed) {
  as<spinner<float>>(mi_hz).set_value(ed.hz);
  as<spinner<int>>(mi_cycles).set_value(ed.samples.periods);
  as<spinner<int>>(mi_rpm).set_value(ed.rpm);
  set_checkbutton(as<checkbutton>(mi_show_waveform), ed.samples_enabled);
  set_checkbutton(as<checkbutton>(mi_label_vertices), ed.label_vertex);
  set_checkbutton(as<checkbutton>(mi_draw_curve_only), ed.draw_curve_only);
}

void menu::show_curve(const std::string& name, float roughness, const std::string& shape) {
  label_field& n = as<label_field>(mi_curve_name);
  n.field.set_text(name);
  // The text was set on the inner field, so the label_field around it is updated afterwards.
  n.update();
  as<spinner<float>>(mi_curve_roughness).set_value(roughness);
  as<options_list>(mi_shapeform).set_text(shape);
}
