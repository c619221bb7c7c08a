// label: a static text in the vector font. Composite controls (label_field, spinner,
// label_field_slider, options_list) make their label the parent of their parts, so showing or
// hiding the label carries the whole control.
#pragma once
#include <string>
#include "widgets/widget.h"

class label : public widget {
 public:
  std::string text;  // the caption

  label() = default;
  explicit label(const std::string& t) { set_text(t); }

  // set_text: text, name and extents (the text's size at the current left and bottom); the
  // position is not applied again.
  void set_text(const std::string& t);
  void update() override { set_text(text); }
  void draw() override;
};
