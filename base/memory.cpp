// The system's available memory, from /proc/meminfo.
#include "base/memory.h"
#include <cstdio>
#include <cstring>

// Scans for the MemAvailable line and scales its kB figure to bytes, so 2048 gives 2097152; a
// failed open or parse gives -1.
long long available_memory() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return -1;
  char line[256];
  long long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "MemAvailable:", 13) == 0) {
      if (std::sscanf(line + 13, "%lld", &kb) != 1) kb = -1;
      break;
    }
  std::fclose(f);
  return kb < 0 ? -1 : kb * 1024;
}
