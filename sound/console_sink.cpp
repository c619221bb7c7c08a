// The sound engine's door to the console.
#include "sound/console_sink.h"

console_sink* sound_console = nullptr;

void console_line(const std::string& line, console_sink::colour c) {
  if (sound_console) sound_console->print(line, c);
}

void console_run(const std::string& script) {
  if (sound_console) sound_console->run(script);
}
