// The binaural drones' script command: sounder creates, edits, deletes, syncs, counts, shares out
// and lists the binaural drones. The instrument offers it when it is built.
#pragma once
#include "stage/command.h"

namespace cmd {

/*
 * sounder c|create HZ LEFT RIGHT SIDE: a drone named by HZ in 9 significant digits, fading in.
 * sounder e|edit ID hz|l|r VALUE: retunes drone ID, or makes it a left (l) or right (r) drone of
 * that volume with a fade. sounder d|delete ID: drone ID goes at once. sounder s|sync: every tone
 * restarts at phase 0. sounder n|number: answers the count. sounder m|maximise TOTAL: every
 * volume becomes TOTAL / count. sounder l|list: a console line per drone. sounder g|get ID:
 * answers "HZ LEFT RIGHT SIDE" of drone ID (HZ in 9 significant digits, as names are), for the
 * scripts that fade drones out and make them again.
 * An ID outside the list prints the console line "bad sounder id"; a number that is none, or is
 * out of bounds (Hz 0 to 100000, volumes 0 to 1, side 1 or 2), answers "sounder: WORD is not a
 * number"; either way nothing changes. A missing or unknown sub-command, or an edit of another
 * param than hz, l or r, is refused with an answer that names the ones there are.
 */
struct sounder : command {
  using command::command;
  bool operator()(tokenizer& args) override;
};

}  // namespace cmd

// offer_sounding_board_commands: sounder is built from here (stage/command.h).
void offer_sounding_board_commands();
