// The periodic functions the figure generators read their sine, cosine and radius through: the
// standard ones, or one period of a curve the user draws (x 0 to 1 for angles 0 to TWO_PI). A
// drawn function is its curve and a solver over it; the curve is loaded when the function is made
// and written back when it goes. Angles outside one period are the callers' to reduce: a drawn
// function holds its ends.
#pragma once
#include <string>
#include "sound/multi_curve.h"
#include "sound/solver.h"

class funktion {
 public:
  virtual float value(float angle) = 0;  // angle in radians

 protected:
  ~funktion() = default;  // owned by value, never deleted through this
};

class sine : public funktion {
 public:
  float value(float angle) override;
};

class cosine : public funktion {
 public:
  float value(float angle) override;
};

class constant_radius : public funktion {
 public:
  float value(float angle) override { return 1.0f; }
};

class custom_periodic final : public funktion {
 public:
  std::string file_name;  // in the user folder
  multi_curve curve;      // loaded at construction; no vertices when the file did not read
  ::solver solver;        // over curve; re-read with solver.update() after an edit

  // custom_periodic: loads the curve (its log line, "!!! failed to load curve from: " when it
  // did not read) and attaches the solver.
  explicit custom_periodic(const std::string& file_name);
  // ~custom_periodic: saves the curve back (its log line).
  ~custom_periodic();
  custom_periodic(const custom_periodic&) = delete;
  custom_periodic& operator=(const custom_periodic&) = delete;

  // value: the curve at x = angle / TWO_PI, its first y before it and its last y after it; 0
  // for a curve with nothing to read.
  float value(float angle) override;
};
