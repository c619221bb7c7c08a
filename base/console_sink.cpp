// The door to the console.
#include "base/console_sink.h"
#include <cstdio>

// Passes console calls on to the sink that sound_console points at, testing the pointer on every
// call, so the sink may be installed or taken away between calls. Calls made without a sink are
// not queued for a later one.
console_sink* sound_console = nullptr;

void console_print(const std::string& line, console_sink::colour c) {
  if (sound_console) sound_console->print(line, c);
}

void console_run(const std::string& script) {
  if (sound_console) sound_console->run(script);
}

void console_unfold() {
  if (sound_console) sound_console->unfold();
}

void console_fold() {
  if (sound_console) sound_console->fold();
}

void console_scroll_to_end() {
  if (sound_console) sound_console->scroll_to_end();
}

void console_print_lines(const std::string& text) {
  if (sound_console) sound_console->print_lines(text);
}

void console_set_text_colour(float r, float g, float b) {
  if (sound_console) sound_console->set_text_colour(r, g, b);
}

void console_print_held(const std::string& line, console_sink::colour c, double seconds) {
  if (sound_console) sound_console->print_held(line, c, seconds);
}

// Callers must take 0 as unknown, not as a width to divide by or wrap to; a sink that does not
// override line_width gives the same answer.
int console_line_width() { return sound_console ? sound_console->line_width() : 0; }

int console_page_lines() { return sound_console ? sound_console->page_lines() : 0; }

void console_show_page_from_end(int count) {
  if (sound_console) sound_console->show_page_from_end(count);
}

void console_set_command_line(const std::string& text, console_sink::colour c) {
  if (sound_console) sound_console->set_command_line(text, c);
}

std::string console_number(double v) {
  // snprintf ends the text within the buffer, so a value with more than 56 digits before the point
  // is cut short.
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}
