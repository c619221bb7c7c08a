// A checkbutton that shows a switch with a fade (sound/fader.h): while the fade runs the button
// takes no clicks and its colour stands between its off and on colours at the fade's level, so a
// fade out runs from green to red as a fade in runs from red to green; otherwise it shows the
// switch's state, which keys and scripts may have changed behind its back.
#pragma once
#include "sound/fader.h"
#include "widgets/button.h"

// show_switch: one reading of the fade f and the switch's flag on the button.
void show_switch(checkbutton& cb, const fader& f, int flag);
