// The drawing and input rates.
#include "base/rates.h"

// Keeps each rate and its interval in step: set_fps(50) gives 0.02 s, set_fps(0) gives 1/120.
int FPS = 0;
int IPS = 0;
double frame_interval = 0;
double input_interval = 0;
std::atomic<int> redraw_wanted{1};

void set_fps(int fps) {
  FPS = fps < 1 ? 120 : fps;
  frame_interval = 1.0 / FPS;
}

void set_ips(int ips) {
  IPS = ips < 1 ? 100 : ips;
  input_interval = 1.0 / IPS;
}
