// The standard periodic functions and the drawn one.
#include "plugins/funktion.h"
#include <cmath>
#include "base/angles.h"

// Answers angle lookups from the maths library or from a drawn curve, loaded at construction and
// saved at destruction.
float sine::value(float angle) { return std::sin(angle); }

float cosine::value(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }

custom_periodic::custom_periodic(const std::string& name) : file_name(name) {
  curve.load(file_name);
  solver.attach(curve);
}

custom_periodic::~custom_periodic() { curve.save(file_name); }

// Half a turn, pi, reads the curve at x 0.5.
float custom_periodic::value(float angle) { return solver.value(angle / TWO_PI); }
