// The on-screen menu as the layers below it see it: whether it is open, closing it, and the
// values it shows that others change. The menu installs itself when it is built; until then (and
// in tests that install none) a stand-in answers that it is closed and shows nothing.
#pragma once
#include <string>

class menu_face {
 public:
  // is_open: 1 while the menu is shown.
  virtual int is_open() const { return 0; }
  // close: takes away an edited value the menu left on the screen and closes the open menu.
  // Result: 1 when it was open.
  virtual int close() { return 0; }
  // show_tempo: the spinner of the tempo target of that name ("gr", "am", "fm", "os") shows its
  // new bpm.
  virtual void show_tempo(const std::string& /*name*/, float /*bpm*/) {}

 protected:
  ~menu_face() = default;
};

// the_menu: the installed menu, never null (the stand-in until one is installed).
menu_face& the_menu();
// install_menu: m becomes the menu; null puts the stand-in back.
void install_menu(menu_face* m);
