// The entry steps: window library, scripts, first screen, video mode, audio, main loop.
#include "frame/entry.h"
#include <SDL/SDL.h>
#include "frame/globals.h"
#include "frame/log.h"

int run_entry() {
  log_file << "*** Starting Tirrel " << version_text << " ***" << std::endl;
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    log_file << "!!! couldnt initialise SDL video !!!" << std::endl;
    exit_program(1);
  }
  log_file << "+++ initialised SDL video +++" << std::endl;
  return 0;
}
