// The twelve plug-ins as start-up builds them: their set-up lines in order, the browser's list,
// their editors for the screen table, the set-var and get-var rows that reach them, and the files
// they write as they go.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include "plugins/plugin.h"
#include "plugins/plugin_browser.h"
#include "plugins/countries.h"
#include "plugins/fractaliser.h"
#include "plugins/morpher.h"
#include "plugins/number.h"
#include "plugins/plugin_set.h"
#include "plugins/warper.h"
#include "plugins/sine_mixer.h"
#include "script_fixture.h"
#include "base/paths.h"
#include "sound_test_support.h"
#include "test_files.h"
#include "widget_test_util.h"
#include "widgets/font.h"
#include "widgets/label.h"

namespace {

// Builds all the plug-ins afresh for each test in a user folder of its own, with just enough data
// to start on: one country of a single three-point area, and one small font. The tests then look
// at the result through the log, the browser, script commands run by eval, or the files written.
// Paths, font and sample count are globals, so SetUp fills them before make_plugins and TearDown
// puts them back for the next test.
class PluginSet : public script_fixture {
 protected:
  std::unique_ptr<sound_test::own_user_dir> user;
  // Owns the font that screen_font points to, so it has to outlive every use through that pointer.
  std::unique_ptr<font> small;
  std::string dir;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the running test, so that no two tests of this fixture share files.
    dir = std::string("ps_") + info->name();
    // Files left by an earlier run could be read back at set-up, or pass for files this run wrote.
    std::system(("rm -rf " + dir).c_str());
    user.reset(new sound_test::own_user_dir(dir));
    // The closing slash is needed, as file names are appended directly, giving for example
    // country/index.
    country_data_dir = dir + "/country/";
    mkdir(country_data_dir.c_str(), 0755);
    sound_test::spit(country_data_dir + "index", "1\nLand\n");
    sound_test::spit(country_data_dir + "Land", "num_areas 1\nnum_points 3\nbbox 0 0 1 1\n0 0 1 0 1 1\n");
    script_fixture::SetUp();
    sound_test::spit(dir + "/small.fnt", small_font_text);
    small.reset(new font("small.fnt"));
    screen_font = small.get();
    NUM_SINE_SAMPLES = 100;
    make_plugins(l);
    setup_plugins();
  }
  // The base fixture shuts down first, while the font and the user folder still exist. screen_font
  // is then cleared before its font is freed, so it is not left dangling.
  void TearDown() override {
    script_fixture::TearDown();
    screen_font = nullptr;
    small.reset();
    user.reset();
    country_data_dir.clear();
    // The script test changes this and the two resampling values. They outlive the fixture, so
    // they are reset here.
    NUM_SINE_SAMPLES = 100;
    plugin_resample = 1;
    plugin_resample_limit = 0.0001f;
  }
};

// Set-up order and browser order are separate lists: Fractaliser is set up first but stands at
// index 6 in the browser. The indices matter to scripts, since current_plugin counts in browser
// order.
TEST_F(PluginSet, SetUpInItsOrderAndListedInTheBrowsersOrder) {
  std::vector<std::string> setups;
  for (const std::string& line : log_lines())
    if (line.rfind("*** setting up plugin: ", 0) == 0) setups.push_back(line);
  EXPECT_EQ(setups, (std::vector<std::string>{
                        "*** setting up plugin: Fractaliser +++", "*** setting up plugin: Rose_Milker +++",
                        "*** setting up plugin: Circler +++", "*** setting up plugin: Spiraler +++",
                        "*** setting up plugin: Starrer +++", "*** setting up plugin: Lissajous +++",
                        "*** setting up plugin: Superformula +++", "*** setting up plugin: XY Warper +++",
                        "*** setting up plugin: Countries +++", "*** setting up plugin: Sine_Mixer +++",
                        "*** setting up plugin: Morpher +++", "*** setting up plugin: Number +++"}));
  std::vector<std::string> titles;
  for (plugin* p : main_plugin_browser->plugins) titles.push_back(p->name);
  EXPECT_EQ(titles, (std::vector<std::string>{"Superformula", "Starrer", "XY Warper", "Countries", "Lissajous",
                                              "Number", "Fractaliser", "Morpher", "Spiraler", "Rose_Milker",
                                              "Sine_Mixer", "Circler"}));
  EXPECT_EQ(main_plugin_browser->plugin_list.items, titles);
  // each behind its Auto apply and Apply, with the controls its layout file keeps
  std::pair<plugin*, size_t> controls[] = {{fractaliser_plugin, 10}, {warper_plugin, 3}, {countries_plugin, 6},
                                           {morpher_plugin, 12}, {number_plugin, 16}};
  for (auto& c : controls) {
    // These counts match the record counts of the same plug-ins' d_ files in the last test, so a
    // control added to one of them changes both tables.
    EXPECT_EQ(c.first->ctrls.size(), c.second) << c.first->name;
    EXPECT_EQ(c.first->ctrls[0], &c.first->auto_apply) << c.first->name;
  }
  std::vector<curve_editor*> editors = plugin_editor_screens();
  EXPECT_EQ(editors.size(), 9u);
  EXPECT_EQ(std::count(editors.begin(), editors.end(), nullptr), 0);
  EXPECT_EQ(editors.back(), &sine_mixer_plugin->custom_sin_editor);
  EXPECT_EQ(seed_editor_screen(), &fractaliser_plugin->seed_editor);
  EXPECT_EQ(warp_editor_screen(), &warper_plugin->warp_editor);
}

// The rows share one session and run in order, each starting from what the earlier ones set. An
// index below 0 goes to the last plug-in, 11, and one past the end goes to 0 rather than wrapping:
// 100 gives 0, not 100 % 12 = 4. sine_mixer reads 1 while plug-in 10, Sine_Mixer, is current.
TEST_F(PluginSet, TheScriptKeysReachTheBrowserAndTheSineMixer) {
  struct {
    const char* script;
    const char* answer;
  } cases[] = {
      {"gv sine_mixer fold_plugins current_plugin", "0 1 0"},  // as set-up leaves it
      {"sv current_plugin -1; gv current_plugin", "11"},
      {"sv current_plugin 100; gv current_plugin", "0"},
      {"sv current_plugin 12; gv current_plugin", "0"},
      {"sv fold_plugins 1; gv fold_plugins", "1"},
      {"sv current_plugin 10; gv sine_mixer fold_plugins", "1 0"},
      {"sv current_plugin 0; gv sine_mixer", "0"},
      {"sv nss 2; gv nss", "4"},
      {"sv num_sine_samples 50; gv num_sine_samples", "50"},
      {"sv nss 100000", "nss: 100000 is not a whole number up to 8192"},
      {"sv plu.res 0 plu.res.lim 0.25", ""},
      {"gv plu.res", "plu.res: not found."},
      {"sv current_plugin abc", "current_plugin: abc is not a whole number"},
  };
  for (auto& c : cases) EXPECT_EQ(eval(c.script), c.answer) << c.script;
  EXPECT_EQ(plugin_resample, 0);
  EXPECT_FLOAT_EQ(plugin_resample_limit, 0.25f);
  // Still 50 from the earlier row: the refused 100000 left the count and its slider alone.
  EXPECT_EQ(sine_mixer_plugin->sp_points.value_field.text, "50");
  EXPECT_EQ(main_plugin_browser->title.text, "Superformula");
}

TEST_F(PluginSet, EachWritesItsFilesAsItGoes) {
  eval("sv nss 2");
  // After this the plug-ins are gone and their global pointers are null, as the last checks show,
  // so everything below reads only files and the log.
  l.run_all();
  // The 2 asked for was raised to the minimum of 4. rfind from position 0 tests the start of the
  // text only.
  EXPECT_EQ(read_file(dir + "/p_Sine_Mixer").rfind("num_points 4 make_shapeform ", 0), 0u);
  EXPECT_EQ(read_file(dir + "/p_Starrer"), "steps 0\n");
  EXPECT_EQ(read_file(dir + "/circler.scr"), "0 0 0");
  struct {
    const char* file;
    int records;
  } layouts[] = {{"d_plugin_browser", 4}, {"d_circler", 6},    {"d_rose_milker", 7}, {"d_spiraler", 6},
                 {"d_lissajous", 5},      {"d_superformula", 7}, {"d_starrer", 3},     {"d_sine_mixer", 7},
                 {"d_countries", 6},      {"d_number", 16},      {"d_fractaliser", 10}, {"d_morpher", 12},
                 {"d_warper", 3},         {"p_Countries", 3},    {"p_Number", 12},      {"p_Fractaliser", 1},
                 {"p_Morpher", 1}};
  for (auto& f : layouts) {
    std::string text = read_file(dir + "/" + f.file);
    // Each record ends in a newline, so counting newlines counts records.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), f.records) << f.file;
  }
  EXPECT_EQ(read_file(dir + "/p_Countries"), "id -1\narea_id 0\nstep 1\n");
  // the curves that never read are not written as empty ones over the missing files
  for (const char* none : {"p_XY Warper", "rose_milker_radius.crv", "seed.crv", "morph_source.crv",
                           "morph_target.crv", "warpx.crv", "warpy.crv"})
    EXPECT_EQ(read_file(dir + "/" + none), "") << none << " is not written";
  bool destroyed = false;
  for (const std::string& line : log_lines()) destroyed = destroyed || line == "--- destroyed sine mixer ---";
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(main_plugin_browser, nullptr);
  EXPECT_EQ(sine_mixer_plugin, nullptr);
}

}  // namespace
