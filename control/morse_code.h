// The morse-code generator: the script command morse-code spells a text in Morse code as one
// curve on the curve clipboard, ready to be pasted into any curve editor. Each symbol is a
// building-block curve (dot, dash, the space inside a letter, between letters and at a blank),
// joined end to start and stretched to the length asked for. The building blocks have a curve
// editor of their own ("morse-code.ed") and are kept in the user folder; the table of codes is
// the file "i8n_morse_code".
#pragma once
#include <istream>
#include <map>
#include <string>
#include "stage/command.h"
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "sound/multi_curve.h"

// Bounds of the table file and of a text: no real code is longer, and a text past it is not
// something to play.
constexpr int max_morse_entries = 4096;
constexpr int max_morse_code_length = 32;
constexpr int max_morse_text = 4096;

/*
 * read_morse_table: a key word, the count n, then n pairs of a character (the next non-blank
 * one) and its code (the next word of '.' and '-'). A character listed twice keeps the later
 * code. Result: false, with the table unchanged, for a truncated or garbage text.
 */
bool read_morse_table(std::istream& in, std::map<char, std::string>& table);

namespace cmd {

class morse_code : public command {
 public:
  std::map<char, std::string> table;  // upper-case letters and the other characters to codes
  int num_entries = 0;                // as read from the table file
  multi_curve dot, dash, inner_space, letter_space, word_space;
  int loaded[5] = {0, 0, 0, 0, 0};    // which building block read from its file
  morse_code_listener listener;
  curve_editor editor{"morse-code.ed", "curve_editor.hlp"};
  int first_piece = 1;                // the next piece starts the curve
  float origin_x = 0, origin_y = 0;   // where the piece being joined starts
  float end_x = 0, end_y = 0;         // the last vertex placed

  /*
   * morse_code: loads the building blocks (dot.crv, dash.crv, inner.crv, letter.crv, word.crv)
   * and the table, and gives the editor the five curves.
   * Side effects: their log lines; morse_code_editor.
   */
  morse_code(const std::string& long_name, const std::string& short_name);
  // ~morse_code: saves the building blocks to the files they were read from.
  ~morse_code() override;

  bool load_table(const std::string& file_name);
  // morse-code text length: the text upper-cased, spelled onto the clipboard, its last vertex at
  // x = length (a length not above 0 is 1). Answers "morse code on copy curve. go paste!".
  bool operator()(tokenizer& args) override;
  // make_curve: the clipboard becomes the text spelled; false when nothing was spelled.
  bool make_curve(const std::string& text, float length);
  void append_piece(const multi_curve& piece);
  static void scale_to_length(multi_curve& c, float length);
};

}  // namespace cmd

extern curve_editor* morse_code_editor;  // the building blocks' editor; null without the command
