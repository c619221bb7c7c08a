// The fades behind the Voice and Gater switches of the microtonal keyboard. Switching the voice or
// the gater on or off never clicks: the switch starts a fade over fade_time, the render reads the
// fade's amount, and a switch pressed while its fade runs is ignored. The fades advance once per
// input tick (advance_switch_fades), never in the render. The screen manager's bottom-row
// Voice and Gater checkbuttons drive these same switches once they are built.
#pragma once
#include "sound/fader.h"

extern fader voice_fader;  // amount 1: the voice sounds
extern fader gater_fader;  // amount 1: the voice is fully gated

// set_voice_switch, set_gater_switch: unless the switch's fade runs, the keyboard's voice (gater)
// flag becomes on and the fade runs from 0 to 1 (on) or from 1 to 0 (off). Result: 1 when the
// switch changed, 0 when a running fade refused it.
int set_voice_switch(int on);
int set_gater_switch(int on);
// toggle_voice_switch, toggle_gater_switch: the switch to the opposite of its flag.
int toggle_voice_switch();
int toggle_gater_switch();
// advance_switch_fades: one reading of both fades (fader::eval).
void advance_switch_fades();
