// Mondrian's items of the menu (its Tools, Parameters and Misc tabs) as Mondrian sees them: the
// few that show a value Mondrian changes by itself. The tabs' listeners install themselves here
// when they are built; until then (and in tests) a stand-in shows nothing. The items that act on
// Mondrian call its plain operations (instruments/mondrian.h), and whether the menu is open is
// stage/menu_face.h's.
#pragma once

class mondrian_menu {
 public:
  // show_added_ball_type: the ball-kind options list shows the kind's word ("bouncers",
  // "wreckers", "healers") as its text and name, and is laid out again.
  virtual void show_added_ball_type(int /*kind*/) {}
  // show_min_voices: the "Min Voices" spinner shows the value, and is laid out again.
  virtual void show_min_voices(int /*count*/) {}

 protected:
  ~mondrian_menu() = default;
};

// mondrian_tabs: the installed menu, never null (the stand-in until one is installed).
mondrian_menu& mondrian_tabs();
// install_mondrian_menu: m becomes Mondrian's menu; null puts the stand-in back.
void install_mondrian_menu(mondrian_menu* m);
