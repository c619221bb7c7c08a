// The listeners of the menu's items that belong to no instrument: the File tab (recording to the
// desktop, the oscilloscope, Exit and Turn Off UI) with the Close button of the edited-value
// display, and the tempo items every instrument shares (the octave shift's row is the stage's
// octave_shift_listener): the gater's BPM and style, the voice volume, the voice's AM and FM
// styles and the tap-tempo pad with its targets. Each knows the menu that owns it and tells its
// callers apart by comparing them with the menu's items (stage/menu_face.h). What talks to the
// scripts passes every word as one word of a call (stage/command.h script_runner): nothing typed
// into a field is ever spliced into a script.
#pragma once
#include <string>
#include "sound/recorder.h"
#include "widgets/button.h"
#include "widgets/field.h"
#include "widgets/options_list.h"
#include "widgets/tap_display.h"

class menu;

// menu_part: a listener of the menu's items, which knows the menu that owns it.
struct menu_part {
  menu& owner;
  explicit menu_part(menu& m) : owner(m) {}
};

/*
 * recording_listener: the File tab's Record, Clear, "File on Desktop:" and Save, and the bottom
 * row's Record once the frame hands it over; the recorder's view of both Record checkbuttons and
 * of the Save button. A click on either Record checkbutton switches the recorder and keeps both
 * alike: turning it on closes an open menu, turning it off opens the menu on the File tab so Save
 * is in view. The recorder's own starts and stops (scripts, its stop time) only show on them.
 */
class recording_listener : public menu_part, public click_listener, public typing_listener, public state_listener,
                           public recorder_view {
 public:
  checkbutton* bottom_record = nullptr;  // the bottom row's Record; null until handed over
  std::string desktop;                   // the desktop folder, looked up once; "" when none

  using menu_part::menu_part;
  // clicked: Clear discards the recording, both Records read "Record" and an open menu closes;
  // Save writes the recording under the field's name (a name that is not one plain file name is
  // refused with a red line).
  void clicked(button& b) override;
  // typing: after every edit of the name: the Save button reads "Overwrite" when a file of that
  // name is on the desktop, else "Save"; a plain name becomes the recorder's.
  void typing(field& f) override;
  void changed(checkbutton& cb) override;
  void set_record_buttons(int on) override;
  void show_record_text(const std::string& text) override;
  void show_save_text(const std::string& text) override;
  // on_desktop: a file of that plain name is in the desktop folder. The name is only ever a
  // file name here: nothing of it is read as a script or a pattern.
  bool on_desktop(const std::string& name);
};

// scope_listener: "Show oscilloscope" shows or hides the scope; "Height" and "Samples" set its
// height and sample count, each then left alone on the screen (show_edited).
class scope_listener : public menu_part, public change_listener<field>, public state_listener {
 public:
  using menu_part::menu_part;
  void changed(field& f) override;
  void changed(checkbutton& cb) override;
  // sync: the three items show the scope as it is (no listener told).
  void sync();
};

// misc_listener: "Exit Tirrel" asks for the quit, "Turn Off UI" turns the widgets off, the
// edited-value display's Close takes the value away. None closes the menu itself.
class misc_listener : public menu_part, public click_listener {
 public:
  using menu_part::menu_part;
  void clicked(button& b) override;
};

// value_listener: a value item of its own: the spinner's value goes to set, then the item stays
// alone on the screen. gater_bpm_listener and voice_volume_listener are two.
class value_listener : public menu_part, public change_listener<field> {
 public:
  int item;               // the spinner (stage/menu_items.h)
  void (*set)(float v);   // what the value sets
  value_listener(menu& m, int id, void (*s)(float)) : menu_part(m), item(id), set(s) {}
  void changed(field& f) override;
};

// style_listener: an options list of a tempo target's style, "loop" or "pong": its arrows step
// between them (wrapping) and set the target's style through the script command set-style; sync
// shows the style the target has now, through get-style.
class style_listener : public menu_part, public option_listener {
 public:
  int index = 0;           // 0 loop, 1 pong
  int item;                // the options list
  std::string target;      // "gr", "am", "fm"
  std::string prefix;      // " Style = ", " Voice AM style = ", " Voice FM style = "
  style_listener(menu& m, int id, const char* t, const char* p) : menu_part(m), item(id), target(t), prefix(p) {}
  void picked(label& l, int dir) override;
  void set_style(const std::string& name);
  void sync();
};

/*
 * tap_bpm_listener: the tap pad's tempo shows beside it and reaches the scripts as tapbpm; the
 * target checkbuttons AM, FM, Gater and Octave Shift run add-tap-target or remove-tap-target with
 * "am", "fm", "gr" or "os"; "Auto reset" sets resetbeat to 1 or 0. sync_targets turns on the
 * checkbuttons the scripts' taptarget names.
 */
class tap_bpm_listener : public menu_part, public change_listener<tap_display>, public state_listener {
 public:
  using menu_part::menu_part;
  void changed(tap_display& t) override;
  void changed(checkbutton& cb) override;
  void sync_targets();
};

// The tap targets: the checkbutton of each and the name the scripts know it by.
struct tap_target {
  int item;
  const char* name;
};
extern const tap_target tap_targets[4];
