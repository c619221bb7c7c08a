// What the editors (and the script commands that work on them) ask of the layers above: the
// menu that shows an editor's options, the screen manager's widgets, its current curve editor
// and its digit keys, the instrument drawn beneath an editor. The frame installs one
// implementation; until then every call is dropped, except the snap display, which is kept and
// handed over on installation (editors read their settings files long before the menu is built).
#pragma once
#include <string>

class curve_editor;
class curve_plugin;
class multi_curve;

class editor_host {
 public:
  // The menu: its snap buttons (0 none, 1 x, 2 y, 3 both), its carry and mirror checkbuttons,
  // shown without telling their listeners; and its "Selection only" option.
  virtual void show_snap(int mode) = 0;
  virtual void show_carry_tangents(int on) = 0;
  virtual void show_mirror_tangents(int on) = 0;
  virtual int selection_only() = 0;
  // The screen manager: the widgets are turned back on when an editor is entered.
  virtual void turn_on_ui() = 0;
  // The current instrument's screen, drawn beneath an editor with overlay on.
  virtual void draw_current_instrument() = 0;
  // The screen manager: the curve editor on screen, or null; and the digit key 2 to 8 bound to
  // the editor screen of that name (0 and the refusal in command_result when it cannot be).
  virtual curve_editor* editor_on_screen() = 0;
  virtual int set_editor_key(const std::string& name, int key) = 0;

  // The menu's editor controls: the Hz, periods and rpm spinners and the samples, vertex-label
  // and curves-only checkbuttons show the editor's values; the curve-name field, the roughness
  // spinner and the shape label show the picked curve's (" Curve is a shape" and the like).
  virtual void show_editor_options(curve_editor& ed) {}
  virtual void show_curve(const std::string& name, float roughness, const std::string& shape) {}
  // The plug-in browser: its current plug-in (null until there is one), whether it is shown on
  // the editor's screen, and its preview drawn into the editor.
  virtual curve_plugin* current_plugin() { return nullptr; }
  virtual int plugin_browser_on(curve_editor& ed) { return 0; }
  virtual void draw_plugin_preview(curve_editor& ed) {}
  // show_editor_screen: the editor becomes the screen on display, entered as an editor (a
  // plug-in's "Edit" buttons open their curves' editors so).
  virtual void show_editor_screen(curve_editor& ed) {}

 protected:
  ~editor_host() = default;
};

extern editor_host* editors_host;  // null until the frame installs one

// The menu's parts of the host, as the menu implements them: the frame's host hands them on to
// the installed menu (null until the menu is built).
class editor_menu {
 public:
  virtual void show_snap(int mode) = 0;
  virtual void show_carry_tangents(int on) = 0;
  virtual void show_mirror_tangents(int on) = 0;
  virtual int selection_only() = 0;
  virtual void show_editor_options(curve_editor& ed) = 0;
  virtual void show_curve(const std::string& name, float roughness, const std::string& shape) = 0;

 protected:
  ~editor_menu() = default;
};
extern editor_menu* editors_menu;

// set_editor_host: installs the host and hands it the snap display made before it existed.
void set_editor_host(editor_host* host);
// show_snap_mode: the menu shows the snap mode; kept for the host while there is none.
void show_snap_mode(int mode);
