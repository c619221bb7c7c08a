// The voice and gater switches and their fades.
#include "keyboard/voice_switches.h"
#include "keyboard/tir.h"

namespace {

switch_fade voice_switch, gater_switch;

tir_info* info() { return microtonal_keyboard_instrument ? &microtonal_keyboard_instrument->info : nullptr; }

}  // namespace

// References to the fade inside each switch, not copies, so whoever reads voice_fader.amount sees
// the switch's current state.
fader& voice_fader = voice_switch.fade;
fader& gater_fader = gater_switch.fade;

int set_voice_switch(int on, int after_fade) {
  tir_info* i = info();
  // Without a keyboard the result is 0, the same as for a refusal.
  return i ? voice_switch.turn(i->voice, on, after_fade) : 0;
}

int set_gater_switch(int on, int after_fade) {
  tir_info* i = info();
  return i ? gater_switch.turn(i->gater, on, after_fade) : 0;
}

int toggle_voice_switch() {
  tir_info* i = info();
  // The flag decides, not the fade's amount. after_fade stays 0, so a press during a running fade
  // is not kept for later.
  return i && set_voice_switch(!i->voice);
}

int toggle_gater_switch() {
  tir_info* i = info();
  return i && set_gater_switch(!i->gater);
}

void advance_switch_fades() {
  tir_info* i = info();
  voice_switch.advance(i ? &i->voice : nullptr);
  gater_switch.advance(i ? &i->gater : nullptr);
}

int switch_fading() { return voice_switch.busy() || gater_switch.busy(); }
