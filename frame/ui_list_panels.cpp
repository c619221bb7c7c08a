// The screen manager's buttons, panels and dialogs: their set-up, the bottom row of each
// instrument, the layout after a resize, the fades of the Voice, Gater and Delay switches shown
// on their buttons, and the panel's layout and limits files.
#include <cmath>
#include <sstream>
#include "base/log.h"
#include "base/paths.h"
#include "base/checked_number.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "frame/console.h"
#include "frame/instruments.h"
#include "frame/ui_list.h"
#include "widgets/font.h"
#include "instruments/keyboard_keyboard.h"
#include "keyboard/tir.h"
#include "keyboard/voice_switches.h"
#include "sound/beat2value.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

namespace {

const char* const limits_file = "d_parameter_limits";
// The widest limits "d_parameter_limits" may give: seconds of attack and decay, and voices.
const double max_limit = 3600;
const int max_voices = 4096;

int line_step() { return screen_font ? screen_font->line_height + screen_font->line_spacing : 0; }
int font_lift() { return screen_font ? screen_font->lift : 0; }

// blend_level: the colour between the off and the on colour at a switch's level, whatever its
// state, so a fade out runs from green to red as a fade in runs from red to green.
void blend_level(checkbutton& cb, float level) {
  const float *on = cb.on_color, *off = cb.off_color;
  cb.set_color(off[0] + level * (on[0] - off[0]), off[1] + level * (on[1] - off[1]), off[2] + level * (on[2] - off[2]));
}

// show_switch: a running fade disables its button and blends its colour; otherwise the button
// is enabled and shows the switch's state (the keys switch the voice too).
void show_switch(checkbutton& cb, const fader& f, int flag) {
  if (f.active) {
    cb.enabled = 0;
    blend_level(cb, f.amount);
    return;
  }
  cb.enabled = 1;
  if (flag) cb.set_color(cb.on_color[0], cb.on_color[1], cb.on_color[2]);
  else cb.set_color(cb.off_color[0], cb.off_color[1], cb.off_color[2]);
  if (cb.state != flag) set_checkbutton(cb, flag);
}

// The panel's layout files, each with its widgets in file order.
struct layout_file {
  const char* name;
  std::vector<widget*> widgets;
};

std::vector<layout_file> layout_files(ui_list& u) {
  return {
      {"d_parameters", {&u.parameters_label, &u.attack_slider, &u.decay_slider, &u.voices_slider, &u.parameters_arrow,
                        &u.octave_shift_label, &u.octave_up, &u.octave_down, &u.octave_bpm}},
      {"d_min_max", {&u.min_max_title, &u.min_label, &u.max_label, &u.min_field, &u.max_field}},
      {"d_waveform_display", {&u.waveform_label, &u.waveform_view, &u.waveform_left, &u.waveform_right}},
      {"d_pitch_bend", {&u.pitch_bend_label, &u.pitch_bend_spinner, &u.nearby_notes_button}},
  };
}

}  // namespace

ui_list::ui_list()
    : record_lsnr(*this),
      voices_label("Voices: ***/***"),
      parameters_lsnr(*this),
      attack_slider("Attack Time", 70, 15, &attack_handler),
      decay_slider("Decay Time", 70, 15, &decay_handler),
      voices_slider("Voices", 70, 15, &num_voices_handler),
      pitch_bend_spinner("Hz/pixel"),
      pitch_bend_lsnr(*this),
      waveform_view(96, 96),
      waveform_left(10, 1),
      waveform_right(10, 2),
      waveform_display_lsnr(*this),
      min_max_title("Min/Max"),
      min_label("Min"),
      max_label("Max"),
      attack_min_max(*this, attack_slider),
      decay_min_max(*this, decay_slider),
      voices_min_max(*this, voices_slider),
      octave_down(24, 1),
      octave_up(24, 2),
      octave_bpm("BPM"),
      octave_shift_lsnr(*this),
      scroll_left(12, 1),
      scroll_right(12, 2),
      scroll_up(12, 3),
      scroll_down(12, 4),
      scroll_arrow_lsnr(*this) {
  if (screen_font) screen_font_editor.reset(new font_editor(*screen_font, "font.ed", "font.hlp"));
  screen_host = this;
  set_editor_host(this);
  // limits a user can work with until "d_parameter_limits" is read
  attack_slider.slider.set_limits(0.01f, 5);
  decay_slider.slider.set_limits(0, 10);
  voices_slider.slider.set_limits(1, 32);
  parameters_arrow.set_direction(4);
  log_file << "+++ created screen manager +++" << std::endl;
}

/*
 * ~ui_list: writes the panel's layout files and "d_parameter_limits", but only after they were
 * read: a manager gone before the screens were set up (a failed start) would write the built-in
 * positions over the user's.
 */
ui_list::~ui_list() {
  if (main_recorder && main_recorder->view == &record_lsnr) main_recorder->view = nullptr;
  if (fft_display && fft_display->source == this) fft_display->source = nullptr;
  if (buttons_set_up) save_layouts();
  if (screen_host == this) screen_host = nullptr;
  if (editors_host == this) set_editor_host(nullptr);
  log_file << "--- destroyed screen manager ---" << std::endl;
}

void ui_list::font_changed() {
  if (cons) cons->update_layout();
  if (view) layout(view->width, view->height, view->width, view->height);
}

/*
 * setup_buttons: once at start-up, after the screen table. Side effects: reads the four layout
 * files and "d_parameter_limits"; the Voice, Gater, Delay and Compressor buttons take the
 * microtonal keyboard's flags, telling their listeners, so a switch that is on fades in.
 */
void ui_list::setup_buttons() {
  // the scroll arrows
  for (arrow_button* a : {&scroll_left, &scroll_right, &scroll_up, &scroll_down}) {
    a->set_color((unsigned char)129, (unsigned char)196, (unsigned char)236);
    a->repeat = 1;
    a->first_delay = 0.005;
    a->repeat_interval = 0.015;
    a->listener = &scroll_arrow_lsnr;
  }
  // the switches
  voice_button.state_listener = &voice_listener;
  gater_button.state_listener = &gater_listener;
  delay_button.state_listener = &delay_listener;
  compressor_button.state_listener = &compressor_listener;
  record_button.state_listener = &record_lsnr;
  if (main_recorder) main_recorder->view = &record_lsnr;
  if (fft_display) fft_display->source = this;
  settings_button.listener = &settings_lsnr;
  for (checkbutton* cb : {&voice_button, &gater_button, &delay_button}) cb->colorize = 0;
  settings_button.set_color((unsigned char)255, (unsigned char)66, (unsigned char)147);
  close_button.set_color(1.0, 0.25, 0.25);
  // the min/max dialog
  for (widget* w : {(widget*)&min_label, (widget*)&max_label, (widget*)&min_field, (widget*)&max_field})
    min_max_title.add_child(w);
  min_max_title.hide();
  attack_slider.min_max_button.listener = &attack_min_max;
  decay_slider.min_max_button.listener = &decay_min_max;
  voices_slider.min_max_button.listener = &voices_min_max;
  // the sliders
  attack_slider.set_color(0.45f, 0.85f, 1.0f);
  decay_slider.set_color(1.0f, 0.65f, 0.45f);
  voices_slider.set_color(1.0f, 0.7f, 1.0f);
  // the pitch bend
  pitch_bend_label.set_text("Pitch Bend");
  pitch_bend_label.add_child(&pitch_bend_spinner);
  pitch_bend_spinner.set_delta(0.01f);
  pitch_bend_spinner.set_limits(0, 1000000);
  pitch_bend_label.set_color(0.7f, 0.4f, 1.0f);
  pitch_bend_spinner.set_color(0.7f, 0.4f, 1.0f);
  pitch_bend_spinner.add_child(&nearby_notes_button);
  pitch_bend_spinner.set_listener(&pitch_bend_lsnr);
  nearby_notes_button.state_listener = &pitch_bend_lsnr;
  nearby_notes_button.turn_off(1);
  parameters_label.add_child(&pitch_bend_label);
  // the waveform display
  waveform_label.set_text("Waveform");
  for (arrow_button* a : {&waveform_left, &waveform_right}) {
    a->listener = &waveform_display_lsnr;
    a->repeat = 1;
    a->first_delay = 0.33;
    a->repeat_interval = 0.05;
  }
  for (widget* w : {(widget*)&waveform_label, (widget*)&waveform_view, (widget*)&waveform_left, (widget*)&waveform_right})
    w->set_color((unsigned char)255, (unsigned char)162, (unsigned char)150);
  if (keyboard_keyboard_instrument) {
    waveform_shape.curve = &keyboard_keyboard_instrument->waveform;
    waveform_view.curve = &waveform_shape;
    waveform_view.calc_bbox();
  }
  for (widget* w : {(widget*)&waveform_view, (widget*)&waveform_left, (widget*)&waveform_right}) waveform_label.add_child(w);
  parameters_label.add_child(&waveform_label);
  // the octave shift
  octave_shift_label.set_text("Octave Shift");
  parameters_label.add_child(&octave_shift_label);
  octave_up.listener = octave_down.listener = &octave_shift_lsnr;
  octave_bpm.set_name("BPM");
  octave_bpm.set_delta(1);
  octave_bpm.set_listener(&octave_shift_lsnr);
  for (widget* w : {(widget*)&octave_shift_label, (widget*)&octave_down, (widget*)&octave_up, (widget*)&octave_bpm})
    w->set_color((unsigned char)253, (unsigned char)99, (unsigned char)57);
  for (widget* w : {(widget*)&octave_down, (widget*)&octave_up, (widget*)&octave_bpm}) octave_shift_label.add_child(w);
  octave_bpm.set_limits(0, 1000000);
  // the panel
  for (widget* w : {(widget*)&min_max_title, (widget*)&attack_slider, (widget*)&decay_slider, (widget*)&voices_slider,
                    (widget*)&parameters_arrow})
    parameters_label.add_child(w);
  parameters_arrow.listener = &parameters_lsnr;
  load_layouts();
  parameters_label.set_name("parameters");
  // names for the reader of the layout files
  pitch_bend_spinner.set_name("Hz/pixel");
  waveform_view.set_name("waveform");
  min_field.set_name("min");
  max_field.set_name("max");
  attack_slider.set_name("attack_time");
  decay_slider.set_name("decay_time");
  voices_slider.set_name("num_voices");
  buttons_set_up = 1;
  // the switches take the keyboard's flags: one that is on fades in
  if (tir* k = microtonal_keyboard_instrument) {
    int v = k->info.voice, g = k->info.gater, d = k->info.delay;
    k->info.voice = k->info.gater = k->info.delay = 0;
    voice_button.set_state(v);
    gater_button.set_state(g);
    delay_button.set_state(d);
    compressor_button.set_state(k->info.compress);
  }
  close_button.set_text("Close");
}

/*
 * load_layouts: the four layout files, then "d_parameter_limits". A damaged file is kept aside
 * as ".bad" and the factory's read in its place (see base/user_file.h).
 */
void ui_list::load_layouts() {
  for (auto& f : layout_files(*this)) load_widgets(f.name, f.widgets);
  load_parameter_limits();
}

void ui_list::save_layouts() {
  for (auto& f : layout_files(*this)) save_widgets(f.name, f.widgets);
  save_parameter_limits();
}

/*
 * read_parameter_limits: three lines "name min max" for the attack, decay and voices sliders.
 * Result: 1 when all three read (and the sliders take them); 0, the sliders unchanged, when a line
 * is missing or is not a name and two numbers within bounds. The names in the file are not taken:
 * the sliders name themselves.
 */
int ui_list::read_parameter_limits(std::istream& in) {
  std::string word;
  float lo[2] = {}, hi[2] = {};
  for (int i = 0; i < 2; ++i)
    if (!(in >> word && read_float(in, -max_limit, max_limit, lo[i]) && read_float(in, -max_limit, max_limit, hi[i])))
      return 0;
  int vlo = 0, vhi = 0;
  if (!(in >> word && read_int(in, -max_voices, max_voices, vlo) && read_int(in, -max_voices, max_voices, vhi)))
    return 0;
  attack_slider.slider.set_limits(lo[0], hi[0]);
  decay_slider.slider.set_limits(lo[1], hi[1]);
  voices_slider.slider.set_limits(vlo, vhi);
  return 1;
}

void ui_list::write_parameter_limits(std::ostream& out) {
  out << attack_slider.name << ' ' << attack_slider.slider.min << ' ' << attack_slider.slider.max << '\n';
  out << decay_slider.name << ' ' << decay_slider.slider.min << ' ' << decay_slider.slider.max << '\n';
  out << voices_slider.name << ' ' << voices_slider.slider.min << ' ' << voices_slider.slider.max << '\n';
}

/*
 * load_parameter_limits: user_data_dir + "d_parameter_limits"; the limits stay as built when it
 * is missing. Result: 1 when read.
 */
int ui_list::load_parameter_limits() {
  return load_user_file(limits_file, "parameter limits", [this](std::istringstream& in) {
           return read_parameter_limits(in) == 1;
         }) == load_result::loaded;
}

void ui_list::save_parameter_limits() {
  save_atomically(user_data_dir + limits_file, [this](std::ostream& out) { write_parameter_limits(out); });
}

/*
 * bottom_row: Voice, Gater, Delay, Compressor, Settings, Record on the microtonal keyboard;
 * Mondrian's voices, Delay, Compressor, Settings, Record on Mondrian; Delay, Compressor, Settings,
 * Record on the other instruments. The menu's own button takes its place before Record once the
 * menu exists.
 */
std::vector<widget*> ui_list::bottom_row(instrument* ins) {
  if (ins && ins == instruments[1])
    return {&voice_button, &gater_button, &delay_button, &compressor_button, &settings_button, &record_button};
  if (ins && ins == instruments[2]) return {&voices_label, &delay_button, &compressor_button, &settings_button, &record_button};
  return {&delay_button, &compressor_button, &settings_button, &record_button};
}

/*
 * layout_buttons: the row centred in the window, 35 pixels after each widget, a quarter of a
 * text line above the bottom. Result: the row's y.
 */
int ui_list::layout_buttons() {
  std::vector<widget*> row = bottom_row(get_current_instrument());
  int total = 0;
  for (widget* w : row) total += w->extents.width + 35;
  int x = ((view ? view->xmax : 0) - total) / 2;
  int y = (int)(line_step() * 0.25 + 0.5);
  for (widget* w : row) {
    w->set_extents(x, y, x + w->extents.width, y + w->extents.height);
    w->set_pos(x, y);
    x = w->extents.right + 35;
  }
  return y;
}

/*
 * layout: captions (their sizes follow the font), the bottom row, the scroll arrows centred a
 * text line above it with "i" beside them, and the panel's controls at their own positions.
 */
void ui_list::layout(int w, int h, int old_w, int old_h) {
  voice_button.set_text("Voice");
  gater_button.set_text("Gater");
  delay_button.set_text("Delay");
  compressor_button.set_text("Compressor");
  settings_button.set_text("Settings");
  record_button.set_text(record_button.text.empty() ? "Record" : record_button.text);  // or its time
  voices_label.update();
  min_max_title.set_text(min_max_title.text.empty() ? "Min/Max" : min_max_title.text);
  min_label.set_text("Min");
  max_label.set_text("Max");
  min_field.update();
  max_field.update();
  int y = layout_buttons() + line_step();
  int s = scroll_left.extents.width;
  int x = ((view ? view->xmax : 0) - 4 * s) / 2;
  const int gaps[] = {5, 7, 0, 0};
  arrow_button* arrows[] = {&scroll_left, &scroll_right, &scroll_up, &scroll_down};
  for (int i = 0; i < 4; ++i) {
    arrows[i]->set_pos(x, y);
    x += s + gaps[i];
  }
  info_button.set_text("i");
  info_button.set_pos(x + s, scroll_down.extents.bottom - font_lift());
  if (microtonal_keyboard_instrument) set_checkbutton(info_button, microtonal_keyboard_instrument->show_current_range);
  info_button.state_listener = &info_lsnr;
  parameters_label.set_text("Parameters");
  for (label_field_slider<float>* sl : {&attack_slider, &decay_slider}) sl->update();
  voices_slider.update();
  pitch_bend_label.update();
  pitch_bend_spinner.update();
  nearby_notes_button.set_text("Show nearby notes");
  waveform_label.update();
  octave_shift_label.update();
  octave_down.update();
  octave_up.update();
  octave_bpm.update();
  close_button.set_text("Close");
}

/*
 * show_values: start-up's last word on the panel: the sliders take the keyboard-keyboard's
 * attack and decay times and its number of voices (1 / the note volume, rounded), held to their
 * limits, and the keyboard-keyboard takes them back as if the user had moved the sliders; the
 * spinners show the pitch bend and the octave shift's tempo.
 */
void ui_list::show_values() {
  if (keyboard_keyboard* k = keyboard_keyboard_instrument) {
    attack_slider.slider.set_value(k->attack_time);
    attack_slider.changed(attack_slider.slider);
    decay_slider.slider.set_value(k->decay_time);
    decay_slider.changed(decay_slider.slider);
    float voices = k->note_volume > 0 ? 1 / k->note_volume : 1;
    voices_slider.slider.set_value(std::isfinite(voices) && voices < 1e9f ? (int)std::lround(voices) : 1);
    voices_slider.changed(voices_slider.slider);
    pitch_bend_spinner.set_value(k->pitch_bend);
  }
  if (octave_shift) octave_bpm.set_value(octave_shift->get_bpm());
}

/*
 * update_switch_buttons: the one reading per input tick of the voice, gater and delay fades.
 * While a fade runs its button takes no clicks and shows the fade's level; the Gater button
 * also pulses with the gater's last value, between 0.3 and full brightness. The octave-shift label shows a running shift's
 * progress.
 */
void ui_list::update_switch_buttons() {
  advance_switch_fades();
  if (tir* k = microtonal_keyboard_instrument) {
    show_switch(voice_button, voice_fader, k->info.voice);
    show_switch(gater_button, gater_fader, k->info.gater);
    show_switch(delay_button, delay_fader, k->info.delay);
    // the Gater button pulses with the gater, never so dark that its caption cannot be read
    float a = k->voice.gater_level;
    a = std::isfinite(a) ? (a < 0 ? 0 : (a > 1 ? 1 : a)) : 0;
    a = 0.3f + 0.7f * a;
    gater_button.set_color(gater_button.r * a, gater_button.g * a, gater_button.b * a);
  }
  instrument* ins = get_current_instrument();
  int percent = ins && ins->shifting.active ? ins->shifting.percent : -1;
  if (percent != octave_shift_percent) {
    octave_shift_percent = percent;
    octave_shift_label.set_text(percent < 0 ? "Octave Shift" : "Octave Shift " + std::to_string(percent) + "%");
  }
}
