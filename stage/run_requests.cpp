// The run state and the exit request.
#include "stage/run_requests.h"
#include "base/log.h"

int quit_state = RUNNING;
int exit_status = 0;
int exit_requested = 0;

void request_exit(int status, const char* who) {
  exit_status = status;
  exit_requested = 1;
  log_file << "*** " << who << " asked to exit with status " << status << " ***" << std::endl;
}
