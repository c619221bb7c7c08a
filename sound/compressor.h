// The compressor on each output channel: a transfer curve from input level to output level that
// every sample is mapped through, a value left of the curve reading its first point and one
// right of it its last. The curve is read from the user folder when the compressor is built and
// written back when it is destroyed.
#pragma once
#include <string>
#include "sound/multi_curve.h"
#include "sound/solver.h"

class compressor {
 public:
  std::string file;       // the curve file in the user folder
  multi_curve curve;
  int loaded;             // the file was read: only then is it rewritten
  solver sol;             // unattached until setup
  int usable = 0;         // the solver holds a curve with a pair to read; else samples pass as they are

  explicit compressor(const std::string& file);
  ~compressor();
  compressor(const compressor&) = delete;
  compressor& operator=(const compressor&) = delete;

  // setup: attaches the solver to the curve.
  void setup();
  // attach: the solver reads the curve again (after an edit, through its listener).
  void attach();
  // apply: maps n samples in place through the curve; a curve without points (its file
  // missing) leaves them as they are rather than silencing the output.
  void apply(float* samples, int n);
};

extern compressor* left_compressor;   // "coml.crv"
extern compressor* right_compressor;  // "comr.crv"
