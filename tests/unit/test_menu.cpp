// The on-screen menu's own behaviour over real instruments and the screen manager: the tabs each
// screen offers and the Editors tab per instrument, the tab switch, opening and closing with the
// pointer, the edited-value display, ESC, the instrument and editor buttons, the layout file with
// its broken forms and the fit of the factory layout, the tempo and tap items' scripts, the
// curve editors' snap and name, and the File tab's recording items.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "base/lifetimes.h"
#include "control/menu_table.h"
#include "editors/curve_editor.h"
#include "editors/curve_library.h"
#include "menu_fixture.h"
#include "sound/recorder.h"

namespace {

using menu_test = menu_fixture;

// ---- the tabs

TEST_F(menu_test, EachScreenOffersItsTabsAndOpensItsFirst) {
  struct screen_case {
    const char* what;
    int instrument;  // current
    bool editor;     // an editor screen of that instrument, else its own screen
    std::vector<std::string> tabs;
    int open;
  } cases[] = {
      {"microtonal keyboard", 1, false, {"File", "Instrument", "Editors", "Parameters", "Tools"}, tab_keyboard_tools},
      {"keyboard-keyboard", 0, false, {"File", "Instrument", "Editors"}, tab_instrument},
      // the stand-ins of Mondrian and the binaural drones offer no tabs of their own
      {"Mondrian", 2, false, {"File", "Instrument", "Editors"}, tab_instrument},
      {"binaural drones", 3, false, {"File", "Instrument", "Editors"}, tab_instrument},
      {"an editor from the microtonal keyboard", 1, true, {"File", "Instrument", "Editors", "Parameters", "Tools"},
       tab_editor_tools},
      {"an editor from the keyboard-keyboard", 0, true, {"File", "Instrument", "Editors", "Parameters", "Tools"},
       tab_editor_tools},
      {"an editor from the binaural drones", 3, true, {"File", "Instrument", "Editors", "Tools"}, tab_editor_tools},
  };
  for (const auto& c : cases) {
    current_instrument = c.instrument;
    current_instrument_name = instrument_names[c.instrument];
    activate_instrument();
    if (c.editor) m->set_tabs(&kkb->waveform_editor);
    EXPECT_EQ(tab_names(), c.tabs) << c.what;
    EXPECT_EQ(m->current_tab, c.open) << c.what;
    EXPECT_EQ(m->tabs[c.open]->state, 1) << c.what;
  }
}

TEST_F(menu_test, TheEditorsTabHoldsTheSharedEditorsThenTheInstruments) {
  std::vector<std::string> shared = {"Delays", "Octave Shift", "Compressor", "Morse Code"};
  auto with = [&](std::vector<std::string> own) {
    std::vector<std::string> all = shared;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  // the drones' modulation editor is not built here: its button is not offered
  EXPECT_EQ(captions(tab_editors), with({"Waveform", "Drone Waveform", "Voice Modulation", "Gater"}));
  // the separator stands between the two groups
  EXPECT_EQ(m->tab_items[tab_editors][4], m->items[mi_tab_separator]);
  current_instrument = 0;
  activate_instrument();  // the keyboard-keyboard's four editors
  EXPECT_EQ(captions(tab_editors), with({"Waveform", "Attack", "Decay", "MIDI Velocity"}));
  current_instrument = 1;
  activate_instrument();
  activate_instrument();  // once each, however often activated
  EXPECT_EQ(captions(tab_editors), with({"Waveform", "Drone Waveform", "Voice Modulation", "Gater"}));
}

TEST_F(menu_test, ClickingATabSwitchesToItAndTheOpenTabStaysOpen) {
  open_on(tab_keyboard_tools);
  click(*m->tabs[tab_file]);
  EXPECT_EQ(m->current_tab, tab_file);
  EXPECT_EQ(m->tabs[tab_keyboard_tools]->state, 0);
  EXPECT_FALSE(item<button>(mi_add_drones).visible);
  EXPECT_TRUE(item<checkbutton>(mi_record).visible);
  click(*m->tabs[tab_file]);  // the open tab: it turned itself off, the menu turns it on again
  EXPECT_EQ(m->current_tab, tab_file);
  EXPECT_EQ(m->tabs[tab_file]->state, 1);
  EXPECT_TRUE(item<checkbutton>(mi_record).visible);
  // every tab list holds the one separator
  for (auto& list : m->tab_items) EXPECT_EQ(std::count(list.begin(), list.end(), m->items[mi_tab_separator]), 1);
}

TEST_F(menu_test, TheTabRowLiesFourLinesUnderTheTopAtEverySize) {
  for (auto size : {std::pair<int, int>{1024, 768}, {800, 600}, {1024, 768}}) {
    view->set_size(size.first, size.second);
    manager->layout(size.first, size.second, 1024, 768);
    EXPECT_EQ(m->tabs[tab_file]->extents.bottom, view->ymax - 4 * line_step()) << size.second;
  }
  // the tabs one row, 20 pixels after each caption
  checkbutton& file = *m->tabs[tab_file];
  checkbutton& ins = *m->tabs[tab_instrument];
  EXPECT_EQ(ins.posx, file.posx + get_text_width("File") + 20);
  EXPECT_EQ(ins.posy, file.posy);
}

// ---- opening and closing

TEST_F(menu_test, OpeningPutsThePointerRightOfTheTabsAndClosingPutsItBack) {
  mouse_x = 300;
  mouse_y = 200;
  right_click();
  ASSERT_TRUE(m->open);
  checkbutton& last = *m->tabs[m->shown_tabs.back()];
  ASSERT_FALSE(pointer.warps.empty());
  EXPECT_EQ(pointer.warps.back(), std::make_pair(last.extents.right + 1, view->ymax - last.posy));
  EXPECT_EQ(m->open_button.text, "Close menu");
  mouse_x = 50;
  mouse_y = 60;
  right_click();
  EXPECT_FALSE(m->open);
  EXPECT_EQ(m->open_button.text, "Menu");
  EXPECT_EQ(pointer.warps.back(), std::make_pair(300, view->ymax - 200));
  EXPECT_EQ(mouse_x, 300);
  right_click();  // where the menu was left
  EXPECT_EQ(pointer.warps.back(), std::make_pair(50, view->ymax - 60));
}

TEST_F(menu_test, TheMenuButtonSaysHowTheRightButtonDoesTheSame) {
  click(m->open_button);
  EXPECT_TRUE(m->open);
  EXPECT_TRUE(console_has("You can right-click to open or close the menu!"));
  click(m->open_button);
  EXPECT_FALSE(m->open);
  // the bottom row holds it before Record
  std::vector<widget*> row = manager->bottom_row(k.get());
  ASSERT_GE(row.size(), 2u);
  EXPECT_EQ(row[row.size() - 2], &m->open_button);
  EXPECT_EQ(row.back(), &manager->record_button);
}

TEST_F(menu_test, EscClosesTheOpenMenuAndDoesNotArmTheQuit) {
  open_on(tab_keyboard_tools);
  press(SDLK_ESCAPE);
  EXPECT_FALSE(m->open);
  EXPECT_FALSE(console_has("Press ESC again to quit"));
  press(SDLK_ESCAPE);  // the menu closed: ESC is the quit's first press again
  EXPECT_TRUE(console_has("Press ESC again to quit"));
}

// ---- the edited-value display

TEST_F(menu_test, AChangedValueStaysAloneOnTheScreenWithCloseUnderIt) {
  open_on(tab_keyboard_parameters);
  auto& velocity = item<spinner<float>>(mi_drone_velocity);
  step_up(velocity);
  EXPECT_FALSE(m->open);
  EXPECT_EQ(m->edited_widget, &velocity);
  const std::vector<widget*>& list = manager->widgets_of(k.get());
  EXPECT_EQ(std::count(list.begin(), list.end(), &velocity), 1);
  EXPECT_TRUE(m->close_button.visible);
  EXPECT_EQ(m->close_button.text, "Close");
  EXPECT_EQ(m->close_button.posx, velocity.posx);
  EXPECT_EQ(m->close_button.posy, velocity.posy - line_step());
  step_up(velocity);  // changed again where it stands: nothing moves or doubles
  EXPECT_FLOAT_EQ(velocity.value, 0.5f);
  EXPECT_EQ(std::count(list.begin(), list.end(), &velocity), 1);
  EXPECT_EQ(m->close_button.posy, velocity.posy - line_step());
  click(m->close_button);
  EXPECT_EQ(m->edited_widget, nullptr);
  EXPECT_EQ(std::count(list.begin(), list.end(), &velocity), 0);
  EXPECT_FALSE(m->close_button.visible);
}

TEST_F(menu_test, WhileTheVoicePlaysAChangedValueKeepsTheMenuOpen) {
  k->info.voice = 1;
  open_on(tab_keyboard_parameters);
  step_up(item<spinner<float>>(mi_drone_velocity));
  EXPECT_TRUE(m->open);
  EXPECT_EQ(m->edited_widget, nullptr);
  EXPECT_FALSE(m->close_button.visible);
}

TEST_F(menu_test, EscAndOpeningTakeAValueOffTheScreen) {
  open_on(tab_keyboard_parameters);
  step_up(item<spinner<float>>(mi_drone_velocity));
  ASSERT_NE(m->edited_widget, nullptr);
  press(SDLK_ESCAPE);
  EXPECT_EQ(m->edited_widget, nullptr);
  EXPECT_FALSE(console_has("Press ESC again to quit"));
  float before = item<spinner<float>>(mi_drone_velocity).value;
  step_up(item<spinner<float>>(mi_drone_velocity));  // not on the screen: nothing takes the click
  EXPECT_EQ(item<spinner<float>>(mi_drone_velocity).value, before);
  open_on(tab_keyboard_parameters);
  step_up(item<spinner<float>>(mi_drone_velocity));
  ASSERT_NE(m->edited_widget, nullptr);
  right_click();  // opening again takes it away
  EXPECT_TRUE(m->open);
  EXPECT_EQ(m->edited_widget, nullptr);
}

// ---- switching screens

TEST_F(menu_test, TheInstrumentButtonsSwitchInstrumentsAndDoNotToggle) {
  open_on(tab_instrument);
  click(item<checkbutton>(mi_keyboard_keyboard));
  EXPECT_EQ(current_instrument, 0);
  EXPECT_EQ(manager->current, kkb.get());
  EXPECT_EQ(item<checkbutton>(mi_keyboard_keyboard).state, 1);
  EXPECT_EQ(item<checkbutton>(mi_microtonal_keyboard).state, 0);
  EXPECT_FALSE(m->open);  // the screen's leave closed it
  open_on(tab_instrument);
  click(item<checkbutton>(mi_keyboard_keyboard));  // again: stays on
  EXPECT_EQ(item<checkbutton>(mi_keyboard_keyboard).state, 1);
  EXPECT_FALSE(console_has("From a curve editor, you can press 1 or ESC to come here!"));
  // from an editor, the way back by key
  open_on(tab_editors);
  click(item<button>(mi_edit_kkb_waveform));
  EXPECT_EQ(manager->current, &kkb->waveform_editor);
  EXPECT_EQ(manager->current_curve_editor, &kkb->waveform_editor);
  open_on(tab_instrument);
  click(item<checkbutton>(mi_microtonal_keyboard));
  EXPECT_EQ(manager->current, k.get());
  EXPECT_TRUE(console_has("From a curve editor, you can press 1 or ESC to come here!"));
}

TEST_F(menu_test, AnEditorButtonOpensItsEditorWithTheEditorsTools) {
  open_on(tab_editors);
  click(item<button>(mi_edit_gater));
  EXPECT_EQ(manager->current, &k->gater_editor);
  EXPECT_EQ(m->current_tab, tab_editor_tools);
  EXPECT_EQ(tab_names().back(), "Tools");
  // keys 2 to 8 offer the tabs of the editor they open
  current_instrument = 1;
  activate_instrument();
  editor_keys[4] = &k->drone_editor;
  press(SDLK_4);
  EXPECT_EQ(manager->current, &k->drone_editor);
  EXPECT_EQ(m->current_tab, tab_editor_tools);
  editor_keys[4] = nullptr;
}

// ---- values shown

TEST_F(menu_test, ATempoSpinnerShowsItsTargetsBpmByName) {
  m->show_tempo("xy", 100);
  m->show_tempo("am", 72.5f);
  EXPECT_EQ(item<spinner<float>>(mi_am_bpm).value_field.text, "72.500");
  for (int id : {mi_fm_bpm, mi_gater_bpm, mi_octave_shift_bpm})
    EXPECT_NE(item<spinner<float>>(id).value_field.text, "100.000");
}

TEST_F(menu_test, ScriptsHearTheStylesAndTheTapTargetsAsWordsOfTheirOwn) {
  struct style_case {
    int index, dir;
    const char* call;
    const char* shown;
  } cases[] = {{1, +1, "set-style gr loop", " Style = loop"}, {0, -1, "set-style gr pong", " Style = pong"}};
  open_on(tab_keyboard_parameters);
  for (auto& c : cases) {
    scripts.calls.clear();
    m->gater_style.index = c.index;
    options_list& styles = item<options_list>(mi_gater_style);
    click(c.dir > 0 ? styles.right : styles.left);
    EXPECT_EQ(scripts.joined(), std::vector<std::string>{c.call});
    EXPECT_EQ(item<options_list>(mi_gater_style).option.text, c.shown);
  }
  // a word the scripts answer is shown as they answer it; the index stays
  scripts.answers["get-style gr"] = "swing ";
  m->gater_style.sync();
  EXPECT_EQ(item<options_list>(mi_gater_style).option.text, " Style = swing");
  EXPECT_EQ(m->gater_style.index, 1);

  scripts.calls.clear();
  open_on(tab_keyboard_tools);
  click(item<checkbutton>(mi_tap_gater));
  click(item<checkbutton>(mi_tap_gater));
  click(item<checkbutton>(mi_tap_auto_reset));
  EXPECT_EQ(scripts.joined(),
            (std::vector<std::string>{"add-tap-target gr", "remove-tap-target gr", "set resetbeat 0"}));
  // start-up turns on what the scripts name, telling nobody
  scripts.calls.clear();
  scripts.answers["set taptarget"] = "am os zz";
  m->tap.sync_targets();
  EXPECT_EQ(item<checkbutton>(mi_tap_am).state, 1);
  EXPECT_EQ(item<checkbutton>(mi_tap_octave_shift).state, 1);
  EXPECT_EQ(item<checkbutton>(mi_tap_fm).state, 0);
  EXPECT_EQ(scripts.joined(), (std::vector<std::string>{"set taptarget"}));
}

TEST_F(menu_test, AutoResetIsOnFromTheStart) { EXPECT_EQ(item<checkbutton>(mi_tap_auto_reset).state, 1); }

// ---- the curve editors' Tools

TEST_F(menu_test, ExactlyTheClickedSnapButtonIsOnAndTheEditorSnapsSo) {
  manager->set_current(&k->waveform_editor, 1, 0);
  m->set_tabs(&k->waveform_editor);
  open_on(tab_editor_tools);
  click(item<checkbutton>(mi_snap_x));
  click(item<checkbutton>(mi_snap_x));  // on already: stays on, snaps again, hints again
  EXPECT_EQ(k->waveform_editor.snap, 1);
  std::vector<std::string> texts = console_texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "You can press x to snap in X"), 2);
  for (int id : {mi_snap_none, mi_snap_y, mi_snap_both}) EXPECT_EQ(item<checkbutton>(id).state, 0);
  EXPECT_EQ(item<checkbutton>(mi_snap_x).state, 1);
  m->show_snap(2);
  EXPECT_EQ(item<checkbutton>(mi_snap_y).state, 1);
  EXPECT_EQ(item<checkbutton>(mi_snap_x).state, 0);
  EXPECT_EQ(k->waveform_editor.snap, 1);  // showing changes nothing of the editor
}

TEST_F(menu_test, AnEmptyCurveNameIsNoname) {
  manager->set_current(&k->waveform_editor, 1, 0);
  right_click();  // the menu shows the editor's first curve
  label_field& name = item<label_field>(mi_curve_name);
  EXPECT_EQ(name.field.text, "waveform1");
  name.field.set_text(std::string(""));
  m->curve_ops.changed(name.field);
  EXPECT_EQ(name.field.text, "noname");
  EXPECT_EQ(k->voice.waveform.name, "noname");
}

TEST_F(menu_test, UndoKeepsTheMenuOpenWithItsHintAndPickCurveClosesIt) {
  manager->set_current(&k->waveform_editor, 1, 0);
  m->set_tabs(&k->waveform_editor);
  open_on(tab_editor_tools);
  click(item<button>(mi_undo));
  EXPECT_TRUE(m->open);
  EXPECT_TRUE(console_has("You can press z to undo!"));
  click(item<button>(mi_pick_curve));
  EXPECT_FALSE(m->open);
}

// ---- the keyboard-keyboard's waveform display and editor

TEST_F(menu_test, TheWaveformDisplaysArrowsStepTheKeyboardKeyboardsWaveformThroughTheLibrary) {
  std::system(("cp " + std::string(TIRREL_SOURCE_DIR) + "/factory/waveforms.lib " + dir + "/").c_str());
  curve_library library("waveforms.lib", 0);
  ASSERT_GT(library.num_curves(), 2);
  kkb->waveform_editor.set_library(&library);
  current_instrument = 0;
  activate_instrument();
  parameter_panel& panel = kkb->panel;
  panel.waveform_display_lsnr.clicked(panel.waveform_right);  // (a click on the arrow)
  EXPECT_EQ(kkb->waveform.name, library.curves[1].name);
  panel.waveform_display_lsnr.clicked(panel.waveform_left);
  EXPECT_EQ(kkb->waveform.name, library.curves[0].name);
  kkb->waveform_editor.undo();  // an edit of the editor's curve like any other
  EXPECT_EQ(kkb->waveform.name, library.curves[1].name);
  // the editor is a screen of the table and of the Editors tab
  EXPECT_EQ(table_screen(SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR), &kkb->waveform_editor);
  kkb->waveform_editor.set_library(nullptr);
}

// ---- the File tab

TEST_F(menu_test, SaveReadsOverwriteForANameOnTheDesktopWhateverItsCharacters) {
  recorder rec;
  main_recorder = &rec;
  // names that a script would read as words, lists, commands or variables
  for (std::string name : {"take two.wav", "take [exit].wav", "{take", "take$HOME}.wav"}) {
    std::ofstream(desktop + "/" + name) << "x";
    field& f = item<label_field>(mi_file_on_desktop).field;
    f.set_text(name);
    m->recording.typing(f);
    EXPECT_EQ(item<button>(mi_save_recording).text, "Overwrite") << name;
    EXPECT_EQ(rec.file_name, name);
    f.set_text(name.substr(0, name.size() - 1));
    m->recording.typing(f);
    EXPECT_EQ(item<button>(mi_save_recording).text, "Save") << name;
  }
  EXPECT_TRUE(scripts.calls.empty()) << "the name never went to the scripts";
  // a name that is not one file name is not taken
  field& f = item<label_field>(mi_file_on_desktop).field;
  f.set_text(std::string("../elsewhere.wav"));
  m->recording.typing(f);
  EXPECT_EQ(item<button>(mi_save_recording).text, "Save");
  EXPECT_NE(rec.file_name, "../elsewhere.wav");
  main_recorder = nullptr;
}

TEST_F(menu_test, BothRecordButtonsSwitchTheRecorderAndStayAlike) {
  recorder rec;
  main_recorder = &rec;
  m->take_record_button(manager->record_button);
  open_on(tab_file);
  click(item<checkbutton>(mi_record));
  EXPECT_EQ(rec.on.load(), 1);
  EXPECT_EQ(manager->record_button.state, 1);
  EXPECT_FALSE(m->open);  // turning it on closes the menu
  manager->layout_buttons();
  click(manager->record_button);  // off from the bottom row: the menu opens where Save is
  EXPECT_EQ(rec.on.load(), 0);
  EXPECT_EQ(item<checkbutton>(mi_record).state, 0);
  EXPECT_TRUE(m->open);
  EXPECT_EQ(m->current_tab, tab_file);
  // Clear: both read Record again and the menu closes
  item<checkbutton>(mi_record).set_text("Recorded 00:03");
  manager->record_button.set_text("Recorded 00:03");
  click(item<button>(mi_clear_recording));
  EXPECT_EQ(item<checkbutton>(mi_record).text, "Record");
  EXPECT_EQ(manager->record_button.text, "Record");
  EXPECT_FALSE(m->open);
  main_recorder = nullptr;
}

// ---- the layout file and the factory layout

TEST_F(menu_test, TheFactoryLayoutNamesEveryItemInOrderAndFitsTheWindowsItIsMadeFor) {
  std::istringstream file(read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/d_menu"));
  std::vector<std::string> names;
  std::string line;
  while (std::getline(file, line)) names.push_back(line.substr(0, line.find(' ')));
  ASSERT_EQ(names.size(), 228u);
  // the records as the built menu names its items (the factory's first texts)
  int same = 0;
  for (int i = 0; i < num_menu_items; ++i) same += names[i] == m->items[i]->name;
  EXPECT_EQ(same, num_menu_items);
  for (int i = 0; i < num_menu_items; ++i)
    if (names[i] != m->items[i]->name) ADD_FAILURE() << i << ": " << names[i] << " / " << m->items[i]->name;

  for (auto size : layout_windows) {
    int w = size[0], h = size[1];
    view->set_size(w, h);
    manager->layout(w, h, 1024, 768);
    int floor = std::max(k->controls.scroll_left.extents.top, manager->record_button.extents.top);
    for (int tab = 0; tab < num_menu_tabs; ++tab) {
      m->shown_tabs = {tab_file, tab_instrument, tab_editors};
      if (tab > tab_editors) m->shown_tabs.push_back(tab);
      m->switch_tab(tab);
      m->layout_tabs();
      const box<int>& p = m->panel;
      EXPECT_GE(p.left, 0) << w << "x" << h << " tab " << tab;
      EXPECT_LE(p.right, w - 1) << w << "x" << h << " tab " << tab;
      EXPECT_LE(p.top, h - 1) << w << "x" << h << " tab " << tab;
      EXPECT_GT(p.bottom, floor) << w << "x" << h << " tab " << tab << ": over the bottom row";
    }
  }
}

TEST_F(menu_test, TheLayoutIsWrittenAtTheEndAndReadBackInPlace) {
  view->set_size(800, 600);
  manager->layout(800, 600, 1024, 768);
  std::vector<std::pair<int, int>> places;
  for (widget* w : m->items) places.emplace_back(w->posx, w->posy);
  manager.reset();
  uis = nullptr;
  m.reset();  // writes d_menu
  std::string written = read_file(user_data_dir + "d_menu");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 228);
  m.reset(new menu);
  manager.reset(new ui_list);
  uis = manager.get();
  manager->build_widget_map();
  manager->setup();
  manager->layout(800, 600, 800, 600);
  for (int i = 0; i < num_menu_items; ++i)
    EXPECT_EQ(std::make_pair(m->items[i]->posx, m->items[i]->posy), places[i]) << i;
}

// The layout file's broken forms: each is kept aside, the factory's read in its place.
class menu_layout_file : public menu_fixture {
 protected:
  bool with_layout() const override { return false; }
};

TEST_F(menu_layout_file, ABrokenLayoutIsKeptAsideAndTheFactoryOneRead) {
  std::string factory = read_file(std::string(TIRREL_SOURCE_DIR) + "/factory/d_menu");
  std::string first_line = factory.substr(0, factory.find('\n') + 1);
  std::string all_but_last = factory.substr(0, factory.rfind('\n', factory.size() - 2) + 1);
  struct broken {
    const char* what;
    std::string text;
  } cases[] = {
      {"short", all_but_last},
      {"long", factory + first_line},
      {"a word for a number", "_Keyboard_Keyboard ten 613\n" + factory.substr(factory.find('\n') + 1)},
      {"garbage", std::string("\x01\x02\xff garbage\n", 13)},
  };
  menu reference;  // the factory's places: restored from factory/ into this folder
  reference.setup();
  std::vector<std::pair<int, int>> factory_places;
  for (widget* w : reference.items) factory_places.emplace_back(w->posx, w->posy);
  for (const auto& c : cases) {
    std::ofstream(user_data_dir + "d_menu", std::ios::binary) << c.text;
    std::remove((user_data_dir + "d_menu.bad").c_str());
    std::string mark = log_text();
    {
      menu again;
      again.setup();
      for (int i = 0; i < num_menu_items; ++i)
        ASSERT_EQ(std::make_pair(again.items[i]->posx, again.items[i]->posy), factory_places[i]) << c.what << " " << i;
    }
    EXPECT_EQ(read_file(user_data_dir + "d_menu.bad"), c.text) << c.what;
    EXPECT_NE(log_text().find("!!! bad menu layout file: " + user_data_dir + "d_menu !!!", mark.size()),
              std::string::npos)
        << c.what;
  }
  install_menu(m.get());  // the menus built here installed themselves over the fixture's
  editors_menu = m.get();
  main_menu = m.get();
}

}  // namespace

// ---- the set-var keys the menu's items show

class menu_vars : public menu_fixture {
 protected:
  lifetimes l;
  void SetUp() override {
    menu_fixture::SetUp();
    start_script_commands(l, {"set-var", "get-var"});
  }
  void TearDown() override {
    l.run_all();
    menu_fixture::TearDown();
  }
  std::string eval(const std::string& s) { return interp->eval(s).result; }
};

TEST_F(menu_vars, HzAndPeriodsReachTheEditorOnScreenAndItsSpinners) {
  // without a curve editor on screen nothing is read: the value is the next key
  EXPECT_EQ(eval("gv hz"), "-1");
  // nothing collected at all: get-var must not take a last blank off an empty answer
  EXPECT_EQ(eval("gv nperiods"), "");
  EXPECT_EQ(log_text().find("!!! get-var"), std::string::npos) << log_text();
  EXPECT_EQ(eval("sv hz 220"), "220: not found.");
  manager->set_current(&k->waveform_editor, 1, 0);
  EXPECT_EQ(eval("sv hz 220 nperiods 5"), "");
  EXPECT_EQ(eval("gv hz nperiods"), "220 5");
  EXPECT_EQ(item<spinner<float>>(mi_hz).value_field.text, "220.000");
  EXPECT_EQ(item<spinner<int>>(mi_cycles).value_field.text, "5");
  EXPECT_EQ(eval("sv nperiods 0"), "nperiods: 0 is not a whole number from 1 to 1000000");
  EXPECT_EQ(eval("sv hz nan"), "hz: nan is not a number from -1e+06 to 1e+06");
  EXPECT_EQ(eval("gv hz"), "220");
}

TEST_F(menu_vars, PanAndZoomRatesSetHowTheMenusButtonsRepeat) {
  EXPECT_EQ(eval("sv pan rate 20 zoom rate 50"), "");
  for (int id : {mi_pan_left, mi_pan_down, mi_view_pan_up}) {
    EXPECT_EQ(item<button>(id).repeat, 1);
    EXPECT_DOUBLE_EQ(item<button>(id).repeat_interval, 1.0 / 20);
    EXPECT_DOUBLE_EQ(item<button>(id).first_delay, 1.0 / 20);
  }
  EXPECT_DOUBLE_EQ(item<button>(mi_zoom_in).repeat_interval, 1.0 / 50);
}

TEST_F(menu_vars, ShowNearbyNotesTurnsThePanelsCheckbuttonTellingItsListener) {
  EXPECT_EQ(eval("sv snn 1"), "");
  EXPECT_EQ(kkb->panel.nearby_notes_button.state, 1);
  EXPECT_EQ(kkb->show_nearby_notes, 1);
  EXPECT_EQ(eval("gv show_nearby_notes"), "1");
  EXPECT_EQ(eval("sv show_nearby_notes 0; gv snn"), "0");
}
