// The screen base's default enter and leave: the pointer is put back where the user left it.
#include "widgets/ui.h"
#include "base/input.h"
#include "widgets/viewport.h"

ui_host* screen_host = nullptr;
int ui_off = 0;

// No viewport (before start-up, in tests): a window of one row.
static int window_ymax() { return view ? view->ymax : 0; }

int pointer_top_y() { return window_ymax() - mouse_y; }

/*
 * enter: warps the pointer to the position saved when the screen was last left.
 * Side effects: the system pointer, mouse_x, mouse_y. A screen never left has no saved position
 * (-1): warping there would put the pointer off the window, so it stays where it is.
 */
void ui::enter() {
  if (saved_mouse_x >= 0 && saved_mouse_y >= 0) {
    warp_mouse(saved_mouse_x, saved_mouse_y);
    mouse_x = saved_mouse_x;
    mouse_y = window_ymax() - saved_mouse_y;
  }
  if (!ed && screen_host) screen_host->load_scope_view(this);
}

/*
 * leave: closes an open menu; only when none was open, remembers the pointer for the next enter.
 * An instrument screen (ed 0) has the oscilloscope store its view; its enter takes it up again.
 */
void ui::leave() {
  if (!(screen_host && screen_host->close_menu())) {
    saved_mouse_x = mouse_x;
    saved_mouse_y = pointer_top_y();
  }
  if (!ed && screen_host) screen_host->save_scope_view(this);
}
