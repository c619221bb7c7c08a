// The microtonal keyboard's board: a row of ranges laid side by side from board_left, one per
// pair of neighbouring notes of the scale and NUM_OCTAVES octaves of them. A point inside a range
// sounds at a frequency taken linearly (in Hz) between the range's two notes by its x, and at a
// volume given by its height above board_bottom. This file holds the board's geometry globals,
// the range record and the search along a row of ranges; the keyboard (keyboard/tir.h) owns the
// ranges themselves.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "stage/board_settings.h"
#include "widgets/widget.h"

// Board geometry in board pixels, y up; the settings the frame's files keep are
// stage/board_settings.h's.
extern int board_bottom;        // y of the board's bottom edge
extern int board_height;        // never below 1
extern int board_top;           // board_bottom + board_height
extern int board_left;          // left edge of the first range
extern float inv_board_height;  // 1 / board_height

// set_board_height: board_height = h (at least 1), inv_board_height and board_top follow.
void set_board_height(int h);

// The y of the note names and Hz texts below and above the board, shared by all ranges.
struct range_label_rows {
  int name_below = 0, name_above = 0;
  int hz_below = 0, hz_above = 0;
};
extern range_label_rows label_rows;
// calc_label_positions: the rows from the board's edges and the screen font's line height.
void calc_label_positions();

// One edge note of a range.
struct range_note {
  std::string name;             // the label drawn at the edge
  std::string hz_text;          // hz in the stream's default notation
  float hz = 0;                 // frequency
  float step = 0;               // hz / SAMPLE_RATE
  float octave_position = 0;    // octave index + interval ratio - 1

  // set_freq: hz, its text and its step.
  void set_freq(float f);
};

struct range {
  box<int> extents;              // bottom and top are always board_bottom and board_top
  range_note notes[2];           // the left edge's note and the right edge's
  std::string intervals[2];      // interval names of the two notes
  int tonic_flag = -1;           // 0 when the left interval is "1", else -1
  float position_delta = 0;      // right octave position - left
  float step_delta = 0;          // right step - left
  std::string label;             // "octave/octaves", drawn in the middle

  // calc_notes: both notes from the octave's tonic and the scale's interval map. A name missing
  // from the map is added with ratio 0; every ratio is clamped to [1, 2].
  void calc_notes(int octave, float tonic_hz, std::map<std::string, float>& ratios);
  // recalc_steps: the steps from the Hz after a change of sample rate.
  void recalc_steps();
  // set_span: left edge x, width w (at least 1), bottom and top from the board.
  void set_span(int x, int w);
  // draw: the left edge and its labels; mode 2 also the right edge. show_hz adds the Hz texts.
  void draw(int mode, int show_hz) const;
};

/*
 * find_range: the range of the row holding x, stepping from start. A point on a shared edge
 * belongs to the range on its left; beyond the last range the last, before the first 0. 0 without
 * ranges. The keyboard's voice and every drone search this way, each from where it last was.
 */
int find_range(const std::vector<range>& ranges, int x, int start);
