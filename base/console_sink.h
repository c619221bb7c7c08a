// The console's narrow output interface. Everything below the frame that shows the user a line
// (crossfade reports, a fader's end command, help texts, refusals of commands) goes through this
// door, so no layer below the frame needs the console widget or the interpreter. The console
// installs itself when it is built; until then, and in tests that install nothing, the lines are
// dropped and the scripts are not run. (The pointer keeps the name of its first users, the sound
// engine's.)
#pragma once
#include <string>

class console_sink {
 public:
  // the console's four message colours; current keeps the colour the console's last line had
  enum colour { yellow, green, red, cyan, current };
  // print: one committed line in the colour.
  virtual void print(const std::string& line, colour c) = 0;
  // run: evaluates the script and prints its result lines.
  virtual void run(const std::string& script) = 0;
  // unfold: opens the console to a full page of its newest lines.
  virtual void unfold() {}
  // fold: shows the newest line alone.
  virtual void fold() {}
  // scroll_to_end: shows the newest lines again.
  virtual void scroll_to_end() {}
  // print_lines: every non-empty line of the text, in the console's current colour.
  virtual void print_lines(const std::string& text) {}
  // set_text_colour: the colour the next lines printed take.
  virtual void set_text_colour(float r, float g, float b) {}

 protected:
  ~console_sink() = default;
};

extern console_sink* sound_console;  // null until the console exists

// console_print, console_run, console_unfold, console_fold, console_scroll_to_end,
// console_print_lines, console_set_text_colour: through sound_console when there is one.
void console_print(const std::string& line, console_sink::colour c);
void console_print_lines(const std::string& text);
void console_set_text_colour(float r, float g, float b);
void console_run(const std::string& script);
void console_unfold();
void console_fold();
void console_scroll_to_end();
