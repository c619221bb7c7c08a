// The stand-in of a plug-in to come.
#include "plugins/unbuilt_plugin.h"
#include "widgets/font.h"

void unbuilt_plugin::setup() {
  plugin::setup();
  // Assigned, not appended: whatever the base's set-up put in ctrls leaves the list, and num_ctrls
  // is set to match.
  ctrls = {&note};
  num_ctrls = 1;
  note.set_text("not built yet");
  note.set_color(r, g, b);
}

void unbuilt_plugin::place_under(const widget& title) {
  int line = screen_font ? screen_font->line_height + screen_font->line_spacing : 0;
  note.set_pos(title.posx, title.posy - 2 * line);
}
