// Row handlers of the screens' set-var and get-var keys.
#include "frame/screen_vars.h"
#include "frame/console.h"
#include "frame/instruments.h"

// Setters return true even for an unknown name or an absent console; getters answer from the live
// state.
bool set_instrument_var(var_args& a) {
  current_instrument_name = a.word();
  update_instrument_index();
  return true;
}

void get_instrument_var(std::string& answer) { put(answer, current_instrument_name); }

bool set_fold_console_var(var_args& a) {
  int f = a.int_value();
  if (cons) cons->set_folded(f);
  return true;
}

// Without a console the answer is 1, as if folded.
void get_fold_console_var(std::string& answer) { put(answer, cons ? cons->folded : 1); }
