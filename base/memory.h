// How much memory the system can still give: what a program that keeps growing (a recording in
// memory) watches so that it stops before the machine runs short.
#pragma once

// available_memory: the bytes the system says it can give without swapping (MemAvailable of
// /proc/meminfo); -1 when it cannot tell.
long long available_memory();
