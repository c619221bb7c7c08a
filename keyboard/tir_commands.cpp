// The microtonal keyboard's script commands: set-drone and get-drone over its drones.
#include "keyboard/tir_commands.h"
#include <sstream>
#include <vector>
#include "base/checked_number.h"
#include "keyboard/tir.h"

// A volume is a height over the board's in board heights, as loud as a drone's voice sounds
// (max_voice_level): the top of the board, or as far below its bottom.
static const double max_volume = max_voice_level;

// drone_ids: the next word as a list of drone ids; false, with the refusal, when it is missing
// or holds a word that is not a whole number.
static bool drone_ids(tokenizer& args, const command& c, std::vector<int>& ids) {
  std::vector<std::string> words;
  if (!read_list(args, c, "a list of drone ids", words)) return false;
  ids.assign(words.size(), 0);
  for (size_t i = 0; i < words.size(); ++i)
    if (!parse_int(words[i], INT32_MIN, INT32_MAX, ids[i])) return refuse(c, words[i] + " is not a drone id");
  return true;
}

bool cmd::set_drone::operator()(tokenizer& args) {
  std::string param;
  args >> param;
  if (param != "volume" && param != "v") {
    set_result("bad param");
    return false;
  }
  std::vector<int> ids;
  std::vector<std::string> volumes;
  if (!drone_ids(args, *this, ids) || !read_list(args, *this, "a list of volumes", volumes)) return false;
  tir* k = microtonal_keyboard_instrument;
  if (ids.empty() || volumes.empty() || !k) return false;
  bool ok = true;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string& w = volumes[i < volumes.size() ? i : volumes.size() - 1];
    float v = 0;
    if (!parse_float(w, -max_volume, max_volume, v)) {
      set_result("set-drone: " + w + " is not a volume from -1 to 1");
      ok = false;
      continue;
    }
    k->drones.set_volume(ids[i], v);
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
    std::vector<int> ids;
    if (!drone_ids(args, *this, ids)) return false;
    std::ostringstream answer;
    for (int id : ids) {
      const drone* d = k->drones.find(id);
      answer << (d ? d->volume : 0.0f) << ' ';
    }
    set_result(answer.str());
  } else if (what == "selected" || what == "s") {
    set_result(k->drones.selected_ids());
  } else {
    return refuse(*this, (what.empty() ? std::string("needs") : what + " is not") +
                             " one of n, num_drones, volume, v, selected and s");
  }
  return true;
}

void offer_tir_commands() {
  offer_command("set-drone", make_command_of<cmd::set_drone>);
  offer_command("get-drone", make_command_of<cmd::get_drone>);
}
