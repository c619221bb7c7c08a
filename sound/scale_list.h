// The program's list of named scales, kept in user/scalelist: read when the global all_scales is
// built and written back when it is destroyed. Nothing else changes the list in a run, so the
// file passes through unchanged apart from its layout (single blanks, one scale per line).
#pragma once
#include <string>
#include <vector>

struct scale_info {
  std::string name;   // one word; names need not be unique
  std::string notes;  // the note names, each followed by one blank
  int count = 0;      // number of note names in notes
};

class scalelist {
 public:
  std::vector<scale_info> scales;  // in file order

  // Reads user/scalelist (see load).
  scalelist();
  // Writes user/scalelist (see save), then logs "--- destroyed scalelist ---".
  ~scalelist();

  // load: replaces the list with the file's scales. A file that cannot be opened or does not
  // start with a count prints "bad scalelist file" on standard output and leaves the list empty;
  // a file that ends early keeps the scales read so far (a scale cut short keeps the names it
  // has) and logs "!!! short scalelist file: ... !!!"; a file that exists but is bad or short is
  // kept aside as ".bad". name is a file of the user folder. Result: false for a bad or short file.
  bool load(const std::string& name);
  // save: "num_scales N", then per scale its name, count and notes. False, silently, on failure.
  bool save(const std::string& path) const;
};

extern scalelist* all_scales;
