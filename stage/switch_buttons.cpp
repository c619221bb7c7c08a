// Switch buttons that show their fades.
#include "stage/switch_buttons.h"

// Blends each colour channel linearly while the fade runs: off 0.8, on 0.2 and level 0.25 give
// 0.65. Afterwards the button is enabled again and its state follows the flag.
void show_switch(checkbutton& cb, const fader& f, int flag) {
  if (f.active) {
    cb.enabled = 0;
    const float *on = cb.on_color, *off = cb.off_color;
    float level = f.amount;
    cb.set_color(off[0] + level * (on[0] - off[0]), off[1] + level * (on[1] - off[1]), off[2] + level * (on[2] - off[2]));
    return;
  }
  cb.enabled = 1;
  if (flag) cb.set_color(cb.on_color[0], cb.on_color[1], cb.on_color[2]);
  else cb.set_color(cb.off_color[0], cb.off_color[1], cb.off_color[2]);
  if (cb.state != flag) set_checkbutton(cb, flag);
}
