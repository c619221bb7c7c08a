// The menu's Tools tab of the curve editors: every item goes to the curve editor on screen (none
// on another screen: the items then do nothing), and the items show that editor's state: its snap
// mode, whether vertices carry their tangents and tangents are mirrored, the picked curve's name,
// roughness and shape, the sampled-waveform display's Hz and periods, the rotation. The menu is
// the editors' editor_menu (editors/editor_host.h) through these.
#pragma once
#include <string>
#include "control/menu_listeners.h"
#include "editors/editor_host.h"
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/options_list.h"

class curve_editor;
class menu;

// The texts of the carry and mirror lists, by the editor's flag.
extern const char* carry_texts[2];   // " Vertices desert tangents", " Vertices carry tangents"
extern const char* mirror_texts[2];  // " Tangents are not mirrored", " Tangents are mirrored"

/*
 * curve_ops_listener: the commands, checkbuttons, fields and option lists of the tab. Undo, Redo
 * and the library arrows keep the menu open; every other command closes it. The Hz, Cycles, RPM
 * and roughness spinners stay alone on the screen after a change. The carry and mirror lists flip
 * the editor's flag; the shape list switches the curve between a shape and a classical waveform.
 */
class curve_ops_listener : public menu_part, public click_listener, public state_listener,
                           public change_listener<field>, public option_listener {
 public:
  using menu_part::menu_part;
  void clicked(button& b) override;
  void changed(checkbutton& cb) override;
  void changed(field& f) override;
  void picked(label& l, int dir) override;
};

// snap_listener: None, X, Y and Both: exactly the clicked one is on, the editor snaps so, and the
// console names the key that does the same.
class snap_listener : public menu_part, public state_listener {
 public:
  using menu_part::menu_part;
  void changed(checkbutton& cb) override;
};

// pan_zoom_listener: the arrows pan the editor's view, plus and minus zoom it; each call (each
// repeat of a held button too) names the key that does the same. The menu stays open.
class pan_zoom_listener : public menu_part, public click_listener {
 public:
  using menu_part::menu_part;
  void clicked(button& b) override;
};

// editor_on_screen: the curve editor the tab works on; null on any other screen.
curve_editor* editor_on_screen();
