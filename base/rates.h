// The main loop's drawing and input rates. Screens time their key repeats by the input rate, and
// the scripts and the settings screen change both, so they live below every layer that reads them.
#pragma once
#include <atomic>

extern int FPS;                 // frames per second; 0 until a script or the settings set it
extern int IPS;                 // input ticks per second; 0 likewise
extern double frame_interval;   // 1 / FPS, 0 while FPS is 0 (draw on every pass)
extern double input_interval;   // 1 / IPS, 0 while IPS is 0
// The most frames or input ticks a second that a script or the settings may ask for.
constexpr int max_rate = 1000;

// set_fps, set_ips: a value below 1 becomes 120 frames or 100 ticks per second.
void set_fps(int fps);
void set_ips(int ips);

// A frame is drawn only when something on screen can have changed: whatever changes what the
// screen shows (input, a console line, a script command, a fade) calls want_redraw. Without any,
// a frame still comes every keep_alive_interval.
// The render asks for frames too (drones it moved), and frames are drawn without the world lock:
// the flag is atomic.
extern std::atomic<int> redraw_wanted;    // 1 from a change until the next frame is drawn
constexpr double keep_alive_interval = 0.5;
inline void want_redraw() { redraw_wanted.store(1, std::memory_order_relaxed); }
