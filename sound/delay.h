// The feedback delay on each output channel. Its feedback and its wet volume vary along the
// line: both are curves over the line's length (x 0 at its start, 1 at its end) sampled into one
// value per line position, so an edit of either curve (its listener is in the editors'
// family) re-samples its array and the line plays on. A line may be a minute long: its arrays
// are made and sampled with the world lock let go and swapped in under it. The dry signal always passes at full level; the wet part is scaled by the Delay switch's
// fade, and the line keeps taking the dry signal while that is 0. The curves are read from the
// user folder when the delay is built and written back when it is destroyed.
#pragma once
#include <string>
#include <vector>
#include "sound/multi_curve.h"
#include "sound/solver.h"

class delay {
 public:
  // The longest delay a line is sized for; longer requests are held to it.
  static constexpr float max_ms = 60000;

  int length = 0;                  // samples in the line
  std::vector<float> line;         // the line; its size is what is allocated, at least length
  std::vector<float> feedback;     // feedback factor per line position
  std::vector<float> volume;       // wet volume per line position
  std::vector<float> spare;        // the next values of an edited curve, made off the lock
  int position = 0;                // the next line position to process
  float ms;                        // the delay in milliseconds
  std::string feedback_file, volume_file;  // curve files in the user folder
  multi_curve feedback_curve, volume_curve;
  int feedback_loaded, volume_loaded;      // the files were read: only then are they rewritten
  solver feedback_solver, volume_solver;

  // delay: loads both curves (logging as curve files do); nothing is sized until setup.
  delay(float ms, const std::string& feedback_file, const std::string& volume_file);
  // ~delay: saves the feedback curve, then the volume curve, unless its file failed to load.
  ~delay();
  delay(const delay&) = delete;
  delay& operator=(const delay&) = delete;

  // setup: attaches the solvers, sizes the line for ms at the current sample rate and samples
  // both curves over it. Once the stream is open.
  void setup();
  /*
   * set_delay: a new length in milliseconds, held to 0 .. max_ms; the line grows (cleared) when
   * it is too short and both curves are sampled over the new length into new arrays. A value
   * that is not finite changes nothing and returns false. Called off the render, on the main
   * thread: it makes the arrays with the world lock let go (outside_world_lock) and swaps them in
   * under it.
   */
  bool set_delay(float ms);
  float get_delay() const { return ms; }

  /*
   * process: runs the delay over n samples in place, the wet part scaled by mix. No allocation,
   * no branch per sample but the wrap. A line that came to hold a value that is not finite (a
   * runaway feedback curve, a broken input) is cleared, so it cannot stay stuck.
   */
  void process(float* buffer, int n, float mix);

  // sample: the curve's values over a line of n samples into the first n of the array.
  void sample(solver& s, std::vector<float>& values, int n);
  // curve_edited: after an edit of the feedback curve (0) or the volume curve (1), its solver
  // reads it again and its array is sampled again, off the world lock; the line plays on.
  void curve_edited(int which);
};

extern delay* left_delay;   // "feedback-l.crv", "volume-l.crv"
extern delay* right_delay;  // "feedback-r.crv", "volume-r.crv"
