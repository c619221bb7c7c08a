// The script commands that shape the on-screen text: set-font-size and get-font-size (the screen
// font's cell size and spacings), set-kern and get-kern (its kerning pairs, in cell units, "."
// standing for every character of the font), set-text-color (the colour of the console's next
// lines) and echo (print text into the console). get-kern and echo print; only get-font-size
// answers.
#pragma once
#include "stage/command.h"

namespace cmd {

struct set_font_size : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_font_size : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct set_kern : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_kern : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct set_text_color : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct echo : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd
