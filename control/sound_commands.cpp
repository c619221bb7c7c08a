// set-scope and get-scope, and set-audio. A triple given short keeps what it had in the places
// not given.
#include "control/sound_commands.h"
#include <climits>
#include <cstdio>
#include <vector>
#include "editors/oscilloscope.h"
#include "sound/audio_output.h"
#include "stage/audio_reopen.h"

namespace cmd {

float scope_values[2][3] = {};

// side: 0 for "left" or "l", 1 for "right" or "r"; -1, with the refusal, for anything else.
static int side(tokenizer& args, const command& c) {
  std::string word;
  args >> word;
  if (word == "left" || word == "l") return 0;
  if (word == "right" || word == "r") return 1;
  refuse(c, (word.empty() ? std::string("needs a side") : word + " is not a side") + " (left, l, right or r)");
  return -1;
}

bool set_scope::operator()(tokenizer& args) {
  int s = side(args, *this);
  if (s < 0) return false;
  std::vector<float> v;
  if (!read_numbers(args, *this, "a list of three numbers", v)) return false;
  for (size_t i = 0; i < v.size() && i < 3; ++i) scope_values[s][i] = v[i];
  if (scope) {
    if (s == 0) scope->set_colors(scope_values[0], nullptr);
    else scope->set_colors(nullptr, scope_values[1]);
  }
  return true;
}

bool get_scope::operator()(tokenizer& args) {
  int s = side(args, *this);
  if (s < 0) return false;
  char text[96];
  std::snprintf(text, sizeof text, "%f %f %f", scope_values[s][0], scope_values[s][1],
                scope_values[s][2]);
  set_result(text);
  return true;
}

// within: the value is one the audio output takes, else the answer says what it takes.
static bool within(const char* what, int v, long long low, long long high) {
  if (v >= low && v <= high) return true;
  set_result("set-audio: " + std::string(what) + " " + std::to_string(v) + " is not from " + std::to_string(low) +
             " to " + std::to_string(high));
  return false;
}

bool set_audio::operator()(tokenizer& args) {
  if (!audio_out) {
    set_result("set-audio: there is no audio output");
    return false;
  }
  int device = audio_out->current_device, rate = audio_out->sample_rate;
  int frames = (int)audio_out->samples_per_channel;
  int given = 0;
  for (;; ++given) {
    std::string sub;
    args >> sub;
    if (sub == "device" || sub == "d") {
      if (!read_number(args, *this, (long long)INT_MIN, (long long)INT_MAX, device)) return false;
    } else if (sub == "sample_rate" || sub == "sr") {
      if (!read_number(args, *this, (long long)INT_MIN, (long long)INT_MAX, rate)) return false;
      if (!within("sample_rate", rate, audio_output::min_rate, audio_output::max_rate)) return false;
    } else if (sub == "samples_per_channel" || sub == "spc") {
      if (!read_number(args, *this, (long long)INT_MIN, (long long)INT_MAX, frames)) return false;
      if (!within("samples_per_channel", frames, audio_output::min_frames, audio_output::max_frames)) return false;
    } else {
      // the first other word ends the list; with nothing before it the call has nothing to do
      if (!given)
        return refuse(*this, (sub.empty() ? std::string("needs") : sub + " is not") +
                                 " one of device (d), sample_rate (sr) and samples_per_channel (spc), with a whole number");
      break;
    }
  }
  if (!reopen_audio(device, rate, frames)) {
    set_result("set-audio: couldnt open the audio stream (the log says why)");
    return false;
  }
  return true;
}

}  // namespace cmd
