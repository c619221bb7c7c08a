// The plug-ins' globals: their tables of construction, set-up and listing.
#include "plugins/plugin_set.h"
#include "base/lifetimes.h"
#include "base/log.h"
#include "plugins/angle_tracers.h"
#include "plugins/countries.h"
#include "plugins/formula_plugins.h"
#include "plugins/fractaliser.h"
#include "plugins/morpher.h"
#include "plugins/number.h"
#include "plugins/plugin_browser.h"
#include "plugins/sine_mixer.h"
#include "plugins/starrer.h"
#include "plugins/warper.h"

// Keeps each plug-in in a global pointer and drives them all through a table of function pointers,
// so building, set-up and listing are loops over rows. make_plugins fills the pointers,
// setup_plugins then prepares the objects and hands them to the browser, and update_plugins goes
// through them in the same order as the set-up. The order arrays hold row numbers of the table, so
// they and the table must change together. A null pointer stands for an absent plug-in, which the
// later loops pass over.
fractaliser* fractaliser_plugin = nullptr;
rose_milker* rose_milker_plugin = nullptr;
circler* circler_plugin = nullptr;
spiraler* spiraler_plugin = nullptr;
starrer* starrer_plugin = nullptr;
lissajous* lissajous_plugin = nullptr;
superformula* superformula_plugin = nullptr;
warper* warper_plugin = nullptr;
countries* countries_plugin = nullptr;
morpher* morpher_plugin = nullptr;
number* number_plugin = nullptr;
sine_mixer* sine_mixer_plugin = nullptr;

namespace {

// The global's address is a template argument, so every instance is a plain function without
// parameters and fits a plugin_row.
template <class P, P** slot>
void build() {
  *slot = new P();
}
// Reads the global at the time of the call, so it gives null before build and again after destroy.
template <auto* slot>
plugin* get() {
  return *slot;
}
template <auto* slot>
void destroy() {
  // The pointer is cleared at the end, so a second call, or one for a plug-in never built, does
  // nothing.
  if (!*slot) return;
  (*slot)->save_files();
  delete *slot;
  *slot = nullptr;
}

// One plug-in's row. The three functions hide the concrete type: callers see only plugin pointers,
// while make and destroy still work on the real class.
struct plugin_row {
  const char* global;  // the global's name, for the teardown list
  void (*make)();
  plugin* (*get)();
  void (*destroy)();
};

// In the order of construction.
const plugin_row plugin_table[] = {
    {"fractaliser_plugin", build<fractaliser, &fractaliser_plugin>, get<&fractaliser_plugin>,
     destroy<&fractaliser_plugin>},
    {"rose_milker_plugin", build<rose_milker, &rose_milker_plugin>, get<&rose_milker_plugin>,
     destroy<&rose_milker_plugin>},
    {"circler_plugin", build<circler, &circler_plugin>, get<&circler_plugin>, destroy<&circler_plugin>},
    {"spiraler_plugin", build<spiraler, &spiraler_plugin>, get<&spiraler_plugin>, destroy<&spiraler_plugin>},
    {"starrer_plugin", build<starrer, &starrer_plugin>, get<&starrer_plugin>, destroy<&starrer_plugin>},
    {"lissajous_plugin", build<lissajous, &lissajous_plugin>, get<&lissajous_plugin>, destroy<&lissajous_plugin>},
    {"superformula_plugin", build<superformula, &superformula_plugin>, get<&superformula_plugin>,
     destroy<&superformula_plugin>},
    {"warper_plugin", build<warper, &warper_plugin>, get<&warper_plugin>, destroy<&warper_plugin>},
    {"countries_plugin", build<countries, &countries_plugin>, get<&countries_plugin>, destroy<&countries_plugin>},
    {"morpher_plugin", build<morpher, &morpher_plugin>, get<&morpher_plugin>, destroy<&morpher_plugin>},
    {"number_plugin", build<number, &number_plugin>, get<&number_plugin>, destroy<&number_plugin>},
    {"sine_mixer_plugin", build<sine_mixer, &sine_mixer_plugin>, get<&sine_mixer_plugin>,
     destroy<&sine_mixer_plugin>},
};
// Sizes both order arrays. Too many numbers in one fail to compile, but too few are filled up with
// 0, which would name the fractaliser's row twice. A row inserted in the middle shifts those after
// it: put one before row 8 and countries becomes 9.
constexpr int num_plugins = sizeof plugin_table / sizeof plugin_table[0];

// Rows of plugin_table in the set-up order: fractaliser, rose milker, circler, spiraler,
// starrer, Lissajous, superformula, XY warper, countries, sine mixer, morpher, number.
const int setup_order[num_plugins] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10};
// Rows of plugin_table in the browser's list order (see plugins_in_list_order).
const int list_order[num_plugins] = {6, 4, 7, 8, 5, 10, 0, 9, 3, 1, 11, 2};

}  // namespace

void make_plugins(lifetimes& l) {
  for (const plugin_row& row : plugin_table) {
    row.make();
    l.on_exit(row.global, row.destroy);
  }
  // Made last, so with teardown in reverse the browser goes while the plug-ins it points to still
  // exist.
  make_global(l, "main_plugin_browser", main_plugin_browser);
}

void setup_plugins() {
  for (int i : setup_order) {
    plugin* p = plugin_table[i].get();
    if (!p) continue;
    log_file << "*** setting up plugin: " << p->name;
    p->setup();
    log_file << " +++" << std::endl;
  }
  // Has to follow the loop: the browser goes through each plug-in's ctrls once, and controls
  // appended later would not move with its title.
  if (main_plugin_browser) main_plugin_browser->setup(plugins_in_list_order());
}

void update_plugins() {
  for (int i : setup_order)
    if (plugin* p = plugin_table[i].get()) p->update();
  if (main_plugin_browser) main_plugin_browser->update();
}

// The editor is a member of the plug-in, so the pointer is good only as long as the plug-in lives.
curve_editor* seed_editor_screen() { return fractaliser_plugin ? &fractaliser_plugin->seed_editor : nullptr; }

curve_editor* warp_editor_screen() { return warper_plugin ? &warper_plugin->warp_editor : nullptr; }

void reset_plugin_edit_buttons() {
  if (fractaliser_plugin) fractaliser_plugin->reset_edit_button();
  if (warper_plugin) warper_plugin->reset_edit_button();
}

// list_order starts with 6, the superformula's row, and ends with 2, the circler's. An absent
// plug-in is dropped and the later ones move up, unlike in plugin_editor_screens.
std::vector<plugin*> plugins_in_list_order() {
  std::vector<plugin*> list;
  for (int i : list_order)
    if (plugin* p = plugin_table[i].get()) list.push_back(p);
  return list;
}

// The result has 3 + 2 + 3 + 1 = 9 entries in every case. Without the rose milker, entries 3 and 4
// are null and the circler's still start at 5.
std::vector<curve_editor*> plugin_editor_screens() {
  std::vector<curve_editor*> screens;
  // an absent plug-in keeps its entries, empty, so the others stay where the table has them
  auto take = [&](ui_sin_cos_radius* scr, int count) {
    for (int i = 0; i < count; ++i) screens.push_back(scr ? scr->editors()[i] : nullptr);
  };
  take(spiraler_plugin ? &spiraler_plugin->sin_cos_radius : nullptr, 3);
  take(rose_milker_plugin ? &rose_milker_plugin->sin_cos_radius : nullptr, 2);
  take(circler_plugin ? &circler_plugin->sin_cos_radius : nullptr, 3);
  screens.push_back(sine_mixer_plugin ? &sine_mixer_plugin->custom_sin_editor : nullptr);
  return screens;
}
