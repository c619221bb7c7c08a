// The fades behind the microtonal keyboard's Voice and Gater switches. Switching the voice or the
// gater on or off never clicks: the switch starts a fade over fade_time, the render reads the
// fade's amount, and a switch pressed while its fade runs is ignored. The fades advance once per
// input tick (advance_switch_fades, as the keyboard's bottom row shows them), never in the
// render. The Delay switch, which every instrument shows, is sound/effects.h's.
#pragma once
#include "sound/fader.h"

extern fader& voice_fader;  // amount 1: the voice sounds
extern fader& gater_fader;  // amount 1: the voice is fully gated

// set_voice_switch, set_gater_switch: unless the switch's fade runs, the keyboard's voice (gater)
// flag becomes on and the fade runs from 0 to 1 (on) or from 1 to 0 (off). Result: 1 when the
// switch changed, 0 when a running fade refused it. With after_fade, a refused request is kept
// and carried out when the running fade ends (the quit's switching off must not be lost to a
// fade in).
int set_voice_switch(int on, int after_fade = 0);
int set_gater_switch(int on, int after_fade = 0);
// toggle_voice_switch, toggle_gater_switch: the switch to the opposite of its flag.
int toggle_voice_switch();
int toggle_gater_switch();
// advance_switch_fades: one reading of the voice and gater fades.
void advance_switch_fades();
// switch_fading: 1 while either fade runs or waits to run.
int switch_fading();
