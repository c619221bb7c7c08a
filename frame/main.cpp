// Tirrel's entry point: sets the allocator up, builds the globals, runs the program, destroys the
// globals.
#include <malloc.h>
#include "frame/entry.h"
#include "frame/globals.h"

// The allocator keeps what is freed and takes big blocks from the heap: left to its defaults, it
// gives memory back to the system at every free above 128 KB and maps every block of that size
// afresh, and the frame's drawing (the GL library's vertex arrays, megabytes each frame) would
// fault the same pages back in every frame, tens of thousands of faults a second.
static void keep_freed_memory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest on 64 bits
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
}

int main(int, char**) {
  keep_freed_memory();
  construct_globals();
  int status = run_entry();
  destroy_globals();
  return status;
}
