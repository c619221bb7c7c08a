// Tirrel's entry point: builds the globals, runs the program, destroys the globals.
#include "frame/entry.h"
#include "frame/globals.h"

int main(int, char**) {
  construct_globals();
  int status = run_entry();
  destroy_globals();
  return status;
}
