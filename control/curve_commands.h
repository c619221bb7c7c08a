// The script commands that work on curves: curve-value sets a point of a curve named in a fixed
// list; curve-name renames the picked curve of the editor on screen; curve-library works with
// that editor's library; set-curve-editor binds an editor screen to a digit key; paste-gater
// copies the clipboard into the gater pattern; scale-curve, write-svg and write-hpgl act on the
// editor on screen. They reach the screen manager through the editors' host; without one there
// is no editor on screen and no screen to bind. Every refusal is an answer (those that act on the
// editor on screen answer "not a curve editor" without one); the refusals that are also printed in
// the console in red (write-hpgl's usage line, an export that could not be written) answer the
// same text.
#pragma once
#include "stage/command.h"

namespace cmd {

// curve-name name: the picked curve of the editor on screen takes the name (blanks made '_').
// Refused without an editor on screen, a picked curve or a name; else no answer.
struct curve_name : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// set-curve-editor name n: digit key n (2 to 8) opens the editor screen called name; then the
// script procedure update-editor runs with both (its answer dropped, an error of it shown in red
// in the console). Answers "bad screen number (valid: 2 to 8)" or "bad editor name" when it
// cannot bind, else nothing.
struct set_curve_editor : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// curve-value name target index x y: the vertex (v), left tangent (lt) or right tangent (rt) of
// that index of the named curve moves to (x, y), "." keeping a coordinate. Answers "curve NAME
// not found", "bad target: must be v lt OR rt", or a refusal of an index that is not a vertex or
// a coordinate that is not a number; else nothing. No listener is told.
struct curve_value : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// curve-library sub [n]: the library of the editor on screen (see the table in the .cpp).
// Answers "not a curve editor", "no curve library" or "bad sub-command. see help curve-library".
struct curve_library : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// paste-gater: the microtonal keyboard's gater pattern becomes the clipboard's curve, keeping its
// own colour, at once (no crossfade). An empty clipboard is refused; else no answer.
struct paste_gater : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// scale-curve sx sy: the picked (or first) curve of the editor on screen, scaled about its
// centre after an undo record. Refuses a factor that is not a number.
struct scale_curve : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// write-svg: the picked (or first) curve of the editor on screen as user/NAME.svg; a name that is
// not a plain file name, or a file that cannot be written, is refused in the console and the answer.
struct write_svg : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

// write-hpgl scale mag: the picked (or first) curve as user/NAME.hpgl; a scale or pen-switch
// length that is not a number above 0 prints "write-hpgl <scale> <pen-switch-mag>" in red and
// answers it; the file is refused as write-svg's.
struct write_hpgl : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd
