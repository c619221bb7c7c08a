// The menu's stand-in and the installed menu.
#include "stage/menu_face.h"

namespace {

struct closed_menu : menu_face {
} stand_in;
menu_face* installed = nullptr;

}  // namespace

menu_face& the_menu() { return installed ? *installed : stand_in; }
void install_menu(menu_face* m) { installed = m; }
