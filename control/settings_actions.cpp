// What the settings screen's controls do. Delays, the audio device, rate and buffer size go
// through the commands set-delay and set-audio in the console, so the console shows their
// answers; the tuning, the MIDI monitor and the factory reset are the scripts' procedures.
#include <cmath>
#include <cstdio>
#include <sstream>
#include "base/console_sink.h"
#include "base/rates.h"
#include "control/settings.h"
#include "control/tuning_commands.h"
#include "sound/audio_output.h"
#include "sound/delay.h"
#include "sound/play.h"
#include "sound/western_notes.h"
#include "stage/audio_reopen.h"
#include "stage/board_settings.h"
#include "stage/command.h"
#include "stage/instrument.h"
#include "stage/stage.h"
#include "widgets/viewport.h"

static constexpr float semitone = 1.0594631f;
static constexpr float longest_delay_seconds = 60;

/*
 * clicked: the buttons. "Refresh Audio Devices" reopens the stream through reopen_audio, so a
 * device that now grants another frame count or rate reaches every instrument's arrays before
 * anything renders into them.
 * Side effects: the scripts, the screen shown, the MIDI port, the audio stream, the rows'
 * positions, the window.
 */
void settings::clicked(button& b) {
  if (&b == &factory_reset) {
    console_run("factory-reset");
  } else if (&b == &go_back) {
    if (the_stage) {
      ui* first = the_stage->screens.empty() ? nullptr : the_stage->screens[0];
      the_stage->set_current(first ? first : get_current_instrument(), 0, 1);
    }
  } else if (&b == &refresh_midi) {
    if (the_settings_host) the_settings_host->probe_midi();
    show_midi_port();
    if (the_settings_host) the_settings_host->set_midi_port(midi_port);
  } else if (&b == &refresh_audio) {
    if (audio_out) {
      audio_out->stop();
      audio_out->probe();
      reopen_audio(audio_out->current_device, audio_out->sample_rate, (int)audio_out->samples_per_channel);
    }
    show_audio();
  } else if (&b == &scroll_up || &b == &scroll_down) {
    int dy = &b == &scroll_up ? -7 : 7;
    for (widget* w : rows) w->move(0, dy);
  } else if (&b == &display_list.apply) {
    if (modes.empty()) return;
    clamp_mode();
    const display_mode& m = modes[current_mode];
    full_screen = m.fullscreen;
    if (the_settings_host) the_settings_host->resize_window(m.width, m.height, m.fullscreen);
  }
}

// pick_tuning: the next or previous of the scripts' tunings, set by the scripts.
void settings::pick_tuning(int dir) {
  if (tuning_names.empty()) return;
  tuning_index = wrap_index(tuning_index, dir, (int)tuning_names.size());
  tuning_name = tuning_names[tuning_index];
  if (command_scripts) command_scripts->call_showing_error({"tuning", "set", tuning_name});
  show_tuning();
  refresh_notes_row();  // the tuning's intervals
}

/*
 * picked: the option lists' arrows.
 * Side effects: the key, the notation, the tuning, the MIDI port, the audio stream (through
 * set-audio in the console), the display mode shown.
 */
void settings::picked(label& l, int dir) {
  if (&l == &nearest_note_list.option) {
    instrument* ins = get_current_instrument();
    float k = get_instrument_tonic(ins);
    k = dir > 0 ? k * semitone : k / semitone;
    set_instrument_tonic(ins, k);
  } else if (&l == &notation_list.option) {
    set_notation(notation_name != "western" ? "western" : "numeric");
    notation_list.set_text(" notation = " + notation_name);
  } else if (&l == &tuning_list.option) {
    pick_tuning(dir);
  } else if (&l == &midi_list.option) {
    int n = the_settings_host ? the_settings_host->midi_port_count() : 0;
    if (n <= 0) return;
    midi_port = wrap_index(midi_port, dir, n);
    the_settings_host->set_midi_port(midi_port);
    show_midi_port();
  } else if (&l == &audio_list.option) {
    if (!audio_out) return;
    audio_out->next_device(dir);
    console_run("set-audio device " + std::to_string(audio_out->current_device));
    show_audio();
  } else if (&l == &sample_rate_list.option) {
    if (!audio_out) return;
    int r = audio_out->next_sample_rate(dir);
    console_run("set-audio sample_rate " + std::to_string(r));
    show_audio();  // the rate the stream opened at
  } else if (&l == &buffer_size_list.option) {
    buffer_size_index = wrap_index(buffer_size_index, dir, num_buffer_sizes);
    int size = buffer_sizes[buffer_size_index];
    show_buffer_size(size);
    console_run("set-audio samples_per_channel " + std::to_string(size));
    if (audio_out) show_buffer_size((int)audio_out->samples_per_channel);
  } else if (&l == &display_list.option) {
    if (modes.empty()) return;
    current_mode = wrap_index(current_mode, dir, (int)modes.size());
    update_display_label();
  }
}

void settings::changed(checkbutton& cb) {
  if (&cb != &show_midi || !command_scripts) return;
  if (cb.state == 1)
    command_scripts->call_showing_error({"load-patch", "midimap", "1"});
  else
    command_scripts->call_showing_error({"unload_midimap"});
}

/*
 * change_delay: a length typed in seconds. One outside (0, 60], or not a number, is replaced by
 * the delay's current length, so the command sent keeps it.
 * Side effects: the field's text; set-delay in the console.
 */
void settings::change_delay(field& f, int right) {
  double v = 0;
  delay* d = right ? right_delay : left_delay;
  if (!f.to_number(v) || v <= 0 || v > longest_delay_seconds) {
    v = d ? d->get_delay() / 1000.0 : 0;
    f.set_text(v);
  }
  std::ostringstream ms;
  ms << (float)(v * 1000);
  console_run(std::string("set-delay ") + (right ? "right " : "left ") + ms.str());
}

/*
 * changed: the value fields.
 * Side effects: the delays (through the console), the key, the octaves, the frame and input
 * rates, the curve mixing time; a red console line for a mixing time that is not positive.
 */
void settings::changed(field& f) {
  if (&f == &left_delay_field.field || &f == &right_delay_field.field) {
    change_delay(f, &f == &right_delay_field.field);
  } else if (&f == &key.value_field) {
    instrument* ins = get_current_instrument();
    set_instrument_tonic(ins, key.value);
    // a key the scale refuses (0 Hz) shows the key it keeps
    if (get_instrument_tonic(ins) != key.value) key.set_value(get_instrument_tonic(ins));
  } else if (&f == &octaves.value_field) {
    set_num_octaves(octaves.value);
    octaves.set_value(NUM_OCTAVES);
  } else if (&f == &fps.value_field) {
    set_fps(fps.value);
  } else if (&f == &ips.value_field) {
    set_ips(ips.value);
  } else if (&f == &mixing_time.value_field) {
    float v = mixing_time.value;
    if (v > 0) {
      curve_mixing_time = v;
    } else {
      console_print("Bad mix time ie <= 0", console_sink::red);
      mixing_time.set_value(curve_mixing_time);
    }
  }
}
