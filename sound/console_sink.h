// The sound engine's few user-facing lines (crossfade progress, a fader's end command) go
// through this narrow door, so sound/ needs neither the console widget nor the interpreter.
// The console installs itself when it is built; until then, and in tests that install nothing,
// the lines are dropped and the commands are not run.
#pragma once
#include <string>

class console_sink {
 public:
  enum colour { yellow, green, red, cyan };  // the console's four message colours
  // print: one committed line in the colour.
  virtual void print(const std::string& line, colour c) = 0;
  // run: evaluates the script and prints its result lines.
  virtual void run(const std::string& script) = 0;

 protected:
  ~console_sink() = default;
};

extern console_sink* sound_console;  // null until the console exists

// console_line, console_run: through sound_console when there is one.
void console_line(const std::string& line, console_sink::colour c);
void console_run(const std::string& script);
