/* The kill tests' shim, preloaded into the program: it stands in front of the C library's rename
 * and, at the rename that would finish a chosen save, kills the program on the spot, exactly
 * between the synced temporary file and its rename, where a real kill leaves the most behind.
 *
 *   TIRREL_KILL_AT_SAVE=NAME[:N]  SIGKILL at the Nth (default first) save whose target's file name
 *                                 is NAME ("*" for any)
 *   TIRREL_SAVE_LIST=PATH         appends each save's target file name to PATH, one a line
 *
 * A save is a rename whose source is a save's temporary (base/safe_file.h: NAME.tirrel-save-PID).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int saves_of_target = 0;

static const char* base_name(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

int rename(const char* from, const char* to) {
  static int (*real)(const char*, const char*) = 0;
  if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  if (strstr(base_name(from), ".tirrel-save-")) {
    const char* list = getenv("TIRREL_SAVE_LIST");
    if (list) {
      FILE* f = fopen(list, "a");
      if (f) {
        fprintf(f, "%s\n", base_name(to));
        fclose(f);
      }
    }
    const char* kill_at = getenv("TIRREL_KILL_AT_SAVE");
    if (kill_at) {
      char name[256];
      int nth = 1;
      snprintf(name, sizeof name, "%s", kill_at);
      char* colon = strrchr(name, ':');
      if (colon) {
        *colon = 0;
        nth = atoi(colon + 1);
      }
      if ((strcmp(name, "*") == 0 || strcmp(name, base_name(to)) == 0) && ++saves_of_target == nth)
        kill(getpid(), SIGKILL);
    }
  }
  return real(from, to);
}
