// An instrument's tuning: the scale it plays (a name and note names, each an interval name), the
// tonic with the octave below and above, the western note nearest the tonic, and the map from
// interval names to ratios through which note names become frequencies. It reads and writes the
// scale file (user/ + name) and the custom tuning (user/ + name + ".intervals"), and tells its
// owner of every change through scale_listener. Each instrument holds one by value; no global
// scale exists, only the name of the scale last chosen by a script or the scale-notes widget.
#pragma once
#include <map>
#include <string>
#include <vector>

// scale_listener: the owner's side of a scale state. Never deleted through this interface.
class scale_listener {
 public:
  virtual void scale_loaded() = 0;   // a scale file was read into the scale state
  virtual void scale_changed() = 0;  // the set of notes changed (set_notes)
  virtual void tonic_changed() = 0;  // the tonic moved (set_tonic)

 protected:
  ~scale_listener() = default;
};

class scale_state {
 public:
  std::string name;                      // the scale's name; also the name of its files in user/
  float lower_tonic = 0;                 // tonic / 2
  float tonic = 0;                       // the key in Hz; changes only through set_tonic
  float upper_tonic = 0;                 // tonic * 2
  std::map<std::string, float> intervals;  // interval name -> ratio above the tonic
  std::vector<std::string> notes;        // the scale's note names in order; interval names
  int num_notes = 0;                     // notes.size()
  std::string nearest_name;              // western note nearest to the last tonic asked for
  float nearest_hz = 0;                  // that note's Hz in the octave of the tonic asked for
  float nearest_distance = 0;            // tonic asked for minus nearest_hz (signed)
  int nearest_index = 0;                 // 0 to 12 in the western table; key_index() is 0 to 11
  int num_ranges = 0;                    // num_notes - 1, never below 0
  int last_range = -1;                   // num_ranges - 1; -1 when the scale has no range
  scale_listener* listener = nullptr;    // told of changes; none for the binaural drones

  // Starts on middle C with the globals' interval map and no notes, telling no listener.
  scale_state();

  // key_index: the nearest western note as a position 0 to 11 in an octave ("C" = 0).
  int key_index() const { return nearest_index % 12; }

  // set_tonic: the tonic becomes hz, or the nearest western note's Hz when hz lies within 0.1 Hz
  // of it; the octave below and above follow; tells the listener tonic_changed.
  // Result: 1; 0 (nothing changed, nobody told) when hz is not a finite positive frequency.
  int set_tonic(float hz);

  // show_tonic: puts the nearest note and the tonic on the settings screen (see shown_tonic
  // below). Does not tell the listener.
  void show_tonic() const;

  // set_notes: the notes become the intervals of the globals' intervals file, in file order,
  // whose flag in on is not 0 (on[i] belongs to interval_names[i]); the name becomes their
  // names joined without separator, with ".scale" after them (a scale file's kind; no notes
  // give the empty name), and current_scale_name that name. Tells scale_changed.
  void set_notes(const std::vector<int>& on);

  // load_scale: reads user/ + scale_name (a count, then the note names), then its custom tuning
  // (or, without one, the globals' interval map). Tells scale_loaded.
  // Result: false, with nothing changed (the name included), when the file cannot be opened,
  // does not start with a count, or the name is not a plain file name. A file holding fewer
  // names than its count loads the names it holds and logs that it is short.
  bool load_scale(const std::string& scale_name);

  // save_scale: writes the scale file. Logs "+++ saved scale into PATH +++"; false, silently,
  // when it cannot be written.
  bool save_scale() const;

  // load_custom_tuning: reads user/ + name + ".intervals" into intervals, each pair setting
  // intervals[name] = ratio; names the file does not hold keep their ratios. When the file cannot
  // be opened or does not start with a count, logs "!!! couldnt load custom tuning from: PATH;
  // will use defaults. +++" and returns false.
  bool load_custom_tuning();

  // save_custom_tuning: writes user/ + name + ".intervals", every entry of intervals in the map's
  // order. Logs "!!! could not save custom tuning in PATH !!!" and returns false on failure.
  bool save_custom_tuning() const;

 private:
  void count_ranges();
};

// The name of the scale last loaded by the load-scale command or set from the scale-notes widget.
extern std::string current_scale_name;

// What show_tonic last put on the settings screen, kept whether or not that screen exists.
struct shown_tonic_values {
  std::string nearest_note_text;  // " nearest note = NAME @ HZ Hz", HZ with three decimals
  std::string key_text;           // the Key (Hz) field's text, "%.3f" of the tonic
  float key_value = 0;            // the Key (Hz) field's stored value, the tonic
};
extern shown_tonic_values shown_tonic;

// The settings screen sets this to write its nearest-note label and Key (Hz) field from
// shown_tonic and to refresh its scale-notes widget; while it is null, show_tonic only
// fills shown_tonic.
extern void (*show_tonic_hook)(const scale_state& shown);

// valid_scale_name: a scale is a file of the scale kind: NAME.scale (NAME not empty), a plain
// file name inside user/ with room for the names of the files kept beside it (base/safe_file.h:
// saved_file_name). Script input names scales, and a scale's name is a path for reading and for
// saving at quit: a name of any other kind of file is never a scale, so no scale is ever saved
// over a curve, a state file, a table or anything a later version adds to user/.
bool valid_scale_name(const std::string& scale_name);
