// The sin/cos/radius chooser.
#include "plugins/ui_sin_cos_radius.h"
#include "base/checked_number.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "editors/curve_library.h"
#include "editors/editor_host.h"
#include "widgets/font.h"

namespace {

// The rows: their texts standard and drawn.
struct row_text {
  const char* standard;
  const char* custom;
};
// Indexed by row number, 0 sin, 1 cos, 2 radius: the order show_row uses for its own arrays and
// picked for its result, so all of them must change together.
const row_text row_texts[3] = {
    {" Standard sin", " Custom sin"},
    {" Standard cos", " Custom cos"},
    {" Standard radius", " Custom radius"},
};

}  // namespace

// Ends with the choices read but not yet in force: sin_fn and cos_fn stay on the standard
// functions, whatever the flags say, until refresh runs show_row. The initialisers test the
// parameter radius_row_too because with_radius is declared last and so gets its value after them.
ui_sin_cos_radius::ui_sin_cos_radius(ui_sin_cos_radius_listener* l, const std::string& scr_file,
                                     const std::string& sin_crv, const std::string& cos_crv,
                                     const std::string& radius_crv, const std::string& sin_ed,
                                     const std::string& cos_ed, const std::string& radius_ed, int radius_row_too)
    : widget(0, 0, 0, 0),
      sin_fn(&std_sine),
      cos_fn(&std_cosine),
      radius_fn(nullptr),
      custom_sin(sin_crv),
      custom_cos(cos_crv),
      custom_radius(radius_row_too ? new custom_periodic(radius_crv) : nullptr),
      sin_editor(sin_ed, "curve_editor.hlp"),
      cos_editor(cos_ed, "curve_editor.hlp"),
      radius_editor(radius_row_too ? new curve_editor(radius_ed, "curve_editor.hlp") : nullptr),
      scr(scr_file),
      listener(l),
      with_radius(radius_row_too) {
  name = "sin_cos_radius";
  if (with_radius) radius_fn = &std_radius;
  sin_editor.add(&custom_sin.curve, this);
  sin_editor.set_library(sin_library);
  cos_editor.add(&custom_cos.curve, this);
  cos_editor.set_library(cos_library);
  if (with_radius) radius_editor->add(&custom_radius->curve, this);
  load_scr();
}

ui_sin_cos_radius::~ui_sin_cos_radius() { save_scr(); }

std::vector<curve_editor*> ui_sin_cos_radius::editors() {
  std::vector<curve_editor*> e = {&sin_editor, &cos_editor};
  if (radius_editor) e.push_back(radius_editor.get());
  return e;
}

/*
 * load_scr: the choice file's three flags, any non-zero number meaning the drawn curve.
 * Side effects: the flags; a damaged file is kept aside (its log lines) and all rows standard.
 */
void ui_sin_cos_radius::load_scr() {
  is_custom_sin = is_custom_cos = is_custom_radius = 0;
  load_user_file(scr, "choice", [this](std::istringstream& in) {
    // Read into a local array first, so a file that fails part way changes no flag: "1 0 7" gives
    // 1, 0, 1, while "1 0 x" leaves all three at the 0 set above.
    int f[3] = {0, 0, 0};
    for (int& v : f)
      if (!read_int(in, -max_pixels, max_pixels, v)) return false;
    is_custom_sin = f[0] != 0;
    is_custom_cos = f[1] != 0;
    is_custom_radius = f[2] != 0;
    return true;
  });
}

void ui_sin_cos_radius::save_scr() {
  // The radius flag is written even without a radius row, since load_scr refuses a file with fewer
  // than three numbers.
  save_atomically(user_data_dir + scr, [this](std::ostream& out) {
    out << is_custom_sin << ' ' << is_custom_cos << ' ' << is_custom_radius;
  });
}

// Measured from the right edge of the row's text, so it has to run again whenever that text or the
// row's position changes.
void ui_sin_cos_radius::place_edit(options_list& row, button& edit) {
  edit.set_pos(row.option.extents.right + 10, row.option.extents.bottom);
}

void ui_sin_cos_radius::show_row(int i) {
  options_list* rows[3] = {&sin_row, &cos_row, &radius_row};
  button* edits[3] = {&edit_sin, &edit_cos, &edit_radius};
  int custom = i == 0 ? is_custom_sin : i == 1 ? is_custom_cos : is_custom_radius;
  funktion* standard[3] = {&std_sine, &std_cosine, &std_radius};
  // The last entry is null without a radius row; the choice below then falls back to the standard
  // function.
  funktion* drawn[3] = {&custom_sin, &custom_cos, custom_radius.get()};
  funktion** fn[3] = {&sin_fn, &cos_fn, &radius_fn};
  // Set before place_edit is called, which measures this text.
  rows[i]->set_text(custom ? row_texts[i].custom : row_texts[i].standard);
  *fn[i] = custom && drawn[i] ? drawn[i] : standard[i];
  if (custom) {
    edits[i]->show();
    place_edit(*rows[i], *edits[i]);
  } else {
    edits[i]->hide(0);
  }
}

void ui_sin_cos_radius::refresh() {
  for (options_list* r : {&sin_row, &cos_row, &radius_row}) r->option_listener = this;
  for (button* e : {&edit_sin, &edit_cos, &edit_radius}) {
    e->set_text("Edit");
    e->listener = this;
  }
  for (int i = 0; i < (with_radius ? 3 : 2); ++i) show_row(i);
}

/*
 * set_pos: the rows one text line apart below the position. Unlike the rows, the "Edit" buttons
 * are no children of anything: they are placed again here, so moving the panel (dragging the
 * browser's title) takes them along.
 */
void ui_sin_cos_radius::set_pos(int x, int y) {
  posx = x;
  posy = y;
  // Without a font d is 0 and the rows share one position. With a line height of 12 and a spacing
  // of 4, d is 16: sin stands at y - 16, cos at y - 32, radius at y - 48.
  int d = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  sin_row.set_pos(x, y - d);
  cos_row.set_pos(x, y - 2 * d);
  if (with_radius) radius_row.set_pos(x, y - 3 * d);
  // Hidden buttons can be passed over, because show_row places a button when it shows it.
  if (edit_sin.visible) place_edit(sin_row, edit_sin);
  if (edit_cos.visible) place_edit(cos_row, edit_cos);
  if (with_radius && edit_radius.visible) place_edit(radius_row, edit_radius);
  if (with_radius)
    span_extents(*this, {&sin_row, &cos_row, &radius_row});
  else
    span_extents(*this, {&sin_row, &cos_row});
}

void ui_sin_cos_radius::set_color(float cr, float cg, float cb) {
  // The casts give the list one element type; rows and buttons are different classes, and the loop
  // could not deduce it otherwise.
  for (widget* w : {(widget*)&sin_row, (widget*)&cos_row, (widget*)&edit_sin, (widget*)&edit_cos,
                    (widget*)&radius_row, (widget*)&edit_radius})
    w->set_color(cr, cg, cb);
}

int ui_sin_cos_radius::handle_input() {
  // A bitwise | calls both handlers; with || the cos row would get no input whenever the sin row
  // had used some.
  int r = sin_row.handle_input() | cos_row.handle_input();
  if (with_radius) r |= radius_row.handle_input();
  if (edit_sin.visible) r |= edit_sin.handle_input();
  if (edit_cos.visible) r |= edit_cos.handle_input();
  if (with_radius && edit_radius.visible) r |= edit_radius.handle_input();
  return r;
}

void ui_sin_cos_radius::draw() {
  sin_row.draw();
  cos_row.draw();
  if (with_radius) radius_row.draw();
  if (edit_sin.visible) edit_sin.draw();
  if (edit_cos.visible) edit_cos.draw();
  if (with_radius && edit_radius.visible) edit_radius.draw();
}

void ui_sin_cos_radius::update() {
  for (widget* w : {(widget*)&sin_row, (widget*)&cos_row, (widget*)&radius_row, (widget*)&edit_sin,
                    (widget*)&edit_cos, (widget*)&edit_radius})
    w->update();
  // Placed after the updates, so the "Edit" buttons are set against the labels as the updates left
  // them.
  set_pos(posx, posy);
}

void ui_sin_cos_radius::picked(label& l, int dir) {
  // Any label that is neither the sin nor the cos one counts as the radius row, which the next
  // line turns away when the panel has none. With two choices per row, dir makes no difference:
  // either direction flips.
  int i = &l == &sin_row.option ? 0 : &l == &cos_row.option ? 1 : 2;
  if (i == 2 && !with_radius) return;
  int& flag = i == 0 ? is_custom_sin : i == 1 ? is_custom_cos : is_custom_radius;
  flag = !flag;
  // Before the listener is told, so the owner already finds the new choice in sin_fn, cos_fn or
  // radius_fn.
  show_row(i);
  if (listener) listener->sin_cos_radius_optioned();
}

void ui_sin_cos_radius::clicked(button& b) {
  // Null for the radius button of a panel without a radius row, hence the test of ed below.
  curve_editor* ed = &b == &edit_sin ? &sin_editor : &b == &edit_cos ? &cos_editor : radius_editor.get();
  if (ed && editors_host) editors_host->show_editor_screen(*ed);
}

void ui_sin_cos_radius::edited(curve_editor* ed, int item) {
  // The curve is recognised by its address, not by its editor; an edit of any other curve returns
  // below without telling the owner.
  multi_curve* c = ed ? ed->get_curve(item) : nullptr;
  if (c == &custom_sin.curve) custom_sin.solver.update();
  else if (c == &custom_cos.curve) custom_cos.solver.update();
  else if (custom_radius && c == &custom_radius->curve) custom_radius->solver.update();
  else return;
  // the editor's own displays follow and its snapshot goes, as for any curve it edits
  curve_listener::edited(ed, item);
  // Told last: the solver has read the curve again by now, so an owner that recomputes here gets
  // the new shape.
  if (listener) listener->sin_cos_radius_edited();
}
