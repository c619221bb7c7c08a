// The sounder command over the binaural drones.
#include "instruments/sounding_board_commands.h"
#include <cstdint>
#include <cstdio>
#include <sstream>
#include "base/console_sink.h"
#include "instruments/sounding_board.h"

namespace {

// The largest total maximise shares out: far past full scale, which each volume keeps under.
const long long max_total = 1000;

// read_id: the next word as a drone's id. Result: false when it is no whole number (answered) or
// names no drone (the console line "bad sounder id").
bool read_id(tokenizer& args, const command& c, const sounding_board& b, int& id) {
  if (!read_number(args, c, (long long)INT32_MIN, (long long)INT32_MAX, id)) return false;
  if (id >= 0 && id < b.num_drones()) return true;
  console_print("bad sounder id", console_sink::current);
  return false;
}

bool read_volume(tokenizer& args, const command& c, float& v) {
  return read_number(args, c, 0.0, sounding_board::max_volume, v);
}

}  // namespace

bool cmd::sounder::operator()(tokenizer& args) {
  std::string sub;
  args >> sub;
  sounding_board* b = binaural_drones_instrument;
  if (!b) return false;
  if (sub == "c" || sub == "create") {
    float hz = 0, left = 0, right = 0;
    int side = 0;
    if (!read_number(args, *this, 0.0, sounding_board::max_hz, hz) || !read_volume(args, *this, left) ||
        !read_volume(args, *this, right) || !read_number(args, *this, 0LL, 2LL, side))
      return false;
    char name[32];
    std::snprintf(name, sizeof name, "%.9g", hz);
    // a drone keeps its side in the file, which takes only 1 or 2
    return b->create_drone(name, hz, left, right, side == binaural_right ? binaural_right : binaural_left);
  }
  if (sub == "e" || sub == "edit") {
    int id = 0;
    if (!read_id(args, *this, *b, id)) return false;
    std::string param;
    args >> param;
    float value = 0;
    if (param == "hz") {
      if (!read_number(args, *this, 0.0, sounding_board::max_hz, value)) return false;
    } else if (param == "l" || param == "r") {
      if (!read_volume(args, *this, value)) return false;
    } else {
      return refuse(*this, "edit " + (param.empty() ? std::string("needs") : param + " is not") + " hz, l or r");
    }
    return b->edit_drone(id, param, value);
  }
  if (sub == "d" || sub == "delete") {
    int id = 0;
    return read_id(args, *this, *b, id) && b->delete_drone(id);
  }
  if (sub == "s" || sub == "sync") {
    b->sync_all();
  } else if (sub == "n" || sub == "number") {
    set_result(std::to_string(b->num_drones()));
  } else if (sub == "m" || sub == "maximise") {
    int total = 0;
    if (!read_number(args, *this, 0LL, max_total, total)) return false;
    b->maximise_volumes(total);
  } else if (sub == "l" || sub == "list") {
    b->list_drones();
  } else if (sub == "g" || sub == "get") {
    int id = 0;
    if (!read_id(args, *this, *b, id)) return false;
    const binaural_drone& d = b->drones[id];
    // the pitch as the drone's name gives it, so a drone made again from the answer is the same
    char hz[32];
    std::snprintf(hz, sizeof hz, "%.9g", d.hz);
    std::ostringstream answer;
    answer << hz << ' ' << d.left << ' ' << d.right << ' ' << d.side;
    set_result(answer.str());
  } else {
    return refuse(*this, (sub.empty() ? std::string("needs") : sub + " is not") +
                             " one of c, create, e, edit, d, delete, s, sync, n, number, m, maximise, l, list, g and get");
  }
  return true;
}

void offer_sounding_board_commands() { offer_command("sounder", make_command_of<cmd::sounder>); }
