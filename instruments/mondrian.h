// Mondrian: balls bounce inside a tree of boxes with slits, and each wall hit sounds a note. Until
// its world is built it is a screen that sounds nothing, with the voice count that opens its
// bottom row.
#pragma once
#include "stage/instrument.h"
#include "widgets/label.h"

class mondrian : public instrument {
 public:
  label voices_label{"Voices: ***/***"};  // the notes sounding and the most there may be

  mondrian();
  ~mondrian() override;

  void bottom_row(std::vector<widget*>& row) override { row.push_back(&voices_label); }
  void own_widgets(std::vector<widget*>& list) override { list.push_back(&voices_label); }
  void lay_out_widgets(int width, int height) override { voices_label.update(); }
};

extern mondrian* mondrian_instrument;
