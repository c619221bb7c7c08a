// The panel of two or three rows, "sin", "cos" and optionally "radius", that a figure-tracing
// plug-in places among its controls. Each row chooses the standard function (sine, cosine, the
// constant radius 1) or one period of a curve the user draws; a row set to its curve shows an
// "Edit" button that opens that curve's editor. The panel owns the standard functions, the drawn
// ones with their editors, and keeps the three choices in a small choice file (".scr": three
// flags, "1 0 0", no newline). Its owner reads the chosen functions through sin_fn, cos_fn and
// radius_fn and hears through ui_sin_cos_radius_listener when a choice changes or a drawn curve
// was edited.
//
// A panel without a radius row has no radius curve or editor at all: the rose milker's panel
// would otherwise load and, at exit, write back the circler's radius files over the circler's
// own changes.
#pragma once
#include <memory>
#include <string>
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "plugins/funktion.h"
#include "widgets/button.h"
#include "widgets/options_list.h"
#include "widgets/widget.h"

class ui_sin_cos_radius_listener {
 public:
  virtual void sin_cos_radius_optioned() {}  // a row switched between standard and drawn
  virtual void sin_cos_radius_edited() {}    // a drawn curve was edited

 protected:
  ~ui_sin_cos_radius_listener() = default;
};

class ui_sin_cos_radius : public widget, public option_listener, public click_listener, public curve_listener {
 public:
  funktion* sin_fn;             // the functions in force
  funktion* cos_fn;
  funktion* radius_fn;          // null without a radius row
  sine std_sine;
  cosine std_cosine;
  constant_radius std_radius;
  custom_periodic custom_sin;
  custom_periodic custom_cos;
  std::unique_ptr<custom_periodic> custom_radius;  // only with a radius row
  curve_editor sin_editor;
  curve_editor cos_editor;
  std::unique_ptr<curve_editor> radius_editor;     // only with a radius row
  options_list sin_row, cos_row, radius_row;
  button edit_sin, edit_cos, edit_radius;         // "Edit", shown while their row is drawn
  std::string scr;              // the choice file, in the user folder
  ui_sin_cos_radius_listener* listener;
  int is_custom_sin = 0, is_custom_cos = 0, is_custom_radius = 0;
  int with_radius;

  /*
   * ui_sin_cos_radius: loads the drawn curves (and, with a radius row, the radius curve), builds
   * their editors from their settings files with the help "curve_editor.hlp", gives the sin and
   * cos editors their curves and the libraries sin.lib and cos.lib, and reads the choice file.
   * Side effects: the curves' and editors' log lines.
   */
  ui_sin_cos_radius(ui_sin_cos_radius_listener* listener, const std::string& scr, const std::string& sin_crv,
                    const std::string& cos_crv, const std::string& radius_crv, const std::string& sin_ed,
                    const std::string& cos_ed, const std::string& radius_ed, int with_radius);
  // ~ui_sin_cos_radius: writes the choice file; then the editors write their settings and the
  // curves their files.
  ~ui_sin_cos_radius() override;
  ui_sin_cos_radius(const ui_sin_cos_radius&) = delete;
  ui_sin_cos_radius& operator=(const ui_sin_cos_radius&) = delete;

  // load_scr: the three flags from the choice file (all 0 when it is missing or damaged).
  void load_scr();
  void save_scr();
  // refresh: listeners, the "Edit" texts, and every row as its flag says.
  void refresh();
  // set_pos: the rows one text line apart below (x, y), the shown "Edit" buttons beside them.
  void set_pos(int x, int y) override;
  // set_color: the rows and buttons, not the panel itself.
  void set_color(float r, float g, float b) override;
  using widget::set_color;
  int handle_input() override;
  void draw() override;
  void update() override;

  // picked: the row of that label flips between standard and drawn; the owner is told.
  void picked(label& l, int dir) override;
  // clicked: an "Edit" button opens its curve's editor as the screen on display.
  void clicked(button& b) override;
  // edited: the drawn curve's solver reads it again and the owner is told.
  void edited(curve_editor* ed, int item) override;

  // editors: the panel's editors, sin, cos and (with a radius row) radius, in that order.
  std::vector<curve_editor*> editors();

 private:
  // show_row: a row as its flag says: label text, function, its "Edit" button.
  void show_row(int row);
  void place_edit(options_list& row, button& edit);
};
