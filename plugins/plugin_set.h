// The twelve plug-ins as the program's globals, and the browser that shows them. They are built
// in one order (which is also the reverse of their destruction, each writing its layout and
// parameter files as it goes), set up in another once the font is there (each set-up logged as
// "*** setting up plugin: TITLE +++"), and listed by the browser in a third.
#pragma once
#include <vector>

class circler;
class countries;
class curve_editor;
class fractaliser;
class lifetimes;
class lissajous;
class morpher;
class number;
class plugin;
class rose_milker;
class sine_mixer;
class spiraler;
class starrer;
class superformula;
class warper;

extern fractaliser* fractaliser_plugin;
extern rose_milker* rose_milker_plugin;
extern circler* circler_plugin;
extern spiraler* spiraler_plugin;
extern starrer* starrer_plugin;
extern lissajous* lissajous_plugin;
extern superformula* superformula_plugin;
extern warper* warper_plugin;
extern countries* countries_plugin;
extern morpher* morpher_plugin;
extern number* number_plugin;
extern sine_mixer* sine_mixer_plugin;

// make_plugins: the twelve in their order of construction, then main_plugin_browser; each
// teardown recorded in l (a plug-in writes its files just before it goes).
void make_plugins(lifetimes& l);
/*
 * setup_plugins: every plug-in's set-up in the set-up order, each between "*** setting up
 * plugin: " + title and " +++" on one log line (what a set-up logs itself falls between), then
 * the browser's over the list order.
 */
void setup_plugins();
// update_plugins: after a size or font change: the plug-ins in the set-up order, then the browser.
void update_plugins();
// plugin_editor_screens: the plug-ins' curve editors in the order of their screen table entries:
// the spiraler's sin, cos and radius, the rose milker's sin and cos, the circler's sin, cos and
// radius, the sine mixer's sine; null in the places of an absent plug-in.
std::vector<curve_editor*> plugin_editor_screens();
// seed_editor_screen, warp_editor_screen: the fractaliser's seed editor and the XY warper's
// editor of its transfer curves, for their entries of the screen table; null while absent.
curve_editor* seed_editor_screen();
curve_editor* warp_editor_screen();
// reset_plugin_edit_buttons: the fractaliser's and the warper's "Go back" become "Edit" again
// (an instrument was entered, or an editor chosen another way).
void reset_plugin_edit_buttons();
// plugins_in_list_order: the browser's list: Superformula, Starrer, XY Warper, Countries,
// Lissajous, Number, Fractaliser, Morpher, Spiraler, Rose_Milker, Sine_Mixer, Circler.
std::vector<plugin*> plugins_in_list_order();
