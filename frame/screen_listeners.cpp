// The screen manager's listeners.
#include "frame/screen_listeners.h"
#include "frame/console.h"
#include "frame/ui_list.h"
#include "control/settings.h"
#include "instruments/keyboard_keyboard.h"
#include "keyboard/octave_shifts.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/beat2value.h"

void voice__listener::changed(checkbutton& cb) { set_voice_switch(cb.state); }
void gater__listener::changed(checkbutton& cb) { set_gater_switch(cb.state); }
void delay__listener::changed(checkbutton& cb) { set_delay_switch(cb.state); }

void compress__listener::changed(checkbutton& cb) {
  if (microtonal_keyboard_instrument) microtonal_keyboard_instrument->info.compress = cb.state;
}

void record__listener::changed(checkbutton& cb) {
  if (main_recorder) main_recorder->switch_on(cb.state);
}

void record__listener::set_record_buttons(int on) { owner.record_button.set_state(on); }

void record__listener::show_record_text(const std::string& text) {
  if (owner.record_button.text == text) return;
  owner.record_button.set_text(text);
  owner.layout_buttons();  // the caption's width moves the row
}

void record__listener::show_save_text(const std::string& text) { save_text = text; }

void info_listener::changed(checkbutton& cb) {
  if (microtonal_keyboard_instrument) microtonal_keyboard_instrument->show_current_range = cb.state;
}

void pitch_bend_listener::changed(checkbutton& cb) {
  if (keyboard_keyboard_instrument) keyboard_keyboard_instrument->show_nearby_notes = cb.state;
}

void pitch_bend_listener::changed(field& f) {
  // the spinner's value, not the text of the field that changed: the step field's text is a
  // step, and a refused value keeps the spinner's
  if (!keyboard_keyboard_instrument) return;
  keyboard_keyboard& k = *keyboard_keyboard_instrument;
  k.pitch_bend = owner.pitch_bend_spinner.value;
  k.pitch_bend_range = (int)(k.pitch_bend * 100);
}

void attack_val::operator()(float& v) {
  if (keyboard_keyboard_instrument) keyboard_keyboard_instrument->attack_time = v > 0 ? v : 0.01f;
}

void decay_val::operator()(float& v) {
  if (keyboard_keyboard_instrument) keyboard_keyboard_instrument->decay_time = v < 0 ? 0 : v;
}

void num_voices_val::operator()(int& v) {
  if (!keyboard_keyboard_instrument) return;
  keyboard_keyboard_instrument->note_volume = v > 0 ? 1.0f / v : 1;
  keyboard_keyboard_instrument->layout();
}

/*
 * scroll_arrow_listener::clicked: the board scrolls by the keyboard's scroll amounts; the hint
 * names the key. Side effects: the board view, a console_yellow line.
 */
void scroll_arrow_listener::clicked(button& b) {
  tir* k = microtonal_keyboard_instrument;
  if (!k) return;
  struct {
    button* arrow;
    int dx, dy;
    const char* hint;
  } arrows[] = {
      {&owner.scroll_left, -k->info.scroll_x, 0, "You can press a to scroll left"},
      {&owner.scroll_right, k->info.scroll_x, 0, "You can press d to scroll right"},
      {&owner.scroll_up, 0, -k->info.scroll_y, "You can press s to scroll up"},
      {&owner.scroll_down, 0, k->info.scroll_y, "You can press w to scroll down"},
  };
  for (auto& a : arrows)
    if (&b == a.arrow) {
      k->scroll(a.dx, a.dy, 0);
      if (cons) *cons << console_yellow << a.hint << '\n';
    }
}

void waveform_display_listener::clicked(button& b) {
  // the keyboard-keyboard's waveform editor recomputes its view window and loads the previous
  // (left) or next (right) curve of its library here, once curve editors exist
}

void settings__listener::clicked(button& b) {
  if (uis && settings_screen) uis->set_current(settings_screen, 0, 0);
}

/*
 * parameters_listener::clicked: folding hides everything below the "Parameters" label but the
 * arrow; unfolding shows it all again, the min/max dialog only when it was shown at folding.
 */
void parameters_listener::clicked(button& b) {
  arrow_button& arrow = owner.parameters_arrow;
  if (arrow.direction == 4) {
    dialog_was_visible = owner.min_max_title.visible;
    arrow.set_direction(2);
    owner.parameters_label.hide(1);
  } else {
    owner.parameters_label.show();
    arrow.set_direction(4);
    if (!dialog_was_visible) owner.min_max_title.hide();
  }
  arrow.show();
}

void octave_shift_listener::clicked(button& b) {
  if (&b == &owner.octave_up)
    octave_shift_up();
  else
    octave_shift_down();
}

void octave_shift_listener::changed(field& f) {
  // the spinner's value, not the changed field's text (which may be the step)
  if (octave_shift) octave_shift->set_bpm(owner.octave_bpm.value);
}

/*
 * min_max_clicked::clicked: opens the dialog for this slider, or closes it when this slider's
 * button opened it last; the dialog takes the slider's caption, its button's colour and its
 * limits, and reports to this object.
 */
template <class T>
void min_max_clicked<T>::clicked(button& b) {
  if (!owner.min_max_title.visible)
    owner.min_max_title.show();
  else if (&b == owner.min_max_opener)
    owner.min_max_title.hide();
  owner.min_max_title.set_text(slider.label.text);
  const button& c = slider.min_max_button;
  for (widget* w : {(widget*)&owner.min_max_title, (widget*)&owner.min_label, (widget*)&owner.max_label,
                    (widget*)&owner.min_field, (widget*)&owner.max_field})
    w->set_color(c.r, c.g, c.b);
  owner.min_field.set_text(slider.slider.min);
  owner.max_field.set_text(slider.slider.max);
  owner.min_field.change_listener = owner.max_field.change_listener = this;
  owner.min_max_opener = &b;
}

template <class T>
void min_max_clicked<T>::changed(field& f) {
  ::slider<T>& s = slider.slider;
  T v = 0;
  if (!f.text.empty() && read_number(f, v)) {
    T before = s.value;
    if (&f == &owner.min_field)
      s.set_min(v);
    else
      s.set_max(v);
    // the keyboard-keyboard uses what the slider shows
    if (s.value != before) slider.changed(s);
  }
  owner.min_field.set_text(s.min);
  owner.max_field.set_text(s.max);
}

template class min_max_clicked<float>;
template class min_max_clicked<int>;
