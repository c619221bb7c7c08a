// The fader's readings on the UI clock: a fade lasts its duration in wall-clock time even when
// rendering falls behind.
#include "sound/fader.h"
#include "base/clocks.h"
#include "base/console_sink.h"

float fade_time = 1;

static double ui_now() { return ui_clk ? ui_clk->now() : 0; }

fader::fader(float f, float t)
    : from(f), to(t), delta(t - f), reverse(t - f < 0), amount(f), start(ui_now()),
      duration(fade_time) {}

void fader::set(float f, float t, int act, double dur) {
  from = f;
  to = t;
  delta = t - f;
  reverse = delta < 0;
  fraction = 0;
  amount = from;
  start = ui_now();
  duration = dur;
  active = act;
  end_reached = act ? 0 : 1;
}

void fader::restart() {
  active = 1;
  end_reached = 0;
  fraction = 0;
  start = ui_now();
}

/*
 * fader::eval: one reading. Returns 1 while fading and once more at the end value; the reading
 * after that returns 0 and runs the command on the console (once; it is then cleared).
 */
int fader::eval() {
  if (!active) return 0;
  double elapsed = ui_now() - start;
  if (elapsed < duration) {
    fraction = static_cast<float>(elapsed / duration);
    amount = reverse ? 1 - fraction : fraction;
    return 1;
  }
  if (!end_reached) {
    end_reached = 1;
    fraction = 1;
    amount = reverse ? 0 : 1;
    return 1;
  }
  active = 0;
  if (!command.empty()) {
    std::string c;
    c.swap(command);  // cleared first: the command may start this fader again
    console_run(c);
  }
  return 0;
}

int switch_fade::turn(int& flag, int on, int after_fade) {
  if (fade.active) {
    if (after_fade) wanted = on ? 1 : 0;
    return 0;
  }
  flag = on ? 1 : 0;
  if (on) fade.set(0, 1, 1, fade_time);
  else fade.set(1, 0, 1, fade_time);
  return 1;
}

void switch_fade::advance(int* flag) {
  fade.eval();
  if (fade.active || wanted < 0) return;
  int on = wanted;
  wanted = -1;
  if (flag && *flag != on) turn(*flag, on, 0);
}
