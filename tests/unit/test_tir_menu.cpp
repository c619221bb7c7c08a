// The microtonal keyboard's items of the menu, clicked and typed into as the user does: the drone
// commands that keep the menu open or close it, the change spinners passing the change since the
// menu opened, the drone master volume and its step, the mesh size, the display checkbuttons, the
// modulation target's relabelling, what opening the menu ends, the range highlight and the phrase
// slider, and the steps the keys read from the spinners.
#include <gtest/gtest.h>
#include <cmath>
#include "keyboard/tir_menu.h"
#include "menu_fixture.h"
#include "sound/beat2value.h"

namespace {

class tir_menu_test : public menu_fixture {
 protected:
  std::unique_ptr<beat2value> am, fm;

  void SetUp() override {
    menu_fixture::SetUp();
    am.reset(new beat2value("drone AM", "dam.crv"));
    fm.reset(new beat2value("drone FM", "dfm.crv"));
    drone_am = am.get();
    drone_fm = fm.get();
    load_major(440);
  }
  void TearDown() override {
    k->drones.forget();
    drone_am = drone_fm = nullptr;
    menu_fixture::TearDown();
  }
  void plant(int n) {
    for (int i = 0; i < n; ++i) k->drones.create(900 + 10 * i, 200);
    k->drones.clear_selection();
  }
  // type: a spinner's value typed and committed.
  template <class T>
  void type(spinner<T>& s, const std::string& text) {
    s.value_field.set_text(text, 1);
    s.value_field.commit();
  }
};

TEST_F(tir_menu_test, SelectionCommandsKeepTheMenuOpenAndTheOthersCloseIt) {
  plant(3);
  struct command_case {
    int item;
    bool keeps_open;
  } cases[] = {{mi_select_all_drones, true}, {mi_invert_selected_drones, true}, {mi_select_attractees, true},
               {mi_select_attractors, true}, {mi_launch_drones, false}, {mi_stop_launching_drones, false},
               {mi_delete_selected_drones, false}};
  for (const auto& c : cases) {
    open_on(tab_keyboard_tools);
    click(item<button>(c.item));
    EXPECT_EQ((bool)m->open, c.keeps_open) << item<button>(c.item).text;
  }
}

TEST_F(tir_menu_test, TheDroneCommandsActOnTheDrones) {
  plant(3);
  open_on(tab_keyboard_tools);
  click(item<button>(mi_select_all_drones));
  EXPECT_EQ(k->drones.selection.size(), 3u);
  click(item<button>(mi_delete_selected_drones));
  // each fading out, or (without a stream the fades run on the UI clock) gone already
  EXPECT_EQ(k->drones.fade_outs.size() + (3 - k->drones.size()), 3u);
}

TEST_F(tir_menu_test, ADroneChangeSpinnerPassesTheChangeSinceTheMenuOpened) {
  plant(1);
  drone& d = *k->drones[0];
  d.vx = 0;
  d.vy = 1;
  k->drones.select_all();  // (a change with none selected selects them all, which starts the
                           // change spinners at 0 again)
  open_on(tab_keyboard_parameters);
  auto& rotate = item<spinner<int>>(mi_rotate_drone_velocity);
  type(rotate, "15");  // turns the velocity by -15 degrees
  EXPECT_NEAR(d.vx, std::sin(15 * M_PI / 180), 1e-4);
  EXPECT_NEAR(d.vy, std::cos(15 * M_PI / 180), 1e-4);
  type(rotate, "0");  // and back by +15
  EXPECT_NEAR(d.vx, 0, 1e-4);
  EXPECT_NEAR(d.vy, 1, 1e-4);
  // the spinners start at 0 again each time the menu opens
  type(rotate, "10");
  press(SDLK_ESCAPE);
  open_on(tab_keyboard_parameters);
  EXPECT_EQ(rotate.value, 0);
  EXPECT_EQ(m->edited_widget, nullptr);
}

TEST_F(tir_menu_test, TheDroneMasterVolumeStepsByTheAtFieldAndMuteShowsZero) {
  plant(2);
  open_on(tab_keyboard_parameters);
  label_field& at = item<label_field>(mi_drone_master_volume_step);
  at.field.set_text(std::string("0.1"), 1);
  at.field.commit();
  EXPECT_FLOAT_EQ(delta_drone_master_volume, 0.1f);
  float before = k->drones.master_volume;
  options_list& volume = item<options_list>(mi_drone_master_volume);
  click(volume.right);
  EXPECT_NEAR(k->drones.master_volume, before + 0.1f / 2, 1e-6);
  click(volume.left);
  EXPECT_NEAR(k->drones.master_volume, before, 1e-6);
  click(item<button>(mi_mute));
  EXPECT_EQ(k->drones.master_volume, 0);
  EXPECT_EQ(volume.option.text, " Drone Master Volume = 0.000000");
  EXPECT_FALSE(m->open);
  delta_drone_master_volume = 0.01f;  // the step the other tests start from
}

TEST_F(tir_menu_test, RowsAndColumnsSizeTheMeshPreviewAtOnce) {
  open_on(tab_keyboard_tools);
  type(item<spinner<int>>(mi_mesh_columns), "3");
  type(item<spinner<int>>(mi_mesh_rows), "4");
  EXPECT_EQ(k->info.mesh_rows, 4);
  EXPECT_EQ(k->info.mesh_columns, 3);
  EXPECT_EQ(k->rubber_band.rows, 4);
  EXPECT_EQ(k->rubber_band.columns, 3);
  EXPECT_TRUE(m->open) << "no value left on the screen for the mesh size";
  type(item<spinner<int>>(mi_mesh_rows), "0");  // below the limit: refused
  EXPECT_EQ(k->info.mesh_rows, 4);
}

TEST_F(tir_menu_test, TheDisplayCheckbuttonsSetTheKeyboardsFlags) {
  open_on(tab_keyboard_parameters);
  struct flag_case {
    int item;
    int* flag;
  } cases[] = {{mi_show_anchors, &k->info.anchor}, {mi_show_velocity, &k->info.vel},
               {mi_show_acceleration, &k->info.accel}, {mi_show_gravity, &k->info.gravity.visible}};
  for (const auto& c : cases) {
    checkbutton& cb = item<checkbutton>(c.item);
    int was = cb.state;
    click(cb);
    EXPECT_EQ(*c.flag, !was) << cb.text;
    click(cb);
    EXPECT_EQ(*c.flag, was) << cb.text;
  }
  open_on(tab_keyboard_tools);
  click(item<checkbutton>(mi_snap_drones));
  EXPECT_EQ(k->drones.snap, item<checkbutton>(mi_snap_drones).state);
}

TEST_F(tir_menu_test, TheModulationSpinnersFollowTheTarget) {
  k->set_modulation_target(0);
  open_on(tab_keyboard_parameters);
  const char* names[] = {"AM Depth", "FM Depth", "AM BPM", "FM BPM"};
  int ids[] = {mi_am_depth, mi_fm_depth, mi_am_bpm, mi_fm_bpm};
  auto in_tab = [&](int id) {
    auto& l = m->tab_items[tab_keyboard_parameters];
    return std::count(l.begin(), l.end(), m->items[id]) == 1;
  };
  for (int i = 0; i < 4; ++i) {
    auto& s = item<spinner<float>>(ids[i]);
    EXPECT_EQ(s.name_label.text, std::string("Change ") + names[i]);
    EXPECT_EQ(s.value, 0);
    EXPECT_FALSE(s.limited);
  }
  EXPECT_EQ(item<options_list>(mi_modulation_target).option.text, " Modulate Drones");
  EXPECT_FALSE(in_tab(mi_voice_am_style));
  EXPECT_FLOAT_EQ(keyboard_menu().step(tir_menu::am_depth), 1);
  click(item<options_list>(mi_modulation_target).right);  // to the voice
  EXPECT_EQ(k->modulate_voice_target, 1);
  float values[] = {k->voice.am_depth, k->voice.fm_depth, k->voice.am.get_bpm(), k->voice.fm.get_bpm()};
  for (int i = 0; i < 4; ++i) {
    auto& s = item<spinner<float>>(ids[i]);
    EXPECT_EQ(s.name_label.text, names[i]);
    EXPECT_FLOAT_EQ(s.value, values[i]);
  }
  EXPECT_TRUE(item<spinner<float>>(mi_am_bpm).limited);
  EXPECT_TRUE(in_tab(mi_voice_am_style));
  EXPECT_TRUE(in_tab(mi_voice_fm_style));
  EXPECT_FLOAT_EQ(keyboard_menu().step(tir_menu::am_depth), 0.01f);
  // a change passes the difference to the voice, whose depth the spinner then shows
  auto& depth = item<spinner<float>>(mi_am_depth);
  float was = k->voice.am_depth;
  click(depth.increase);
  EXPECT_NEAR(k->voice.am_depth, was + 0.01f, 1e-5);
  EXPECT_EQ(m->edited_widget, &depth);
}

TEST_F(tir_menu_test, OpeningTheMenuEndsTheKeyboardsModes) {
  k->toggle_add_drones();
  EXPECT_EQ(item<button>(mi_add_drones).text, "Stop adding drones");
  k->toggle_create_drone_mesh();
  k->record_phrase();
  k->phrase.add(10, 20);
  right_click();
  EXPECT_EQ(k->adding_drones, 0);
  EXPECT_EQ(item<button>(mi_add_drones).text, "Add drones");
  EXPECT_EQ(k->mesh_mode, 0);
  EXPECT_EQ(k->phrase.state, phrasor::playing);
}

TEST_F(tir_menu_test, HoveringARangeButtonOutlinesTheCurrentRange) {
  open_on(tab_keyboard_tools);
  button& b = item<button>(mi_default_to_all);
  mouse_x = b.extents.left + 1;
  mouse_y = b.extents.bottom + 1;
  tick();
  EXPECT_EQ(k->highlight_range, 1);
  mouse_x = 1000;
  mouse_y = 5;
  tick();
  EXPECT_EQ(k->highlight_range, 0);
  mouse_x = b.extents.left + 1;
  mouse_y = b.extents.bottom + 1;
  tick();
  right_click();  // closing clears it
  EXPECT_EQ(k->highlight_range, 0);
}

TEST_F(tir_menu_test, ThePhraseSliderFollowsAPlayingPhraseOnTheToolsTab) {
  k->record_phrase();
  for (int i = 0; i < 5; ++i) k->phrase.add(i, i);
  k->finish_phrase();
  auto& s = item<slider<float>>(mi_phrase_position);
  open_on(tab_keyboard_parameters);
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(s.value, 0) << "not while another tab is open";
  open_on(tab_keyboard_tools);
  tick();
  tick();
  EXPECT_FLOAT_EQ(s.value, k->phrase.position);
  EXPECT_GT(s.value, 0);
}

TEST_F(tir_menu_test, TheKeysStepByTheSpinnersSteps) {
  open_on(tab_keyboard_parameters);
  auto& velocity = item<spinner<float>>(mi_drone_velocity);
  EXPECT_FLOAT_EQ(keyboard_menu().step(tir_menu::drone_velocity), 0.25f);
  velocity.delta_field.set_text(std::string("0.75"), 1);
  velocity.delta_field.commit();
  EXPECT_FLOAT_EQ(keyboard_menu().step(tir_menu::drone_velocity), 0.75f);
  EXPECT_EQ(m->edited_widget, nullptr) << "a step is no value to leave on the screen";
}

}  // namespace
