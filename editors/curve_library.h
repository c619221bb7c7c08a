// A curve library: a named list of preset curves kept in one text file of the user folder, which
// a curve editor steps through (9 and 0) and adds to. The file is the count line "num_curves N"
// followed by the curves in their .crv form, each followed by a "sustain X" line when the library
// holds attack envelopes, whose sustain point belongs with the shape. A library is read whole or
// not at all when it is built and written back through a temporary file when it is destroyed.
// The sustain values are exchanged with the keyboard-keyboard's sustain point alone.
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>
#include "sound/multi_curve.h"

// Bounds of what a library file may hold: a file past them is damaged, not a library to build.
constexpr int max_library_curves = 4096;
constexpr int max_library_points = 1 << 21;  // sampled points of all its curves together

class curve_library {
 public:
  std::string filename;              // the file's name in the user folder
  std::vector<multi_curve> curves;   // owned by value
  std::vector<float> sustains;       // one per curve when has_sustain, else empty
  int cur = 0;                       // the current curve; 0 after loading
  int has_sustain = 0;               // fixed at construction

  /*
   * curve_library: stores both and loads the file.
   * Side effects: the log lines of load.
   */
  curve_library(const std::string& filename, int has_sustain);
  // ~curve_library: saves the file.
  ~curve_library();
  curve_library(const curve_library&) = delete;
  curve_library& operator=(const curve_library&) = delete;

  /*
   * load: reads user/ + file name. A missing file leaves the library empty and logs nothing; a
   * truncated or garbage one is kept aside as ".bad" (the factory's library of that name read in
   * its place when there is one) and leaves the library as it was. cur is 0 afterwards.
   * Side effects: logs "+++ loaded N curves from: NAME +++" when read.
   */
  bool load(const std::string& file_name);
  // read: the file's text into the library, all or nothing; false leaves it unchanged.
  bool read(std::istream& in);
  void write(std::ostream& out);
  /*
   * save: writes user/ + filename through a temporary file.
   * Side effects: logs "+++ saved curve library: NAME +++", or "!!! cannot save curve library:
   * NAME !!!" with the old file untouched.
   */
  bool save();

  int num_curves() const { return static_cast<int>(curves.size()); }

  // Stepping: the previous or next curve becomes current (wrapping), its sustain value goes to
  // the keyboard-keyboard's sustain point, and "loaded NAME [K/N]" is printed. Null (and nothing
  // printed) on an empty library. Every line of the library is held in the folded console for
  // a few seconds, and each change ends with the preset then current: " (current: NAME [K/N])".
  const multi_curve* prev();
  const multi_curve* next();
  // replace, add, insert: each keeps the library within max_library_points, which a file of it
  // reads back with, or refuses the curve with a console line.
  // replace: the current curve becomes a copy (with the sustain point's value); "replaced curve I".
  void replace(const multi_curve& c);
  // add: a copy at the end, which becomes the current one; "added curve I".
  void add(const multi_curve& c);
  // insert: a copy before the current curve, which it becomes; "inserted curve I".
  void insert(const multi_curve& c);
  // erase: the current curve goes; cur stays inside the list; "erased curve I".
  void erase();
  // position: "NAME [K/N]" of the current preset, K counted from 1; "none" when empty.
  std::string position() const;
  // move: the current curve swaps with the one delta places on (clamped to the list), its sustain
  // value with it; "move from: I to: J".
  void move(int delta);

 private:
  const multi_curve* step_to(int i);
  float current_sustain() const;
  std::string current() const;
  bool room_for(const multi_curve& c, int instead) const;
};

// The libraries shared by editors, built at start-up.
extern curve_library* waveforms_library;     // "waveforms.lib": the waveform editors
extern curve_library* sin_library;           // "sin.lib", "cos.lib": the plug-ins' sin and cos editors
extern curve_library* cos_library;
extern curve_library* attack_library;        // "attack.lib", with sustain
extern curve_library* decay_library;         // "decay.lib"
extern curve_library* octave_shift_library;  // "octave-shift-patterns.lib"
