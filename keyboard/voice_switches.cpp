// The voice, gater and delay switches and their fades.
#include "keyboard/voice_switches.h"
#include "keyboard/tir.h"

fader voice_fader(0, 1);
fader gater_fader(0, 1);
fader delay_fader(0, 1);

namespace {

// A switch's request kept while its fade ran: -1 none, else the state wanted.
int voice_wanted = -1, gater_wanted = -1, delay_wanted = -1;

int switch_fade(fader& f, int& flag, int& wanted, int on, int after_fade) {
  if (f.active) {
    if (after_fade) wanted = on ? 1 : 0;
    return 0;
  }
  flag = on ? 1 : 0;
  if (on) f.set(0, 1, 1, fade_time);
  else f.set(1, 0, 1, fade_time);
  return 1;
}

void advance(fader& f, int* flag, int& wanted) {
  f.eval();
  if (f.active || wanted < 0) return;
  int on = wanted;
  wanted = -1;
  if (flag && *flag != on) switch_fade(f, *flag, wanted, on, 0);
}

tir_info* info() { return microtonal_keyboard_instrument ? &microtonal_keyboard_instrument->info : nullptr; }

}  // namespace

int set_voice_switch(int on, int after_fade) {
  tir_info* i = info();
  return i ? switch_fade(voice_fader, i->voice, voice_wanted, on, after_fade) : 0;
}

int set_gater_switch(int on, int after_fade) {
  tir_info* i = info();
  return i ? switch_fade(gater_fader, i->gater, gater_wanted, on, after_fade) : 0;
}

int set_delay_switch(int on, int after_fade) {
  tir_info* i = info();
  return i ? switch_fade(delay_fader, i->delay, delay_wanted, on, after_fade) : 0;
}

int toggle_voice_switch() {
  tir_info* i = info();
  return i && set_voice_switch(!i->voice);
}

int toggle_gater_switch() {
  tir_info* i = info();
  return i && set_gater_switch(!i->gater);
}

void advance_switch_fades() {
  tir_info* i = info();
  advance(voice_fader, i ? &i->voice : nullptr, voice_wanted);
  advance(gater_fader, i ? &i->gater : nullptr, gater_wanted);
  advance(delay_fader, i ? &i->delay : nullptr, delay_wanted);
}

int switch_fading() {
  return voice_fader.active || gater_fader.active || delay_fader.active || voice_wanted >= 0 || gater_wanted >= 0 ||
         delay_wanted >= 0;
}
