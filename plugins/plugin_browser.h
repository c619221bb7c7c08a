// The one panel through which the curve editors reach the plug-ins: a title naming the current
// plug-in, a fold arrow that hides or shows its controls and preview, a small button that opens
// the list of all twelve, and the list. It owns no plug-in: it keeps the twelve in their fixed
// list order, hands input and drawing to the current one, draws its preview into the editor on
// screen and tells the editors which plug-in their key r applies. The title carries every
// plug-in's controls: dragging it moves them all.
//
// After set-up the title is empty and the arrow points right (folded) while the first plug-in's
// controls show, until a script or the user picks a plug-in or folds; the factory settings do.
#pragma once
#include <vector>
#include "widgets/button.h"
#include "widgets/label.h"
#include "widgets/options_list.h"
#include "widgets/widget.h"

class curve_editor;
class plugin;

class plugin_browser : public widget, public click_listener {
 public:
  label title;               // the current plug-in's name; carries everything else
  arrow_button fold_arrow;   // right: folded; down: open
  filled_button list_button; // shows and hides the list
  item_list plugin_list;     // the twelve titles; hidden after set-up
  widget* ctrls[4];          // title, fold_arrow, list_button, plugin_list: updated and laid
                             // out together ("d_plugin_browser")
  std::vector<plugin*> plugins;  // in list order
  int num_plugins = 0;
  int cur = 0;               // index of the current plug-in in plugins

  plugin_browser();
  // ~plugin_browser: writes "d_plugin_browser" once it was set up.
  ~plugin_browser() override;
  plugin_browser(const plugin_browser&) = delete;
  plugin_browser& operator=(const plugin_browser&) = delete;

  /*
   * setup: takes the plug-ins in list order (every one set up already, so their controls are
   * complete), makes their controls children of the title, fills the list, shows the first
   * one's controls, hides the list and reads the positions. Side effects: the layout file read.
   */
  void setup(const std::vector<plugin*>& list);
  // set_current: plug-in i becomes current, unfolded, its controls shown; i below 0 picks the
  // last one, i at or past the end the first (100 is the first, not a wrap).
  void set_current(int i);
  // set_fold: non-zero folds (controls hidden, no preview), 0 opens; the list is not touched.
  void set_fold(int folded);
  int is_folded() const { return fold_arrow.direction != 4; }
  plugin* current() const { return cur >= 0 && cur < num_plugins ? plugins[cur] : nullptr; }
  // draw_current: unless folded, the current plug-in's preview in the editor's projection.
  void draw_current(curve_editor& ed);

  int handle_input() override;
  void draw() override;
  void update() override;
  void clicked(button& b) override;

 private:
  int set_up = 0;  // the layout was read, so it is written at exit
};

extern plugin_browser* main_plugin_browser;  // null until built
