// The plug-ins' set-var and get-var rows.
#include "control/plugin_vars.h"
#include <cstdint>
#include "plugins/plugin.h"
#include "plugins/plugin_browser.h"
#include "plugins/plugin_set.h"
#include "plugins/sine_mixer.h"

// Passes script values between the key table and the plug-in browser, the thinning values and the
// sine mixer. The browser and mixer setters read their value word before testing for the object,
// because a word left unread would be taken as the next key. A false result ends the whole set-var
// call.
bool set_current_plugin_var(var_args& a) {
  int i = 0;
  if (!a.int_in(INT32_MIN, INT32_MAX, i)) return false;
  if (main_plugin_browser) main_plugin_browser->set_current(i);
  return true;
}

void get_current_plugin_var(std::string& answer) { put(answer, main_plugin_browser ? main_plugin_browser->cur : 0); }

bool set_fold_plugins_var(var_args& a) {
  int f = 0;
  if (!a.int_in(INT32_MIN, INT32_MAX, f)) return false;
  if (main_plugin_browser) main_plugin_browser->set_fold(f);
  return true;
}

void get_fold_plugins_var(std::string& answer) {
  put(answer, main_plugin_browser ? main_plugin_browser->is_folded() : 0);
}

bool set_plugin_resample_var(var_args& a) { return set_value<&plugin_resample>(a); }

bool set_plugin_resample_limit_var(var_args& a) { return set_value<&plugin_resample_limit>(a); }

bool set_num_sine_samples_var(var_args& a) {
  int n = 0;
  // The low end is open so that a small count is raised below, not refused: -5 becomes
  // MIN_SINE_SAMPLES.
  if (!a.int_in(INT32_MIN, max_sine_samples, n)) return false;
  if (n < MIN_SINE_SAMPLES) n = MIN_SINE_SAMPLES;
  // Without a mixer the count goes straight into the global that get-var answers from.
  if (sine_mixer_plugin) sine_mixer_plugin->set_num_samples(n);
  else NUM_SINE_SAMPLES = n;
  return true;
}

void get_num_sine_samples_var(std::string& answer) { put(answer, NUM_SINE_SAMPLES); }

void get_sine_mixer_var(std::string& answer) { put(answer, sine_mixer_plugin ? sine_mixer_plugin->shown() : 0); }
