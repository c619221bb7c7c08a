// The on-screen console: coloured text lines drawn over the top left of every screen, where every
// part of the program prints its user-facing messages. It keeps the newest 1024 lines, folds to
// the newest line, pages and scrolls, and in command mode (Tab) takes the keyboard alone and
// evaluates the typed line as Tcl (its characters as the window system typed them), printing the answer, with a history of typed lines.
#pragma once
#include <cstdio>
#include <deque>
#include <string>
#include <vector>
#include "base/tokenizer.h"
#include "widgets/button.h"
#include "widgets/widget.h"

struct rgb {
  float r = 0, g = 0, b = 0;
  rgb() = default;
  rgb(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
};
extern rgb console_yellow;  // toggles and notices
extern rgb console_green;   // what was done
extern rgb console_red;     // refusals and ends
extern rgb console_cyan;    // the quitting status line

// The text-output interface: text and characters, a newline committing the line.
template <class T>
class pusher {
 public:
  virtual ~pusher() = default;
  virtual T& operator<<(const std::string& text) = 0;
  virtual T& operator<<(char c) = 0;
};

struct console_line {
  std::string text;       // without the line end
  rgb colour{1, 1, 1};    // drawn in this colour
};

class console : public widget, public pusher<console>, public click_listener {
 public:
  enum { max_lines = 1024 };
  std::deque<console_line> lines;  // oldest first; at most max_lines
  int lines_per_page = 1;          // lines shown when unfolded; never below 1
  int line_count = 0;              // lines.size()
  int first_visible = 0;           // index of the top line drawn; 0 when empty
  console_line line;               // the line being built
  rgb colour;                      // the colour of the next committed line; black at first
  std::string prompt = ">>";       // its width indents every line; not drawn itself
  arrow_button fold_arrow{10};     // down while folded, up while open
  int cursor_width = 0;            // the font's widest glyph
  int line_height = 1;             // font line height + line spacing; at least 1
  int text_x = 0, text_y = 0;      // where the top line starts
  int folded = 1;                  // 1: only the newest line shows
  int command_mode = 0;            // 1 while the command line takes the keys
  int cursor = 0;                  // character index into the command line
  int cursor_x = 0;                // pixel width of the command line's first `cursor` characters
  console_line command_line;       // white; also set directly by instruments for their hints
  console_line saved_command_line; // what the command line held before the command mode
  std::vector<std::string> history;
  int history_index = -1;          // the entry Up shows next; -1 before the first typed line
  console_line held;               // the line the folded console shows while hold_until lasts
  double hold_until = -1;          // UI-clock time the hold ends; -1: none
  std::string hint;                // drawn where the command line goes until the user plays or
                                   // types; empty: none
  int hint_travel = 0;             // pointer pixels moved since the hint was shown
  int hint_x = 0, hint_y = 0;      // the pointer at the last tick the hint watched
  std::FILE* copy = nullptr;       // with TIRREL_CONSOLE_COPY set (the end-to-end tests), every
                                   // committed line and mode hint is appended here; else none

  console();
  ~console() override;

  console& operator<<(const std::string& text) override;
  console& operator<<(char c) override;
  console& operator<<(const char* text) { return *this << std::string(text ? text : ""); }
  console& operator<<(const rgb& c);
  console& operator<<(int i);
  console& operator<<(unsigned int u);
  console& operator<<(unsigned long u);
  console& operator<<(float f);
  console& operator<<(double d);

  // run: evaluates the script in the interpreter and prints its answer line by line.
  console& run(const std::string& script);

  // set_window: the console's extents (the whole window), then update_layout.
  void set_window(const box<int>& b);
  void update_layout();
  void scroll_to_end();
  void home();
  void set_folded(int f);
  void clear();
  void toggle_command_mode();
  void clicked(button& b) override;

  int handle_input() override;
  void draw() override;

  // calc_lines_per_page: lines of a page for a window height and line height; at least 1.
  static int calc_lines_per_page(int height, int line_height);

  // hold: commits the line, and the folded console shows it in place of the newest line for the
  // seconds given (a later held line takes its place; the command mode ends it).
  void hold(const console_line& l, double seconds);
  // folded_line: the line the folded console shows now: the held one, else the newest (null
  // when there is none).
  const console_line* folded_line();
  // show_hint: the hint line of a fresh start (which keys to begin with), until a key, a mouse
  // button or a pointer motion of hint_motion pixels shows that the user plays or types.
  static constexpr int hint_motion = 200;
  void show_hint(const std::string& text);
  void watch_hint();
  // set_command_line: an edit mode's hint (or its end) on the command line; while a command is
  // typed it waits in saved_command_line.
  void set_command_line(const console_line& l);
  // line_width: the pixels from the text's indent to the window's right edge.
  int line_width() const { return extents.right - text_x; }
  // show_page_from_end: unfolds to the page whose top line is the count-th from the end.
  void show_page_from_end(int count);

 private:
  void add_line(const console_line& l);
  void copy_line(const char* kind, const console_line& l);
  void set_cursor(int c);
  void clamp_first_visible();
  void command_keys(int first);
  void scroll_keys();
};

extern console* cons;

// push_lines: pushes every non-empty line of the text, each followed by a newline.
void push_lines(const std::string& text, pusher<console>& out);
