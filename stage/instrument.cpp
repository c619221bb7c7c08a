// The instrument base's default operations (an instrument without envelopes, scale-dependent
// state or widgets of its own needs none of them) and the instrument table.
#include "stage/instrument.h"
#include "stage/menu_items.h"

// Gives instruments their neutral default operations and keeps the table of instruments with the
// choice of the current one. That choice is held twice, as an index and as a long name:
// next_instrument moves the index and copies the name, while update_instrument_index derives the
// index from the name. The slots start null, so the lookups can return null until they are filled.
float voice_volume = 0.15f;
float volume = 0;
int midi_port_open = 0;

instrument* instruments[NUM_INSTRUMENTS] = {nullptr, nullptr, nullptr, nullptr};
const char* instrument_names[NUM_INSTRUMENTS] = {"keyboard_keyboard", "microtonal_keyboard", "mondrian",
                                                 "sounding_board"};
const char* instrument_short_names[NUM_INSTRUMENTS] = {"kkb", "mkb", "mon", "sbd"};
int current_instrument = 0;
std::string current_instrument_name;

instrument::~instrument() = default;
void instrument::update_attack() {}
void instrument::update_decay() {}
void instrument::setup(int reload) {}
void instrument::setup_screen() {}
void instrument::resized(int width, int height, int current) {}
// Instruments add into shared buffers, so leaving left and right untouched contributes silence;
// clearing them would erase what others had already mixed in.
int instrument::render(float*, float*, int, const render_scratch&) { return 0; }
void instrument::buffer_step(int, int) {}
void instrument::save_state() {}
void instrument::fade_out() {}
int instrument::live_count() const { return 0; }
int instrument::stop_modes() { return 0; }
// Goes through the virtual live_count, so an instrument that overrides the count alone also
// changes this answer and its quit_status text. One whose fades outlast its counted sounds must
// override this too.
int instrument::sounding() const { return live_count() > 0; }
void instrument::notation_changed() {}
void instrument::num_octaves_changed() {}
void instrument::tuning_changed() {}
void instrument::buffer_size_changed(int) {}
void instrument::sample_rate_changed() {}
void instrument::midi_note_on(int, int) {}
void instrument::midi_note_off(int) {}
void instrument::midi_pitch_bend(float) {}
void instrument::bottom_row(std::vector<widget*>&) {}
void instrument::own_widgets(std::vector<widget*>&) {}
void instrument::lay_out_widgets(int, int) {}
void instrument::update_widgets() {}
void instrument::show_values() {}
void instrument::menu_tabs(std::vector<int>&) const {}
void instrument::menu_tabs_over_editors(std::vector<int>&) const {}
int instrument::menu_tab() const { return tab_instrument; }
void instrument::editor_buttons(std::vector<int>&) const {}
void instrument::attach_menu(menu_face&) {}
void instrument::menu_opened() {}
void instrument::menu_closed() {}
void instrument::menu_idle(int) {}
int instrument::plays_by_pointer() const { return 0; }

void instrument::quit_status(std::string& line) const {
  // Appends, so several instruments can share one line: a live_name of "drones" with 3 sounding
  // adds " | drones: 3".
  if (!live_name.empty()) line += " | " + live_name + ": " + std::to_string(live_count());
}

instrument* get_current_instrument() {
  // An index outside the table, such as -1 or 4, is written back as 0 before use, so the array
  // access stays in bounds.
  if (current_instrument < 0 || current_instrument >= NUM_INSTRUMENTS) current_instrument = 0;
  return instruments[current_instrument];
}

instrument* find_instrument(const std::string& name) {
  // A matching name returns its slot even when that slot is null; the current instrument is the
  // answer only for a name that matches nothing.
  for (int i = 0; i < NUM_INSTRUMENTS; ++i)
    if (name == instrument_names[i] || name == instrument_short_names[i]) return instruments[i];
  return get_current_instrument();
}

void next_instrument() {
  // the oscilloscope stores the view of the instrument left as its screen leaves (ui::leave)
  current_instrument = (current_instrument + 1) % NUM_INSTRUMENTS;
  // Read after the index has moved, so the name belongs to the new entry; from index 3 the step
  // gives (3 + 1) % 4 = 0.
  current_instrument_name = instrument_names[current_instrument];
}

void update_instrument_index() {
  // Only long names count here, unlike in find_instrument: "mkb" matches nothing and leaves the
  // index as it was.
  for (int i = 0; i < NUM_INSTRUMENTS; ++i)
    if (current_instrument_name == instrument_names[i]) {
      current_instrument = i;
      return;
    }
}

int is_instrument(ui* screen) {
  // Without this test a null screen would equal an empty slot and be reported as an instrument.
  if (!screen) return 0;
  for (auto* i : instruments)
    if (i == screen) return 1;
  return 0;
}

void set_instrument_tonic(instrument* ins, float hz) {
  if (!ins) return;
  ins->scale.set_tonic(hz);
  // The tonic is stored for whichever instrument was given, but shown only for the current one, so
  // retuning another does not replace the tonic on display.
  if (ins == get_current_instrument()) ins->scale.show_tonic();
}

float get_instrument_tonic(instrument* ins) { return ins ? ins->scale.tonic : 0; }

int instrument_index(ui* screen) {
  // The screen test inside the condition keeps null from matching an empty slot, so a null screen
  // gives -1.
  for (int i = 0; i < NUM_INSTRUMENTS; ++i)
    if (screen && instruments[i] == screen) return i;
  return -1;
}
