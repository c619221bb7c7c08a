// The voice and gater switches and their fades.
#include "keyboard/voice_switches.h"
#include "keyboard/tir.h"

fader voice_fader(0, 1);
fader gater_fader(0, 1);

static int switch_fade(fader& f, int& flag, int on) {
  if (f.active) return 0;
  flag = on ? 1 : 0;
  if (on) f.set(0, 1, 1, fade_time);
  else f.set(1, 0, 1, fade_time);
  return 1;
}

int set_voice_switch(int on) {
  if (!microtonal_keyboard_instrument) return 0;
  return switch_fade(voice_fader, microtonal_keyboard_instrument->info.voice, on);
}

int set_gater_switch(int on) {
  if (!microtonal_keyboard_instrument) return 0;
  return switch_fade(gater_fader, microtonal_keyboard_instrument->info.gater, on);
}

int toggle_voice_switch() {
  return microtonal_keyboard_instrument && set_voice_switch(!microtonal_keyboard_instrument->info.voice);
}

int toggle_gater_switch() {
  return microtonal_keyboard_instrument && set_gater_switch(!microtonal_keyboard_instrument->info.gater);
}

void advance_switch_fades() {
  voice_fader.eval();
  gater_fader.eval();
}
