// The settings screen: its rows, layout, refresh and display modes (the control actions are in
// control/settings_actions.cpp).
#include "control/settings.h"
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include "base/console_sink.h"
#include "base/input.h"
#include "base/log.h"
#include "base/rates.h"
#include "sound/audio_output.h"
#include "sound/play.h"
#include "sound/scale_state.h"
#include "sound/western_notes.h"
#include "stage/board_settings.h"
#include "stage/command.h"
#include "stage/instrument.h"
#include "stage/stage.h"
#include "widgets/font.h"
#include "widgets/viewport.h"

settings* settings_screen = nullptr;
settings_host* the_settings_host = nullptr;

int wrap_index(int index, int dir, int count) {
  if (count <= 0) return 0;
  index += dir;
  if (index < 0) return count - 1;
  if (index >= count) return 0;
  return index;
}

// The settings screen shows every new tonic of the current instrument with its nearest note.
// The western captions of the scale's notes follow the key; while the screen is not shown its
// entry refreshes them (an octave shift moves the key at every buffer).
static void show_tonic_on_settings(const scale_state&) {
  if (!settings_screen) return;
  settings_screen->key.set_value(shown_tonic.key_value);
  settings_screen->nearest_note_list.set_text(shown_tonic.nearest_note_text);
  if (!the_stage || the_stage->current == settings_screen) settings_screen->notes.refresh();
}

settings::settings() {
  name = "settings";
  ed = 1;
  widget* order[num_rows] = {&go_back,         &separators[0],     &key,
                             &nearest_note_list, &separators[1],   &notes,
                             &octaves,         &notation_list,     &tuning_list,
                             &separators[2],   &left_delay_field,  &right_delay_field,
                             &separators[3],   &audio_list,        &sample_rate_list,
                             &buffer_size_list, &refresh_audio,    &separators[4],
                             &midi_list,       &refresh_midi,      &show_midi,
                             &separators[5],   &display_list,      &separators[6],
                             &factory_reset,   &separators[7],     &fps,
                             &ips,             &mixing_time};
  for (int i = 0; i < num_rows; ++i) rows[i] = order[i];
  show_tonic_hook = show_tonic_on_settings;
}

settings::~settings() {
  if (show_tonic_hook == show_tonic_on_settings) show_tonic_hook = nullptr;
}

/*
 * setup: the table of rows: captions, limits, steps and listeners.
 * Side effects: none beyond the rows.
 */
void settings::setup() {
  for (button* b : {&go_back, &refresh_audio, &refresh_midi, &factory_reset, (button*)&scroll_up,
                    (button*)&scroll_down})
    b->listener = this;
  go_back.set_text("Go back");
  refresh_audio.set_text("Refresh Audio Devices");
  refresh_midi.set_text("Refresh MIDI devices");
  factory_reset.set_text("Reset to Factory Settings!");

  key.set_limits(0, 1000000);
  key.set_delta(1);
  octaves.set_limits(1, 15);
  octaves.set_delta(1);
  octaves.set_moveable(1, &left_button);
  // the main loop runs at most max_rate frames or ticks a second, whatever is asked
  fps.set_limits(1, max_rate);
  ips.set_limits(1, max_rate);
  fps.set_delta(1);
  ips.set_delta(1);
  mixing_time.set_limits(0, 1000000);
  mixing_time.set_delta(0.1f);
  for (spinner<int>* s : {&octaves, &fps, &ips}) s->set_listener(this);
  for (spinner<float>* s : {&key, &mixing_time}) s->set_listener(this);

  nearest_note_list.left.repeat = nearest_note_list.right.repeat = 1;
  for (options_list* o : {&nearest_note_list, &notation_list, &tuning_list, &audio_list, &sample_rate_list,
                          &buffer_size_list, &midi_list, &display_list})
    o->option_listener = this;
  display_list.apply.show();
  display_list.apply.listener = this;

  left_delay_field.label.set_text("L delay duration (seconds) ");
  right_delay_field.label.set_text("R delay duration (seconds) ");
  for (label_field* d : {&left_delay_field, &right_delay_field}) d->field.change_listener = this;

  show_midi.set_text("Show incoming MIDI messages");
  show_midi.turn_off(0);
  show_midi.state_listener = this;

  for (separator& s : separators) {
    s.type = 1;
    s.set_color(0.5f, 0.5f, 0.5f);
    s.set_extents(0, 0, 480, 0);
  }
}

void settings::show_buffer_size(int v) {
  for (int i = 0; i < num_buffer_sizes; ++i)
    if (buffer_sizes[i] == v) buffer_size_index = i;
  char text[64];
  std::snprintf(text, sizeof text, " buffer size = %d", buffer_sizes[buffer_size_index]);
  buffer_size_list.set_text(text);
}

// named: the name at index, "?" outside the list.
static std::string named(const std::vector<std::string>& names, int index) {
  return index >= 0 && index < (int)names.size() ? names[index] : "?";
}

void settings::show_audio() {
  if (!audio_out) return;
  audio_list.set_text(" audio = " + named(audio_out->device_names, audio_out->current_device));
  char text[64];
  std::snprintf(text, sizeof text, " sample rate = %d", audio_out->sample_rate);
  sample_rate_list.set_text(text);
  show_buffer_size((int)audio_out->samples_per_channel);
}

void settings::show_midi_port() {
  std::string port = "?";
  if (the_settings_host) {
    int n = the_settings_host->midi_port_count();
    if (midi_port >= 0 && midi_port < n) port = the_settings_host->midi_port_name(midi_port);
  }
  midi_list.set_text(" midi = " + port);
}

void settings::show_key() {
  instrument* ins = get_current_instrument();
  float tonic = get_instrument_tonic(ins);
  key.set_value(tonic);
  std::string note;
  float hz = tonic, distance = 0;
  nearest_note(note, hz, distance);  // hz: the tonic in, the note's Hz in the tonic's octave out
  char text[256];
  std::snprintf(text, sizeof text, " nearest note = %s @ %0.3f Hz", note.c_str(), hz);
  nearest_note_list.set_text(text);
}

void settings::refresh_notes_row() {
  int lines = notes.lines;
  notes.refresh();
  // a tuning of another size may take another number of lines: the rows under it follow
  if (notes.lines != lines) layout();
}

void settings::show_tuning() { tuning_list.set_text(" tuning = " + tuning_name + " "); }

/*
 * layout: the column from the top of the view, each row as high as a text line and a quarter,
 * the rows just above a separator 10 pixels; the scale's notes as many lines as they take.
 * Side effects: every row's position and the labels of program state.
 */
void settings::layout() {
  if (!view || !screen_font) return;
  const int h = (int)((screen_font->line_height + screen_font->line_spacing) * 1.25);
  const int x0 = (int)(view->width * 0.25), y0 = (int)(view->height - h * 2.3);

  const int ax = (int)(view->width * 0.1);
  scroll_up.set_pos(ax, view->height / 2);
  scroll_down.set_pos(ax, view->height / 2 - scroll_up.extents.height - 7);
  scroll_up.set_direction(3);
  scroll_down.set_direction(4);

  auto is_separator = [this](const widget* w) {
    for (const separator& s : separators)
      if (w == &s) return true;
    return false;
  };
  for (int i = 0; i < num_rows; ++i) row_heights[i] = i + 1 < num_rows && is_separator(rows[i + 1]) ? 10 : h;

  notes.right_edge = view->width - 10;
  notes.line_step = h;
  notes.update();
  for (button* b : {&go_back, &refresh_audio, &refresh_midi, &factory_reset}) b->update();
  show_midi.update();
  left_delay_field.update();
  right_delay_field.update();
  for (spinner<int>* s : {&octaves, &fps, &ips}) s->update();
  mixing_time.update();
  show_key();
  if (the_settings_host) midi_port = the_settings_host->midi_current_port();
  show_midi_port();
  show_audio();
  update_display_label();

  int y = y0;
  for (int i = 0; i < num_rows; ++i) {
    rows[i]->set_pos(x0, y);
    if (rows[i] == &notes) row_heights[i] = h * notes.lines;
    y -= row_heights[i];
  }
}

/*
 * enter: see the header. The delays are asked of get-delay in milliseconds and shown in seconds;
 * a fraction of a millisecond shows in the third decimal.
 * Side effects: the labels, the saved pointer position on the first entry, the console folded.
 */
void settings::enter() {
  instrument* ins = get_current_instrument();
  if (ins) ins->scale.show_tonic();
  refresh_notes_row();
  if (saved_mouse_x == -1 && view) {
    saved_mouse_x = view->width / 2;
    saved_mouse_y = view->height / 2;
  }
  notation_list.set_text(" notation = " + notation_name);

  tuning_names.clear();
  if (command_scripts) {
    std::istringstream list(command_scripts->call({"tuning", "list"}));
    for (std::string name; list >> name;) tuning_names.push_back(name);
    tuning_name = command_scripts->call({"tuning", "get"});
    for (size_t i = 0; i < tuning_names.size(); ++i)
      if (tuning_names[i] == tuning_name) tuning_index = (int)i;
  }
  show_tuning();

  octaves.set_value(NUM_OCTAVES);
  fps.set_value(FPS);
  ips.set_value(IPS);
  mixing_time.set_value(curve_mixing_time);
  for (int right = 0; right < 2; ++right) {
    label_field& f = right ? right_delay_field : left_delay_field;
    std::string ms = command_scripts ? command_scripts->call({"get-delay", right ? "right" : "left"}) : "";
    f.field.set_text(std::atof(ms.c_str()) / 1000.0);
    f.update();
  }
  midi_port = the_settings_host ? the_settings_host->midi_current_port() : 0;
  show_midi_port();
  show_audio();

  ui::enter();
  console_fold();
}

void settings::draw() {
  if (!view) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, view->width, 0, view->height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (widget* w : rows) w->draw();
  scroll_up.draw();
  scroll_down.draw();
}

int settings::handle_input() {
  for (widget* w : rows)
    if (w->handle_input()) return 1;
  if (scroll_up.handle_input()) return 1;
  if (scroll_down.handle_input()) return 1;
  return 0;
}

/*
 * load_fullscreen_modes: asks the window library for its full-screen OpenGL modes.
 * The library answers NULL (none) or -1 (any size is fine, so no list to walk).
 * Side effects: modes; the log lines of add_fullscreen_modes, or "No full-screen modes available".
 */
void settings::load_fullscreen_modes() {
  log_file << "*** loading fullscreen modes ***" << std::endl;
  SDL_Rect** list = SDL_ListModes(NULL, SDL_FULLSCREEN | SDL_OPENGL | SDL_HWSURFACE);
  if (list == NULL) {
    log_file << "No full-screen modes available" << std::endl;
    return;
  }
  std::vector<display_mode> found;
  if (list != (SDL_Rect**)-1)
    for (int i = 0; list[i] && i < 1024; ++i) found.push_back({list[i]->w, list[i]->h, 1});
  add_fullscreen_modes(found);
}

void settings::add_fullscreen_modes(const std::vector<display_mode>& found) {
  for (auto m : found) {
    if (m.width < 1024) continue;
    modes.push_back({m.width, m.height, 1});
    log_file << " found mode: " << m.width << "x" << m.height << std::endl;
  }
  log_file << "number of fullscreen modes = " << modes.size() << std::endl;
  log_file << "+++ loaded all full screen modes +++" << std::endl;
}

void settings::add_windowed_mode(int width, int height) { modes.push_back({width, height, 0}); }

void settings::set_windowed_mode(int width, int height) {
  if (modes.empty()) {
    add_windowed_mode(width, height);
    return;
  }
  modes.back().width = width;
  modes.back().height = height;
  if (current_mode == (int)modes.size() - 1) update_display_label();
}

void settings::clamp_mode() {
  if (current_mode < 0 || current_mode >= (int)modes.size()) current_mode = modes.empty() ? 0 : (int)modes.size() - 1;
}

void settings::update_display_label() {
  if (modes.empty()) return;
  clamp_mode();
  const display_mode& m = modes[current_mode];
  char buf[128];
  std::snprintf(buf, sizeof buf, " display = %d x %d, %s", m.width, m.height,
                m.fullscreen ? "full screen" : "windowed");
  display_label = buf;
  display_list.set_text(display_label);
}
