// The File tab's, the tempo items' and the general items' listeners.
#include "control/menu_listeners.h"
#include <sys/stat.h>
#include <cstdio>
#include "base/paths.h"
#include "base/user_file.h"
#include "control/menu.h"
#include "control/settings.h"
#include "editors/oscilloscope.h"
#include "sound/beat2value.h"
#include "stage/command.h"
#include "stage/run_requests.h"
#include "stage/stage.h"
#include "stage/tempo_targets.h"

// Turns clicks, typing and picks on the menu's items into calls on the recorder, the oscilloscope,
// the stored setter functions and the scripts. Listeners that serve several items find out which
// one called by comparing it with the owner's items, then read the value from the item itself. In
// the other direction, the sync methods and the recorder's show and set methods bring the items in
// line with the state elsewhere. The recorder, the scope and the interpreter may each be null, and
// every use of them tests for that first.
const tap_target tap_targets[4] = {
    {mi_tap_am, "am"}, {mi_tap_fm, "fm"}, {mi_tap_gater, "gr"}, {mi_tap_octave_shift, "os"}};

namespace {

// script: one call of the scripts, every word passed as it is, an error shown in the console;
// nothing without an interpreter.
void script(const std::vector<std::string>& words) {
  if (command_scripts) command_scripts->call_showing_error(words);
}

// Without an interpreter the answer is empty, so a style item then shows its bare prefix and no
// tap target is turned on.
std::string script_answer(const std::vector<std::string>& words) {
  return command_scripts ? command_scripts->call(words) : std::string();
}

}  // namespace

// ---- recording

/*
 * recording_listener::changed: either Record checkbutton clicked: the recorder switches, the
 * other checkbutton follows silently; on, an open menu closes; off, the menu opens on the File
 * tab, where Save waits.
 */
void recording_listener::changed(checkbutton& cb) {
  int s = cb.state;
  if (main_recorder) main_recorder->switch_on(s);
  // toggle only flips the panel, so both branches test open first; without the test, starting a
  // recording with the menu closed would open it.
  if (s) {
    if (owner.open) owner.toggle();
  } else {
    owner.switch_tab(tab_file);
    if (!owner.open) owner.toggle();
  }
  // Sets both checkbuttons without asking which one was clicked; for the clicked one this repeats
  // the state it already has.
  set_record_buttons(s);
}

void recording_listener::set_record_buttons(int on) {
  set_checkbutton(owner.as<checkbutton>(mi_record), on);
  if (bottom_record) set_checkbutton(*bottom_record, on);
}

void recording_listener::show_record_text(const std::string& text) {
  checkbutton& mine = owner.as<checkbutton>(mi_record);
  // The recorder may send the same caption again; comparing first avoids needless work, above all
  // a new layout of the bottom row.
  if (mine.text != text) mine.set_text(text);
  if (bottom_record && bottom_record->text != text) {
    bottom_record->set_text(text);
    if (the_stage) the_stage->lay_out_bottom_row();  // the caption's width moves the row
  }
}

void recording_listener::show_save_text(const std::string& text) {
  button& save = owner.as<button>(mi_save_recording);
  if (save.text != text) save.set_text(text);
}

bool recording_listener::on_desktop(const std::string& name) {
  if (!plain_file_name(name)) return false;
  // Only a folder that was found is kept: while desktop is empty, each call looks it up again.
  if (desktop.empty()) desktop = desktop_dir();
  if (desktop.empty()) return false;
  struct stat st;
  return ::stat((desktop + "/" + name).c_str(), &st) == 0;
}

// A name that is not plain makes the button read "Save" and leaves the recorder with the last
// plain name it was given.
void recording_listener::typing(field& f) {
  show_save_text(on_desktop(f.text) ? "Overwrite" : "Save");
  if (main_recorder && plain_file_name(f.text)) main_recorder->set_fname(f.text);
}

// Any button other than Clear is taken for Save, so a further button attached here would need its
// own test above.
void recording_listener::clicked(button& b) {
  if (&b == &owner.as<button>(mi_clear_recording)) {
    if (main_recorder) main_recorder->clear();
    show_record_text("Record");
    if (owner.open) owner.toggle();
    return;
  }
  const std::string& name = owner.as<label_field>(mi_file_on_desktop).field.text;
  // The name goes to the recorder again just before saving, so what is saved is named by the field
  // as it stands now. The plain-name test comes first, so set_fname never sees a name that failed
  // it.
  if (!plain_file_name(name) || (main_recorder && !main_recorder->set_fname(name))) {
    menu::error(name.empty() ? std::string("Type the name of the file to save") : name + " is not a plain file name");
    return;
  }
  if (main_recorder) main_recorder->start_saving();
}

// ---- the oscilloscope

void scope_listener::changed(checkbutton& cb) {
  if (scope) scope->set_visible(cb.state);
}

void scope_listener::changed(field& f) {
  if (!scope) return;
  // The test is on the field that changed, while the number comes from its spinner; a field that
  // is neither item's changes nothing.
  if (owner.is(mi_scope_height, f)) {
    spinner<int>& s = owner.as<spinner<int>>(mi_scope_height);
    scope->set_height(s.value);
    owner.show_edited(s);
  } else if (owner.is(mi_scope_samples, f)) {
    spinner<int>& s = owner.as<spinner<int>>(mi_scope_samples);
    scope->set_num_samples(s.value);
    owner.show_edited(s);
  }
}

void scope_listener::sync() {
  if (!scope) return;
  set_checkbutton(owner.as<checkbutton>(mi_show_oscilloscope), scope->shown);
  owner.as<spinner<int>>(mi_scope_height).set_value(scope->height);
  owner.as<spinner<int>>(mi_scope_samples).set_value(scope->num_samples);
}

// ---- Exit, Turn Off UI, Close

void misc_listener::clicked(button& b) {
  if (&b == &owner.as<button>(mi_exit)) request_exit(0, "the menu");
  else if (&b == &owner.as<button>(mi_turn_off_ui)) turn_off_ui();
  else if (&b == &owner.close_button) owner.remove_edited_widget();
}

// ---- tempo

void value_listener::changed(field& f) {
  if (!owner.is(item, f)) return;  // the "by" field: a step, which the spinner keeps
  spinner<float>& s = owner.as<spinner<float>>(item);
  set(s.value);
  owner.show_edited(s);
}

void style_listener::picked(label&, int dir) {
  // With two styles either arrow leads to the other one: from 1 a step of 1 wraps to 0.
  index = wrap_index(index, dir, 2);
  set_style(style_names[index]);
}

// An unknown name changes nothing: index, script and caption are touched only after a match. For
// "pong" index becomes 1, the script gets set-style, the target and "pong", and the item reads its
// prefix followed by "pong".
void style_listener::set_style(const std::string& name) {
  for (int i = 0; i < 2; ++i) {
    if (name != style_names[i]) continue;
    index = i;
    script({"set-style", target, name});
    owner.as<options_list>(item).set_text(prefix + name);
    return;
  }
}

void style_listener::sync() {
  std::string answer = script_answer({"get-style", target});
  while (!answer.empty() && answer.back() == ' ') answer.pop_back();  // a get answer keeps a blank
  owner.as<options_list>(item).set_text(prefix + answer);
}

void tap_bpm_listener::changed(tap_display& t) {
  char text[32];
  // The label and the scripts get the same rounded text: a tempo of 120 gives "120.000" in both.
  std::snprintf(text, sizeof text, "%.3f", t.bpm);
  owner.as<label>(mi_tapped_bpm).set_text(text);
  script({"set", "tapbpm", text});
}

void tap_bpm_listener::changed(checkbutton& cb) {
  if (&cb == &owner.as<checkbutton>(mi_tap_auto_reset)) {
    script({"set", "resetbeat", cb.state ? "1" : "0"});
    return;
  }
  for (const tap_target& t : tap_targets)
    if (&cb == &owner.as<checkbutton>(t.item)) script({cb.state ? "add-tap-target" : "remove-tap-target", t.name});
}

void tap_bpm_listener::sync_targets() {
  // Here set is called with a name and no value, which asks for the variable's content instead of
  // changing it.
  std::string answer = script_answer({"set", "taptarget"});
  std::vector<std::string> words;
  tokenize_strings(answer, words);
  // Words that match no target are skipped, and checkbuttons are only turned on here: "am gr"
  // turns on AM and Gater and leaves the other two as they were.
  for (const std::string& w : words)
    for (const tap_target& t : tap_targets)
      if (w == t.name) set_checkbutton(owner.as<checkbutton>(t.item), 1);
}
