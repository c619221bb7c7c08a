// set-drone and get-drone over the microtonal keyboard's drones.
#include "control/drone_commands.h"
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>
#include "keyboard/tir.h"

// Sets and reports drone volumes by drone id, and reports the number of drones and the selected
// ids. Both commands reach the drones through microtonal_keyboard_instrument and fail without it.
// Text for the script goes out through set_result, while the returned bool tells success.
bool cmd::set_drone::operator()(tokenizer& args) {
  std::string param, ids_word, volumes_word;
  args >> param >> ids_word >> volumes_word;
  if (param != "volume" && param != "v") {
    set_result("bad param");
    return false;
  }
  std::vector<int> ids;
  std::vector<std::string> volumes;
  tokenize_ints(ids_word, ids);
  tokenize_strings(volumes_word, volumes);
  tir* k = microtonal_keyboard_instrument;
  if (ids.empty() || volumes.empty() || !k) return false;
  bool ok = true;
  for (size_t i = 0; i < ids.size(); ++i) {
    // The last volume serves all remaining ids: ids 4, 5, 6 with volumes 0.2, 0.7 get 0.2, 0.7,
    // 0.7. Surplus volumes are ignored.
    const std::string& w = volumes[i < volumes.size() ? i : volumes.size() - 1];
    // read as a C number, so that "nan" and "inf" are seen and refused rather than read as 0
    float v = std::strtof(w.c_str(), nullptr);
    // A refused volume skips its own drone only; the others are still set, though the command
    // returns false.
    if (!std::isfinite(v)) {
      set_result("bad volume: " + w);
      ok = false;
      continue;
    }
    k->set_drone_volume(ids[i], v);
  }
  return ok;
}

bool cmd::get_drone::operator()(tokenizer& args) {
  std::string what;
  args >> what;
  tir* k = microtonal_keyboard_instrument;
  if (!k) return false;
  if (what == "n" || what == "num_drones") {
    set_result(std::to_string(k->drones.size()));
  } else if (what == "volume" || what == "v") {
    std::string ids_word;
    args >> ids_word;
    std::vector<int> ids;
    tokenize_ints(ids_word, ids);
    std::ostringstream answer;
    for (int id : ids) {
      const drone* d = k->find_drone(id);
      // An unknown id answers 0, so the values stay in step with the ids asked for.
      answer << (d ? d->volume : 0.0f) << ' ';
    }
    set_result(answer.str());
  } else if (what == "selected" || what == "s") {
    set_result(k->get_selected_drone_ids());
  } else {
    return false;
  }
  return true;
}
