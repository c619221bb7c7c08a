// The on-screen menu: a button in every instrument's bottom row ("Menu", "Close menu"; the right
// mouse button does the same on any screen) that opens a dark panel over the screen with a row of
// tabs and the items of the open tab. Its 228 items are built from one table in the order of the
// layout file "d_menu" (control/menu_table.cpp), which alone gives them their places; the tabs
// offered depend on the screen and the current instrument, which also lists its own tabs and editor
// buttons and attaches the listeners of its items (stage/instrument.h). The items that belong to no
// instrument are served here: the File tab, the instrument and editor buttons, the tempo items and
// the curve editors' Tools tab. After a value was changed from the open menu, the menu closes and
// leaves that one item on the screen with a red "Close" under it, so the value can be changed
// further with the instrument in view. Only the main thread calls the menu; it draws from its
// widgets alone.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include "control/curve_menu.h"
#include "control/menu_listeners.h"
#include "editors/editor_host.h"
#include "stage/menu_face.h"
#include "stage/menu_items.h"
#include "stage/octave_shifts.h"
#include "widgets/button.h"

struct menu_store;  // the items themselves (control/menu_table.cpp)

class menu final : public menu_face, public editor_menu, public click_listener, public state_listener {
 public:
  std::unique_ptr<menu_store> store;         // every item, built once
  widget* items[num_menu_items] = {};        // the items by number, in the order of "d_menu"
  checkbutton* tabs[num_menu_tabs] = {};     // the tab checkbuttons by tab number
  std::vector<widget*> tab_items[num_menu_tabs];  // each tab's items in drawing and input order,
                                                  // each list ending with the separator
  button open_button;                        // "Menu" / "Close menu"
  button close_button;                       // "Close", under a value left on the screen

  // The state of the open menu.
  int open = 0;                              // the panel is shown
  std::vector<int> shown_tabs;               // the tabs offered on this screen, File first
  int current_tab = -1;                      // the open tab; -1 before the first
  int previous_tab = -1;                     // the tab whose items were shown last
  box<int> panel;                            // the dark area behind the open tab
  int menu_mouse_x = 0, menu_mouse_y = 0;    // where opening puts the pointer (y from the top)
  int screen_mouse_x = 0, screen_mouse_y = 0;  // where the pointer was when the menu opened
  widget* edited_widget = nullptr;           // the value item left on the screen; null when none
  int set_up = 0;                            // "d_menu" was read, so the quit may write it
  std::vector<int> editor_scratch;           // the current instrument's editor buttons, asked anew

  // The listeners of the items that belong to no instrument.
  recording_listener recording{*this};
  scope_listener scope_items{*this};
  misc_listener misc{*this};
  octave_shift_listener octave_row;
  value_listener gater_bpm;
  value_listener voice_volume_item;
  style_listener gater_style, voice_am_style, voice_fm_style;
  tap_bpm_listener tap{*this};
  curve_ops_listener curve_ops{*this};
  snap_listener snap{*this};
  pan_zoom_listener pan_zoom{*this};

  // menu: builds every item and listener, reads no file; installs itself as the menu and as the
  // editors' menu.
  menu();
  // ~menu: writes "d_menu" when it was read; logs "--- destroyed menu ---".
  ~menu();
  menu(const menu&) = delete;
  menu& operator=(const menu&) = delete;

  /*
   * setup: logs "*** setting up menu ***"; captions, numbers, colours and listeners of the table,
   * the instruments' listeners (instrument::attach_menu), the places from "d_menu", then "+++
   * menu setup complete +++". A "d_menu" that is not exactly 228 records of a name and two
   * numbers is kept aside as "d_menu.bad" with a log line, and the factory's is read instead.
   */
  void setup() override;
  // load_layout: the places from "d_menu". Result: 1 when read whole (or restored and read).
  int load_layout();
  void save_layout();

  // The face.
  int is_open() const override { return open; }
  int close() override;
  // show_tempo: the tempo spinner of that name shows the value ("%.3f"); an unknown name
  // changes nothing.
  void show_tempo(const std::string& name, float bpm) override;
  void lay_out() override;
  void toggle() override;
  int escape() override;
  void draw() override;
  int handle_input() override;
  widget* menu_button() override { return &open_button; }
  void click_menu_button() override { clicked(open_button); }
  void take_record_button(checkbutton& b) override;
  void give_back_record_button(checkbutton& b) override;
  void clear_recording() override;
  void instrument_activated() override;
  void set_tabs(ui* screen) override;
  void show_values() override;
  widget* item(int id) override { return id >= 0 && id < num_menu_items ? items[id] : nullptr; }
  int open_tab() const override { return current_tab; }
  void show_edited(widget& w) override;
  void add_item_to_tab(int tab, int id) override { add_to_tab(tab, item(id)); }
  void remove_item_from_tab(int tab, int id) override { remove_from_tab(tab, item(id)); }

  // The tabs.
  // changed: a tab's click: the tab switch (the open tab stays on when clicked again).
  void changed(checkbutton& tab) override;
  void switch_tab(int tab);
  void layout_tabs();
  void calc_panel();
  // remove_instrument_editors, add_instrument_editors: the instruments' editor buttons leave the
  // Editors tab; the current instrument's come back after the separator.
  void remove_instrument_editors();
  void add_instrument_editors();
  void add_to_tab(int tab, widget* w);
  void remove_from_tab(int tab, widget* w);

  // clicked: the Menu button (a hint, then open or close), an instrument button (that instrument
  // becomes current) or an editor button (its editor becomes the screen).
  void clicked(button& b) override;
  void remove_edited_widget();
  // restore_mouse: the pointer goes back where it was when the menu opened.
  void restore_mouse();
  // set_pan_repeat, set_zoom_repeat: the pan arrows' and the zoom buttons' auto-repeat, first
  // delay and interval both t seconds.
  void set_pan_repeat(double t);
  void set_zoom_repeat(double t);

  // The editors' menu (control/curve_menu.cpp).
  void show_snap(int mode) override;
  void show_carry_tangents(int on) override;
  void show_mirror_tangents(int on) override;
  int selection_only() override;
  void show_editor_options(curve_editor& ed) override;
  void show_curve(const std::string& name, float roughness, const std::string& shape) override;

  // Helpers for the listeners.
  template <class W>
  W& as(int id) {
    return *static_cast<W*>(items[id]);
  }
  // hint, error: one console line in yellow or red.
  static void hint(const std::string& text);
  static void error(const std::string& text);

 private:
  void build_tab_lists();
  void wire();
  void repeat_every(std::initializer_list<int> ids, double t);
};

extern menu* main_menu;  // the one menu; null until built

// The editor screen each editor button opens (the screen table's entries), by item number 4 to
// 20; 0 for the instrument buttons.
extern const int editor_screen[mi_edit_binaural_waveform + 1];
// The bounds of what the factory layout is made for: every tab's items fit a window of either.
constexpr int layout_windows[2][2] = {{1024, 768}, {800, 600}};
