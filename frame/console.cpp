// The console: output operators, the line store with its cap, folding and paging, the command
// mode with its history, and drawing in the screen font.
#include "frame/console.h"
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <tcl.h>
#include <cstdio>
#include <cstdlib>
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/input.h"
#include "base/log.h"
#include "base/rates.h"
#include "control/set_var.h"
#include "frame/tcl_interp.h"
#include "widgets/font.h"

console* cons = nullptr;
rgb console_yellow(1, 1, 0.55f);
rgb console_green(0.55f, 1, 0.55f);
rgb console_red(1, 0.55f, 0.55f);
rgb console_cyan(0.55f, 1, 1);

static const rgb white(1, 1, 1);

// The lower layers' door to the console: crossfade reports, faders' end commands, help texts.
namespace {
// sink_colour: the console's colour for a sink colour; null for one it does not name
const rgb* sink_colour(console_sink::colour c) {
  static const rgb* colours[] = {&console_yellow, &console_green, &console_red, &console_cyan};
  return c >= console_sink::yellow && c <= console_sink::cyan ? colours[c] : nullptr;
}

struct console_door : console_sink {
  console* owner = nullptr;
  void print(const std::string& text, colour c) override {
    if (const rgb* named = sink_colour(c)) *owner << *named;
    *owner << text << '\n';
  }
  void run(const std::string& script) override { owner->run(script); }
  void unfold() override { owner->set_folded(0); }
  void fold() override { owner->set_folded(1); }
  void scroll_to_end() override { owner->scroll_to_end(); }
  void print_lines(const std::string& text) override { push_lines(text, *owner); }
  void set_text_colour(float r, float g, float b) override { owner->colour = rgb(r, g, b); }
  void print_held(const std::string& text, colour c, double seconds) override {
    console_line l;
    l.text = text;
    const rgb* named = sink_colour(c);
    l.colour = named ? *named : owner->colour;
    owner->hold(l, seconds);
  }
  int line_width() override { return owner->line_width(); }
  int page_lines() override { return owner->lines_per_page; }
  void show_page_from_end(int count) override { owner->show_page_from_end(count); }
  void set_command_line(const std::string& text, colour c) override {
    console_line l;
    l.text = text;
    const rgb* named = sink_colour(c);
    l.colour = named ? *named : white;
    owner->set_command_line(l);
  }
} door;
}  // namespace

console::console() {
  fold_arrow.listener = this;
  history.reserve(1024);
  clear();
  door.owner = this;
  sound_console = &door;
  if (const char* path = std::getenv("TIRREL_CONSOLE_COPY")) copy = std::fopen(path, "a");
}

console::~console() {
  if (sound_console == &door) sound_console = nullptr;
  if (copy) std::fclose(copy);
  log_file << "--- destroyed console ---" << std::endl;
}

console& console::operator<<(const std::string& text) {
  line.text += text;
  return *this;
}

console& console::operator<<(char c) {
  if (c == '\n') {
    line.colour = colour;
    add_line(line);
    line.text.clear();
    line.colour = white;
  } else {
    line.text += c;
  }
  return *this;
}

console& console::operator<<(const rgb& c) {
  colour = c;
  return *this;
}

// Formats one number into a buffer and appends it as text.
template <class T>
static console& put_number(console& c, const char* format, T value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return c << std::string(buf);
}

console& console::operator<<(int i) { return put_number(*this, "%d", i); }
console& console::operator<<(unsigned int u) { return put_number(*this, "%x", u); }
console& console::operator<<(unsigned long u) { return put_number(*this, "%lu", u); }
console& console::operator<<(float f) { return put_number(*this, "%f", (double)f); }
console& console::operator<<(double d) { return put_number(*this, "%f", d); }

void push_lines(const std::string& text, pusher<console>& out) {
  // one tokenizer for the program's life: no allocation of a new one per answer
  static tokenizer splitter;
  splitter.set(text, "\n");
  for (;;) {
    std::string l;
    splitter >> l;
    if (l.empty()) break;
    out << l << '\n';
  }
}

/*
 * run: evaluates the script and prints its answer; an error's message prints in red, so a
 * procedure the program calls that fails is seen, and the colour is the current one again after.
 * Side effects: the interpreter's result; console lines.
 */
console& console::run(const std::string& script) {
  if (!interp) return *this;
  interp->eval(script);
  const rgb kept = colour;
  if (interp->result_code == TCL_ERROR) colour = console_red;
  push_lines(interp->result, *this);
  colour = kept;
  return *this;
}

/*
 * add_line: commits a line; beyond max_lines the oldest goes. Then shows the newest lines.
 */
void console::add_line(const console_line& l) {
  want_redraw();
  if (copy) copy_line("line", l);
  lines.push_back(l);
  if ((int)lines.size() > max_lines) lines.pop_front();
  line_count = (int)lines.size();
  scroll_to_end();
}

/*
 * hold: the line is committed as any other, and remembered for the folded view until the UI clock
 * passes now + seconds. Side effects: held, hold_until.
 */
void console::hold(const console_line& l, double seconds) {
  add_line(l);
  held = l;
  hold_until = (ui_clk ? ui_clk->now() : 0) + seconds;
}

const console_line* console::folded_line() {
  if (hold_until >= 0 && ui_clk && ui_clk->now() < hold_until) return &held;
  hold_until = -1;
  return line_count ? &lines[line_count - 1] : nullptr;
}

void console::show_hint(const std::string& text) {
  hint = text;
  hint_travel = 0;
  hint_x = mouse_x;
  hint_y = mouse_y;
  want_redraw();
}

/*
 * watch_hint: once per input tick: a key, a button or enough pointer motion ends the hint.
 * Side effects: hint, hint_travel.
 */
void console::watch_hint() {
  if (hint.empty()) return;
  if (pointer_inside) hint_travel += std::abs(mouse_x - hint_x) + std::abs(mouse_y - hint_y);
  hint_x = mouse_x;
  hint_y = mouse_y;
  if (num_key_events > 0 || left_button || right_button || hint_travel >= hint_motion) {
    hint.clear();
    want_redraw();
  }
}

void console::show_page_from_end(int count) {
  set_folded(0);
  first_visible = line_count - count;
  clamp_first_visible();
}

int console::calc_lines_per_page(int height, int lh) {
  if (lh < 1) lh = 1;
  int n = height / lh - 7;
  // a very low window would give a page of no or negative lines; show the newest one at least
  return n < 1 ? 1 : n;
}

void console::set_window(const box<int>& b) {
  set_extents(b.left, b.bottom, b.right, b.top);
  update_layout();
}

/*
 * update_layout: metrics from the screen font, the page size, the text origin and the arrow.
 */
void console::update_layout() {
  cursor_width = screen_font ? screen_font->max_char_width : 0;
  line_height = screen_font ? screen_font->line_height + screen_font->line_spacing : 1;
  if (line_height < 1) line_height = 1;
  lines_per_page = calc_lines_per_page(extents.height, line_height);
  text_x = extents.left + get_text_width(prompt);
  text_y = extents.top - line_height;
  fold_arrow.set_direction(folded ? 4 : 3);
  scroll_to_end();
}

void console::clamp_first_visible() {
  if (first_visible > line_count - 1) first_visible = line_count - 1;
  // an empty console has no line -1 to show
  if (first_visible < 0) first_visible = 0;
}

void console::scroll_to_end() {
  first_visible = line_count - 1;
  if (!folded) first_visible = line_count - lines_per_page;
  if (first_visible < 0) first_visible = 0;
}

void console::home() { first_visible = 0; }

void console::set_folded(int f) {
  folded = f ? 1 : 0;
  fold_arrow.set_direction(folded ? 4 : 3);
  scroll_to_end();
}

/*
 * copy_line: one line of the copy file: the kind ("line" or "command-line"), the colour's name
 * and the text, separated by tabs, flushed at once so a test reads it while the program runs.
 */
void console::copy_line(const char* kind, const console_line& l) {
  struct named {
    const rgb* colour;
    const char* name;
  } names[] = {{&console_yellow, "yellow"}, {&console_green, "green"}, {&console_red, "red"},
               {&console_cyan, "cyan"},     {&white, "white"}};
  const char* name = "other";
  for (const named& n : names)
    if (n.colour->r == l.colour.r && n.colour->g == l.colour.g && n.colour->b == l.colour.b) name = n.name;
  std::fprintf(copy, "%s\t%s\t%s\n", kind, name, l.text.c_str());
  std::fflush(copy);
}

void console::set_command_line(const console_line& l) {
  want_redraw();
  if (copy) copy_line("command-line", l);
  if (command_mode) {
    saved_command_line = l;
    return;
  }
  command_line = l;
  set_cursor((int)command_line.text.size());
}

void console::clicked(button&) { set_folded(!folded); }

void console::clear() {
  lines.clear();
  command_line.text.clear();
  command_line.colour = white;
  cursor = cursor_x = line_count = first_visible = 0;
  folded = 1;
  fold_arrow.set_direction(4);
}

void console::toggle_command_mode() {
  command_mode = !command_mode;
  hold_until = -1;  // what is typed now is answered in sight
  if (command_mode) {
    capture_widget = this;
    saved_command_line = command_line;
    command_line.text.clear();
    command_line.colour = white;
    set_cursor(0);
  } else {
    if (capture_widget == this) capture_widget = nullptr;
    command_line = saved_command_line;
    set_cursor((int)command_line.text.size());
  }
}

// set_cursor: the cursor index, clamped to the text, and its pixel position with it.
void console::set_cursor(int c) {
  int n = (int)command_line.text.size();
  cursor = c < 0 ? 0 : (c > n ? n : c);
  cursor_x = cursor ? get_text_width(command_line.text.substr(0, cursor)) : 0;
}

/*
 * command_keys: the command line's keys, taken from this tick's key presses from index first on,
 * in the order they were typed; each press is one character or one edit, and held keys repeat as
 * the window library repeats them (1/3 s, then every 0.05 s). Esc or Tab ends the command mode
 * and the presses after it in this tick.
 * Side effects: the command line, the history, console lines; Return evaluates the line.
 */
void console::command_keys(int first) {
  for (int i = first; i < num_key_events && command_mode; ++i) {
    const key_event& e = key_events[i];
    switch (e.key) {
      case SDLK_ESCAPE:
        toggle_command_mode();
        return;
      case SDLK_TAB:
        if (e.mods & KMOD_ALT) break;
        toggle_command_mode();
        return;
      case SDLK_BACKSPACE:
        if (cursor > 0) {
          command_line.text.erase(cursor - 1, 1);
          set_cursor(cursor - 1);
        }
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: {
        std::string typed = command_line.text;
        add_line(command_line);
        history.push_back(typed);
        history_index = (int)history.size() - 1;
        run(typed);
        command_line.text.clear();
        command_line.colour = white;
        set_cursor(0);
        break;
      }
      case SDLK_LEFT:
        set_cursor(cursor - 1);
        break;
      case SDLK_RIGHT:
        set_cursor(cursor + 1);
        break;
      case SDLK_UP:
      case SDLK_DOWN: {
        int n = (int)history.size();
        if (history_index < 0 || history_index >= n) break;
        command_line.text = history[history_index];
        if (e.key == SDLK_UP) {
          if (--history_index < 0) history_index = n - 1;
        } else if (++history_index >= n) {
          history_index = 0;
        }
        set_cursor((int)command_line.text.size());
        break;
      }
      default:
        // the screen font has the printable ASCII characters alone
        if (e.unicode >= 32 && e.unicode < 127) {
          command_line.text.insert(command_line.text.begin() + cursor, (char)e.unicode);
          set_cursor(cursor + 1);
        }
        break;
    }
  }
}

// scroll_keys: paging and scrolling outside the command mode; one action per tick.
void console::scroll_keys() {
  if (key_pressed(SDLK_HOME)) {
    first_visible = 0;
  } else if (key_pressed(SDLK_END)) {
    first_visible = line_count - 1;
    clamp_first_visible();
  } else if (key_typed(SDLK_PAGEUP, 0.5, 1.0 / 32)) {
    first_visible -= lines_per_page;
    clamp_first_visible();
  } else if (key_typed(SDLK_PAGEDOWN, 0.5, 1.0 / 32)) {
    first_visible += lines_per_page;
    clamp_first_visible();
  } else if (key_typed(SDLK_BACKSPACE, 1.0 / 3, 0.05)) {
    clear();
  } else if (key_pressed(SDLK_BACKQUOTE)) {
    set_folded(!folded);
  } else if (key_typed(SDLK_UP, 0.5, 1.0 / 64)) {
    first_visible -= 1;
    clamp_first_visible();
  } else if (key_typed(SDLK_DOWN, 0.5, 1.0 / 64)) {
    first_visible += 1;
    clamp_first_visible();
  }
}

/*
 * handle_input: the fold arrow, then the command line or Tab and the scrolling keys.
 * Result: 1 on Tab and while in command mode, else 0. While the command line is open it keeps
 * the input: a click of the fold arrow folds the console and leaves the keyboard where it was.
 */
int console::handle_input() {
  watch_hint();
  fold_arrow.handle_input();
  if (command_mode) {
    // the arrow takes the input while pressed and lets it go on release; without this the
    // keys typed afterwards would reach the screen behind the command line too
    capture_widget = this;
    command_keys(0);
    return 1;
  }
  if (key_pressed(SDLK_TAB) && !alt_down()) {
    toggle_command_mode();
    // what was typed after the Tab within this tick belongs to the command line
    int tab = 0;
    while (tab < num_key_events && key_events[tab].key != SDLK_TAB) ++tab;
    command_keys(tab + 1);
    return 1;
  }
  scroll_keys();
  return 0;
}

void console::draw() {
  // set-var prompt stores the new prompt; its width indents the lines, so lay out again
  if (prompt != console_prompt) {
    prompt = console_prompt;
    update_layout();
  }
  int x = text_x, y = text_y;
  const int right = extents.right;  // a line runs on past the window: only what shows is drawn
  int shown = 0;
  // folded at its newest line: a held line stands in for it while the hold lasts
  const console_line* instead = folded && first_visible == line_count - 1 ? folded_line() : nullptr;
  for (int i = first_visible; i < line_count && shown < lines_per_page; ++i, ++shown) {
    const console_line& l = instead ? *instead : lines[i];
    glColor3f(l.colour.r, l.colour.g, l.colour.b);
    draw_string_upto(l.text, x, y, right);
    y -= line_height;
  }
  if (!command_mode && command_line.text.empty() && !hint.empty()) {
    glColor3f(console_cyan.r, console_cyan.g, console_cyan.b);
    draw_string(hint, x, y);
  }
  glColor3f(command_line.colour.r, command_line.colour.g, command_line.colour.b);
  draw_string_upto(command_line.text, x, y, right);
  if (command_mode) {
    glColor3f(1, 0, 0);
    glBegin(GL_LINES);
    glVertex2i(x + cursor_x, y - 2);
    glVertex2i(x + cursor_x + cursor_width, y - 2);
    glEnd();
  }
  if (fold_arrow.extents.left != 1 || fold_arrow.extents.bottom != y) fold_arrow.set_pos(1, y);
  fold_arrow.draw();
}
