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
  // print_held: print, and the folded console keeps showing this line for the seconds given
  // even as other lines follow (an answer to a key, such as a preset's name, that the lines of
  // what it set going would push out of sight at once).
  virtual void print_held(const std::string& line, colour c, double seconds) { print(line, c); }
  // line_width: the pixels a line has before it runs past the window's edge; 0 when unknown.
  virtual int line_width() { return 0; }
  // page_lines: the lines an unfolded page shows; 0 when unknown.
  virtual int page_lines() { return 0; }
  // show_page_from_end: unfolds the console to a page whose first line is the count-th from
  // the end (the first of the count lines just printed).
  virtual void show_page_from_end(int count) { unfold(); }
  // set_command_line: the one-line text drawn below the console's lines (an edit mode's hint)
  // becomes the text in the colour; current makes it white, the command line's own colour. While
  // the user types a command, the text waits until the typing ends.
  virtual void set_command_line(const std::string& text, colour c) {}

 protected:
  ~console_sink() = default;
};

extern console_sink* sound_console;  // null until the console exists

// console_print, console_run, console_unfold, console_fold, console_scroll_to_end,
// console_print_lines, console_set_text_colour, console_print_held, console_line_width,
// console_page_lines, console_show_page_from_end, console_set_command_line: through
// sound_console when there is one.
void console_print(const std::string& line, console_sink::colour c);
void console_print_held(const std::string& line, console_sink::colour c, double seconds);
int console_line_width();
int console_page_lines();
void console_show_page_from_end(int count);
void console_set_command_line(const std::string& text, console_sink::colour c);
// console_number: a number as the console prints floats ("%f": 0.5 is "0.500000").
std::string console_number(double v);
void console_print_lines(const std::string& text);
void console_set_text_colour(float r, float g, float b);
void console_run(const std::string& script);
void console_unfold();
void console_fold();
void console_scroll_to_end();
