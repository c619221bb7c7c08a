// The binaural drones' tab of the menu over a real binaural drones instrument, clicked and typed
// into as the user does: the tab offered on its screen, the five buttons and the exact words of
// the procedures they call, the waiting line while a fade runs, field texts passed whole whatever
// they hold, the value items, checkbuttons and lists setting the instrument, and the set-var rows
// showing what a script set on the tab's controls.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "instruments/sounding_board.h"
#include "menu_fixture.h"
#include "stage/var_rows.h"

namespace {

using words = std::vector<std::string>;

// The order matters: the button tests expect these names back in exactly this sequence, and "8"
// comes last because it is the octave that the close-octave checkbutton drops.
const std::vector<std::string> twelve_and_octave = {"1",  "2b", "2", "3b", "3", "4", "5b",
                                                    "5",  "6b", "6", "7b", "7", "8"};
// The names travel as one argument, each followed by a space, the last one included, so the
// trailing blank is part of the exact match.
const char* const all_names = "1 2b 2 3b 3 4 5b 5 6b 6 7b 7 8 ";
const char* const without_octave = "1 2b 2 3b 3 4 5b 5 6b 6 7b 7 ";

// Puts a real sounding_board into the menu fixture and makes it the current instrument, so that
// clicks and typed values act on the instrument while the script calls they cause are recorded in
// scripts.calls. Tests read results from three places: the fields of b, the controls in the menu,
// and the recorded calls.
class binaural_menu_test : public menu_fixture {
 protected:
  sounding_board* b = nullptr;

  // Copies four factory files into the test's own directory before constructing the instrument, so
  // they are already in place for whatever reads them from there. The same object is kept in b and
  // in the global pointer, so a change through either is seen by both.
  instrument* make_binaural() override {
    std::string src = std::string(TIRREL_SOURCE_DIR) + "/factory/";
    for (const char* f : {"swav.crv", "fader.crv", "swav.ed", "binaural-drones.hlp"})
      std::system(("cp " + src + f + " " + dir + "/").c_str());
    b = new sounding_board;
    binaural_drones_instrument = b;
    return b;
  }
  // The base must run first, since b is null until make_binaural has been called. The scale is
  // filled before the instrument is activated, and the calls are cleared last so that a test sees
  // only what it causes itself.
  void SetUp() override {
    menu_fixture::SetUp();
    b->scale.notes = twelve_and_octave;
    b->scale.num_notes = (int)twelve_and_octave.size();
    // The number and the name below both come from index 3 and have to agree.
    current_instrument = 3;
    current_instrument_name = instrument_names[3];
    activate_instrument();
    scripts.calls.clear();
  }
  // The global is cleared before the base tears down, so nothing done there can reach the
  // instrument through it.
  void TearDown() override {
    binaural_drones_instrument = nullptr;
    menu_fixture::TearDown();
  }
  // settle: the running fade has ended.
  void settle() {
    // Puts the fade at its end by hand; the step that follows lets the instrument act on that
    // without any real waiting.
    b->fade_pos = 1;
    b->buffer_step(0, 0);
  }
  // Names and pitches count up together from 200, so two drones are "200" at 200 Hz and "201" at
  // 201 Hz. Creating a drone starts a fade, during which the buttons only answer with the waiting
  // line, hence the settle at the end.
  void make_drones(int n) {
    for (int i = 0; i < n; ++i) b->create_drone(std::to_string(200 + i), 200.0f + i, 0.5f, 0, binaural_left);
    settle();
  }
  std::string field_text(int id) { return item<label_field>(id).field.text; }
};

TEST_F(binaural_menu_test, TheBinauralScreenOffersItsToolsAndItsWaveformsEditor) {
  EXPECT_EQ(tab_names(), (words{"File", "Instrument", "Editors", "Tools"}));
  EXPECT_EQ(m->current_tab, tab_binaural_tools);
  EXPECT_EQ(m->tab_items[tab_editors].back(), m->items[mi_edit_binaural_waveform]);
  // the controls show the instrument's values, the fields as they were built
  EXPECT_FLOAT_EQ(item<spinner<float>>(mi_binaural_master_volume).value, b->master_volume);
  EXPECT_FLOAT_EQ(item<spinner<float>>(mi_binaural_fade_time).value, 1);
  EXPECT_EQ(item<checkbutton>(mi_binaural_close_octave).state, 1);
  EXPECT_EQ(field_text(mi_binaural_start_pitch), "100");
  EXPECT_EQ(field_text(mi_binaural_spacing), "50");
  EXPECT_EQ(item<options_list>(mi_binaural_justification).option.text, " Justification = Left");
  EXPECT_EQ(item<options_list>(mi_binaural_key_note).option.text, " Key note is start pitch");
}

TEST_F(binaural_menu_test, TheButtonsCallTheirProceduresWithTheTabsValues) {
  const std::string creating = "Creating binaural drones [fading in], please wait!";
  const std::string waiting = "Still executing last command, please try again later!";
  struct button_case {
    const char* what;
    // Runs after the common reset and with the tab already open, so it can click controls; calls
    // and console lines it causes itself are not counted.
    std::function<void()> before;
    int item;
    // Compared as a whole list, so an empty one demands that the click calls nothing.
    std::vector<words> calls;
    words lines;  // the console's new lines, all yellow
    // True just for the clicks refused during a fade: the menu then remains for another try, while
    // an accepted click closes it.
    bool stays_open;
  } cases[] = {
      {"on the notes, the octave closing them, from the start pitch", [] {}, mi_binaural_on_notes,
       {{"create-binaurals-on-notes", "100", "1", all_names, "0"}}, {creating}, false},
      {"on the notes without the octave", [&] { click(item<checkbutton>(mi_binaural_close_octave)); },
       mi_binaural_on_notes, {{"create-binaurals-on-notes", "100", "1", without_octave, "0"}}, {creating}, false},
      {"on the notes from the scale's tonic, the separation resized",
       [&] {
         // The pitch is passed as text rounded to "261.626". One step right from key note 0
         // selects the scale, so this tonic replaces the start pitch of 100.
         b->scale.tonic = 261.6256f;
         click(item<options_list>(mi_binaural_key_note).right);
         click(item<checkbutton>(mi_binaural_resize_separation));
       },
       mi_binaural_on_notes, {{"create-binaurals-on-notes", "261.626", "1", all_names, "1"}}, {creating}, false},
      {"from the pitch, the fields as built", [] {}, mi_binaural_from_pitch,
       {{"create-binaurals-from-pitch", "100", "1", "1", "50"}}, {creating}, false},
      {"from the pitch, the separation and pairs stepped",
       [&] {
         click(item<spinner<float>>(mi_binaural_separation).increase);
         click(item<spinner<int>>(mi_binaural_pairs).increase);
       },
       mi_binaural_from_pitch, {{"create-binaurals-from-pitch", "100", "2", "2", "50"}}, {creating}, false},
      {"listing no drones calls nothing", [] {}, mi_binaural_list, {}, {}, false},
      {"listing drones", [&] { make_drones(2); }, mi_binaural_list, {{"list-all-binaurals"}}, {}, false},
      {"syncing", [] {}, mi_binaural_sync, {{"sync-all-binaurals"}},
       {"Syncing all binaural drones [fade out + sync + fade in], please wait!"}, false},
      {"deleting no drones: no hint", [] {}, mi_binaural_delete_all, {{"delete-all-binaurals"}}, {}, false},
      {"deleting drones", [&] { make_drones(2); }, mi_binaural_delete_all, {{"delete-all-binaurals"}},
       {"Deleting all binaural drones [fade out], please wait!"}, false},
      {"any button while a fade runs",
       [&] { b->create_drone("300", 300, 0.5f, 0, binaural_left); }, mi_binaural_on_notes, {}, {waiting}, true},
      {"deleting while a fade runs", [&] { b->create_drone("300", 300, 0.5f, 0, binaural_left); },
       mi_binaural_delete_all, {}, {waiting}, true},
  };
  // All cases share one instrument and one menu, so each pass first undoes what the previous one
  // changed.
  for (auto& c : cases) {
    // The fade left by an earlier case has to end here too, or the next button would be refused
    // with the waiting line.
    b->drones.clear();
    settle();
    b->close_octave = 1;
    b->resize_separation = 0;
    b->keynote = 0;
    b->separation = 1;
    b->pairs = 1;
    b->scale.tonic = 440;
    // The values above were written straight into the instrument; the controls must show them
    // again before a case steps or toggles from them.
    b->menu_listener.show_all();
    // Folded beforehand, so that the listing cases can tell whether the click unfolded the
    // console.
    the_console->set_folded(1);
    open_on(tab_binaural_tools);
    c.before();
    scripts.calls.clear();
    // Counted after the case's preparation, so only lines added by the click itself are compared.
    size_t lines = the_console->lines.size();
    click(item<button>(c.item));
    EXPECT_EQ(scripts.calls, c.calls) << c.what;
    words said;
    for (size_t i = lines; i < the_console->lines.size(); ++i) {
      said.push_back(the_console->lines[i].text);
      EXPECT_FLOAT_EQ(the_console->lines[i].colour.b, console_yellow.b) << c.what;
    }
    EXPECT_EQ(said, c.lines) << c.what;
    EXPECT_EQ((bool)m->open, c.stays_open) << c.what;
    // Listing unfolds the console when there are drones to list; with none, it stays folded.
    if (c.item == mi_binaural_list) {
      EXPECT_EQ(the_console->folded, c.calls.empty() ? 1 : 0) << c.what;
    }
  }
  // Every pass resets this to 0 before its click, so the value here shows that the last button did
  // not turn it on.
  EXPECT_EQ(b->resize_separation, 0);
}

// The texts hold brackets, braces, dollars, separators, a backslash and a lone quote, which a
// script could read as syntax. Each must arrive unchanged as one word, and an empty text must
// still arrive as an empty word so that the later arguments keep their places.
TEST_F(binaural_menu_test, FieldTextsGoAsOneWordEachWhateverTheyHold) {
  const char* texts[] = {"1 [exit] {x} $y", "", "  ", "[list a]", "{", "}", "$x", "a;b", "\\", "\"q"};
  for (const char* text : texts) {
    type(mi_binaural_start_pitch, text);
    // The suffix puts a blank inside or in front of every spacing text: "" becomes " 2", which
    // must not be trimmed or split.
    type(mi_binaural_spacing, std::string(text) + " 2");
    // Needed on every pass, because the accepted click of the pass before closed the menu.
    open_on(tab_binaural_tools);
    scripts.calls.clear();
    click(item<button>(mi_binaural_from_pitch));
    EXPECT_EQ(scripts.calls, (std::vector<words>{{"create-binaurals-from-pitch", text, "1", "1",
                                                  std::string(text) + " 2"}}))
        << text;
  }
  // Even "1 [exit] {x} $y" leaves it alone: a leading number is not enough, the whole text has to
  // be one.
  EXPECT_FLOAT_EQ(b->starting_pitch, 100) << "a text that is no number leaves the pitch";
}

// The cases run in order on one instrument, so a refused value is recognised by the previous one
// remaining: "1e9" leaves 261.5 and "3000" leaves 4 pairs. The fade time differs at its lower end,
// where 0 is raised to 0.001, while 5000 is refused and leaves that 0.001.
TEST_F(binaural_menu_test, TheValueItemsSetTheInstrumentAtOnce) {
  struct value_case {
    const char* what;
    int item;
    const char* typed;
    // Called after the typing, so it reads the value as it then stands; integers are cast to share
    // the float comparison.
    std::function<float()> value;
    float want;
  } cases[] = {
      {"start pitch", mi_binaural_start_pitch, "261.5", [&] { return b->starting_pitch; }, 261.5f},
      {"a start pitch that is no number", mi_binaural_start_pitch, "abc", [&] { return b->starting_pitch; }, 261.5f},
      {"a start pitch beyond 100000 Hz", mi_binaural_start_pitch, "1e9", [&] { return b->starting_pitch; }, 261.5f},
      {"spacing", mi_binaural_spacing, "12.5", [&] { return b->spacing; }, 12.5f},
      {"separation", mi_binaural_separation, "3", [&] { return b->separation; }, 3},
      {"pairs", mi_binaural_pairs, "4", [&] { return (float)b->pairs; }, 4},
      {"more pairs than drones may be", mi_binaural_pairs, "3000", [&] { return (float)b->pairs; }, 4},
      {"fade time", mi_binaural_fade_time, "5", [&] { return b->fadet; }, 5},
      {"no fade time", mi_binaural_fade_time, "0", [&] { return b->fadet; }, 0.001f},
      {"a fade time of more than an hour", mi_binaural_fade_time, "5000", [&] { return b->fadet; }, 0.001f},
  };
  open_on(tab_binaural_tools);
  for (auto& c : cases) {
    type(c.item, c.typed);
    EXPECT_FLOAT_EQ(c.value(), c.want) << c.what;
    EXPECT_TRUE(m->open) << c.what << ": no value stays alone on the screen";
    EXPECT_EQ(m->edited_widget, nullptr) << c.what;
  }
  EXPECT_FLOAT_EQ(item<spinner<float>>(mi_binaural_fade_time).value, 0.001f) << "the fade time as stored";
  // the master volume goes through the scripts, and only a volume one drone can carry
  scripts.calls.clear();
  type(mi_binaural_master_volume, "0.25");
  EXPECT_EQ(scripts.calls, (std::vector<words>{{"set-binaurals-volume", "0.25"}}));
  // Refused, so the spinner returns to the 0.25 accepted before.
  type(mi_binaural_master_volume, "2");
  EXPECT_FLOAT_EQ(item<spinner<float>>(mi_binaural_master_volume).value, 0.25f);
}

TEST_F(binaural_menu_test, TheCheckbuttonsAndListsSetTheInstrument) {
  open_on(tab_binaural_tools);
  scripts.calls.clear();  // the styles the opening asked after
  click(item<checkbutton>(mi_binaural_close_octave));
  EXPECT_EQ(b->close_octave, 0);
  click(item<checkbutton>(mi_binaural_resize_separation));
  EXPECT_EQ(b->resize_separation, 1);
  // Each pick starts from where the one before ended. Both values are checked every time, which
  // shows that one list does not disturb the other.
  struct pick {
    int item;
    // 1 clicks the right arrow, 0 the left. The lists wrap: right from justification 2 gives 0,
    // and left from 0 gives 2.
    int right;
    const char* shown;
    int justification, keynote;
  } picks[] = {
      {mi_binaural_justification, 1, " Justification = Right", 1, 0},
      {mi_binaural_justification, 1, " Justification = Center", 2, 0},
      {mi_binaural_justification, 1, " Justification = Left", 0, 0},
      {mi_binaural_justification, 0, " Justification = Center", 2, 0},
      {mi_binaural_key_note, 1, " Key note is from scale", 2, 1},
      {mi_binaural_key_note, 1, " Key note is start pitch", 2, 0},
      {mi_binaural_key_note, 0, " Key note is from scale", 2, 1},
  };
  for (const pick& p : picks) {
    options_list& o = item<options_list>(p.item);
    click(p.right ? (button&)o.right : (button&)o.left);
    EXPECT_EQ(o.option.text, p.shown);
    EXPECT_EQ(b->justification, p.justification) << p.shown;
    EXPECT_EQ(b->keynote, p.keynote) << p.shown;
  }
  EXPECT_TRUE(m->open) << "the checkbuttons and lists keep the menu open";
  EXPECT_TRUE(scripts.calls.empty());
}

// Changed values appear with three decimals, 12.5 as "12.500", but setting the pitch to the 100 it
// already has leaves the text "100" as built. Justification 3 and "nan" pairs are refused, so the
// controls keep what the preceding rows set.
TEST_F(binaural_menu_test, WhatAScriptSetsShowsOnTheTabsControls) {
  struct row_case {
    const char* key;
    const char* value;
    std::function<std::string()> shown;
    const char* want;
  } cases[] = {
      {"sounding_board.starting_pitch", "100", [&] { return field_text(mi_binaural_start_pitch); }, "100"},
      {"sounding_board.starting_pitch", "261.6256", [&] { return field_text(mi_binaural_start_pitch); }, "261.626"},
      {"sounding_board.spacing", "12.5", [&] { return field_text(mi_binaural_spacing); }, "12.500"},
      {"sounding_board.master_volume", "0.25",
       [&] { return item<spinner<float>>(mi_binaural_master_volume).value_field.text; }, "0.250"},
      {"sounding_board.separation", "4",
       [&] { return item<spinner<float>>(mi_binaural_separation).value_field.text; }, "4.000"},
      {"sounding_board.pairs", "3", [&] { return item<spinner<int>>(mi_binaural_pairs).value_field.text; }, "3"},
      {"sounding_board.fadet", "0", [&] { return item<spinner<float>>(mi_binaural_fade_time).value_field.text; },
       "0.001"},
      {"sounding_board.close_octave", "0",
       [&] { return std::to_string(item<checkbutton>(mi_binaural_close_octave).state); }, "0"},
      {"sounding_board.resize_separation", "1",
       [&] { return std::to_string(item<checkbutton>(mi_binaural_resize_separation).state); }, "1"},
      {"sounding_board.keynote", "1", [&] { return item<options_list>(mi_binaural_key_note).option.text; },
       " Key note is from scale"},
      {"sounding_board.justification", "2", [&] { return item<options_list>(mi_binaural_justification).option.text; },
       " Justification = Center"},
      {"sounding_board.justification", "3", [&] { return item<options_list>(mi_binaural_justification).option.text; },
       " Justification = Center"},
      {"sounding_board.pairs", "nan", [&] { return item<spinner<int>>(mi_binaural_pairs).value_field.text; }, "3"},
  };
  for (auto& c : cases) {
    set_var(c.key, c.value);
    EXPECT_EQ(c.shown(), c.want) << c.key << " " << c.value;
  }
  // and a button reads them back as they are shown
  open_on(tab_binaural_tools);
  scripts.calls.clear();
  click(item<button>(mi_binaural_from_pitch));
  // The pitch and spacing go as their field texts, "261.626" and "12.500", but the separation goes
  // as "4" although its field shows "4.000". The distinct numbers also pin the order: pitch,
  // separation, pairs, spacing.
  EXPECT_EQ(scripts.calls, (std::vector<words>{{"create-binaurals-from-pitch", "261.626", "4", "3", "12.500"}}));
  EXPECT_EQ(b->close_octave, 0);
  EXPECT_EQ(b->resize_separation, 1);
}

}  // namespace
