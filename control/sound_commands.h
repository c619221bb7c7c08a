// The sound commands: set-scope and get-scope keep three numbers per channel for the scripts
// (the oscilloscope draws that channel in them as a colour); set-audio reopens the audio stream
// with another device, sample rate or buffer size. The drone commands are the microtonal
// keyboard's own (keyboard/tir_commands.h).
#pragma once
#include "stage/command.h"

namespace cmd {

// The numbers set-scope keeps: left, then right; 0 until set.
extern float scope_values[2][3];

struct set_scope : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};
struct get_scope : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

/*
 * set-audio sub value ...: the sub-keys device (d), sample_rate (sr) and samples_per_channel
 * (spc), each with a whole number, in any order and number, until the first other word; each
 * starts from the value in use. Without a sub-key nothing happens, and the answer says which
 * sub-keys there are. Otherwise the stream reopens
 * with the three (stage/audio_reopen.h): no answer when it opened, else "set-audio: couldnt open
 * the audio stream (the log says why)". A rate or a buffer size outside what the audio output
 * takes, or a value that is not a whole number, is refused with an answer and nothing reopens.
 */
struct set_audio : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd
