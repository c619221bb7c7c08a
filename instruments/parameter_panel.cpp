// The keyboard-keyboard's parameter panel and its min/max dialog.
#include "instruments/parameter_panel.h"
#include <cmath>
#include <sstream>
#include "base/checked_number.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "instruments/keyboard_keyboard.h"
#include "sound/beat2value.h"
#include "stage/instrument.h"
#include "stage/octave_shifts.h"

namespace {

const char* const limits_file = "d_parameter_limits";
// The widest limits "d_parameter_limits" may give: seconds of attack and decay, and voices.
const double max_limit = 3600;
const int max_voices = 4096;

// The panel's layout files, each with its widgets in file order.
struct layout_file {
  const char* name;
  std::vector<widget*> widgets;
};

std::vector<layout_file> layout_files(parameter_panel& p) {
  return {
      {"d_parameters", {&p.parameters_label, &p.attack_slider, &p.decay_slider, &p.voices_slider, &p.parameters_arrow,
                        &p.octave_shift_label, &p.octave_up, &p.octave_down, &p.octave_bpm}},
      {"d_min_max", {&p.min_max_title, &p.min_label, &p.max_label, &p.min_field, &p.max_field}},
      {"d_waveform_display", {&p.waveform_label, &p.waveform_view, &p.waveform_left, &p.waveform_right}},
      {"d_pitch_bend", {&p.pitch_bend_label, &p.pitch_bend_spinner, &p.nearby_notes_button}},
  };
}

}  // namespace

void attack_val::operator()(float& v) { owner.attack_time = v > 0 ? v : 0.01f; }
void decay_val::operator()(float& v) { owner.decay_time = v < 0 ? 0 : v; }

void num_voices_val::operator()(int& v) {
  owner.note_volume = v > 0 ? 1.0f / v : 1;
  owner.layout();
}

void pitch_bend_listener::changed(checkbutton& cb) { panel.keyboard.show_nearby_notes = cb.state; }

void pitch_bend_listener::changed(field& f) {
  // the spinner's value, not the text of the field that changed: the step field's text is a
  // step, and a refused value keeps the spinner's
  keyboard_keyboard& k = panel.keyboard;
  k.pitch_bend_per_pixel = panel.pitch_bend_spinner.value;
  k.pitch_bend_range = (int)(k.pitch_bend_per_pixel * 100);
}

// waveform_display_listener::clicked: the keyboard-keyboard's waveform editor fits its view to
// the window and loads its library's previous (left) or next (right) curve into the waveform,
// which then crossfades as after any edit.
void waveform_display_listener::clicked(button& b) {
  panel.keyboard.waveform_editor.fix_aspect();
  panel.keyboard.waveform_editor.load_library_curve(&b == &panel.waveform_right ? 1 : -1);
}

/*
 * parameters_listener::clicked: folding hides everything below the "Parameters" label but the
 * arrow; unfolding shows it all again, the min/max dialog only when it was shown at folding.
 */
void parameters_listener::clicked(button& b) {
  arrow_button& arrow = panel.parameters_arrow;
  if (panel.unfolded()) {
    dialog_was_visible = panel.min_max_title.visible;
    arrow.set_direction(2);
    panel.parameters_label.hide(1);
  } else {
    panel.parameters_label.show();
    arrow.set_direction(4);
    if (!dialog_was_visible) panel.min_max_title.hide();
  }
  arrow.show();
}

/*
 * min_max_clicked::clicked: opens the dialog for this slider, or closes it when this slider's
 * button opened it last; the dialog takes the slider's caption, its button's colour and its
 * limits, and reports to this object.
 */
template <class T>
void min_max_clicked<T>::clicked(button& b) {
  if (!panel.min_max_title.visible)
    panel.min_max_title.show();
  else if (&b == panel.min_max_opener)
    panel.min_max_title.hide();
  panel.min_max_title.set_text(slider.label.text);
  const button& c = slider.min_max_button;
  for (widget* w : {(widget*)&panel.min_max_title, (widget*)&panel.min_label, (widget*)&panel.max_label,
                    (widget*)&panel.min_field, (widget*)&panel.max_field})
    w->set_color(c.r, c.g, c.b);
  panel.min_field.set_text(slider.slider.min);
  panel.max_field.set_text(slider.slider.max);
  panel.min_field.change_listener = panel.max_field.change_listener = this;
  panel.min_max_opener = &b;
}

template <class T>
void min_max_clicked<T>::changed(field& f) {
  ::slider<T>& s = slider.slider;
  T v = 0;
  if (!f.text.empty() && read_number(f, v)) {
    T before = s.value;
    if (&f == &panel.min_field)
      s.set_min(v);
    else
      s.set_max(v);
    // the keyboard-keyboard uses what the slider shows
    if (s.value != before) slider.changed(s);
  }
  panel.min_field.set_text(s.min);
  panel.max_field.set_text(s.max);
}

template class min_max_clicked<float>;
template class min_max_clicked<int>;

parameter_panel::parameter_panel(keyboard_keyboard& k)
    : keyboard(k),
      parameters_lsnr(*this),
      attack_handler(k),
      decay_handler(k),
      num_voices_handler(k),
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
      octave_bpm("BPM") {
  // limits a user can work with until "d_parameter_limits" is read
  attack_slider.slider.set_limits(0.01f, 5);
  decay_slider.slider.set_limits(0, 10);
  voices_slider.slider.set_limits(1, 32);
  parameters_arrow.set_direction(4);
}

parameter_panel::~parameter_panel() {
  if (set_up) save_layouts();
}

/*
 * setup: once at start-up, as the keyboard-keyboard's screen is set up. Side effects: reads the
 * four layout files and "d_parameter_limits".
 */
void parameter_panel::setup() {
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
  waveform_shape.curve = &keyboard.waveform;
  waveform_view.curve = &waveform_shape;
  waveform_view.calc_bbox();
  for (widget* w : {(widget*)&waveform_view, (widget*)&waveform_left, (widget*)&waveform_right}) waveform_label.add_child(w);
  parameters_label.add_child(&waveform_label);
  // the octave shift
  octave_shift_label.set_text("Octave Shift");
  parameters_label.add_child(&octave_shift_label);
  octave_shift_lsnr.up = &octave_up;
  octave_shift_lsnr.bpm = &octave_bpm;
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
  set_up = 1;
}

void parameter_panel::own_widgets(std::vector<widget*>& list) {
  list.insert(list.end(), {&attack_slider, &decay_slider, &voices_slider, &pitch_bend_label, &pitch_bend_spinner,
                           &nearby_notes_button, &parameters_label, &parameters_arrow, &waveform_label, &waveform_left,
                           &waveform_right, &waveform_view, &min_max_title, &octave_shift_label, &octave_down,
                           &octave_up, &octave_bpm, &min_label, &max_label, &min_field, &max_field});
}

void parameter_panel::lay_out() {
  min_max_title.set_text(min_max_title.text.empty() ? "Min/Max" : min_max_title.text);
  min_label.set_text("Min");
  max_label.set_text("Max");
  min_field.update();
  max_field.update();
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
}

void parameter_panel::show_values() {
  keyboard_keyboard& k = keyboard;
  attack_slider.slider.set_value(k.attack_time);
  attack_slider.changed(attack_slider.slider);
  decay_slider.slider.set_value(k.decay_time);
  decay_slider.changed(decay_slider.slider);
  float voices = k.note_volume > 0 ? 1 / k.note_volume : 1;
  voices_slider.slider.set_value(std::isfinite(voices) && voices < 1e9f ? (int)std::lround(voices) : 1);
  voices_slider.changed(voices_slider.slider);
  pitch_bend_spinner.set_value(k.pitch_bend_per_pixel);
  if (octave_shift) octave_bpm.set_value(octave_shift->get_bpm());
}

void parameter_panel::update() {
  instrument* ins = get_current_instrument();
  int percent = ins && ins->shifting.active ? ins->shifting.percent : -1;
  if (percent != octave_shift_percent) {
    octave_shift_percent = percent;
    octave_shift_label.set_text(percent < 0 ? "Octave Shift" : "Octave Shift " + std::to_string(percent) + "%");
  }
  // the tempo set elsewhere (the menu's row, set-bpm os), unless it is being typed here
  if (octave_shift && octave_bpm.value != octave_shift->get_bpm() && !octave_bpm.value_field.focus)
    octave_bpm.set_value(octave_shift->get_bpm());
}

/*
 * load_layouts: the four layout files, then "d_parameter_limits". A damaged file is kept aside
 * as ".bad" and the factory's read in its place (see base/user_file.h).
 */
void parameter_panel::load_layouts() {
  for (auto& f : layout_files(*this)) load_widgets(f.name, f.widgets);
  load_parameter_limits();
}

void parameter_panel::save_layouts() {
  for (auto& f : layout_files(*this)) save_widgets(f.name, f.widgets);
  save_parameter_limits();
}

/*
 * read_parameter_limits: three lines "name min max" for the attack, decay and voices sliders.
 * Result: 1 when all three read (and the sliders take them); 0, the sliders unchanged, when a line
 * is missing or is not a name and two numbers within bounds. The names in the file are not taken:
 * the sliders name themselves.
 */
int parameter_panel::read_parameter_limits(std::istream& in) {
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

void parameter_panel::write_parameter_limits(std::ostream& out) {
  out << attack_slider.name << ' ' << attack_slider.slider.min << ' ' << attack_slider.slider.max << '\n';
  out << decay_slider.name << ' ' << decay_slider.slider.min << ' ' << decay_slider.slider.max << '\n';
  out << voices_slider.name << ' ' << voices_slider.slider.min << ' ' << voices_slider.slider.max << '\n';
}

/*
 * load_parameter_limits: user_data_dir + "d_parameter_limits"; the limits stay as built when it
 * is missing. Result: 1 when read.
 */
int parameter_panel::load_parameter_limits() {
  return load_user_file(limits_file, "parameter limits", [this](std::istringstream& in) {
           return read_parameter_limits(in) == 1;
         }) == load_result::loaded;
}

void parameter_panel::save_parameter_limits() {
  save_atomically(user_data_dir + limits_file, [this](std::ostream& out) { write_parameter_limits(out); });
}
