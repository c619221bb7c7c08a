// The editors' door to the menu and the screen manager.
#include "editors/editor_host.h"

editor_host* editors_host = nullptr;
editor_menu* editors_menu = nullptr;
static int pending_snap = -1;  // the last snap display asked for before a host existed

void set_editor_host(editor_host* host) {
  editors_host = host;
  if (host && pending_snap >= 0) {
    host->show_snap(pending_snap);
    pending_snap = -1;
  }
}

void show_snap_mode(int mode) {
  if (editors_host) editors_host->show_snap(mode);
  else pending_snap = mode;
}
