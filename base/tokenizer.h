// The tokenizer reads words and numbers one after another, either out of a text split at a set of
// blank characters (text mode) or out of a list of words that is already split (word-list mode).
// Reading never fails: past the end every read gives the empty word, so callers tell a missing
// argument by the empty word, and numbers read 0. The script commands get their arguments as a
// word list; the console splits answers into lines with a text-mode tokenizer.
#pragma once
#include <string>
#include <vector>

class tokenizer {
 public:
  std::vector<std::string> words;  // the words of word-list mode
  int list_mode = 0;               // 1 in word-list mode, 0 in text mode
  int word_index = 0;              // word-list mode: the next word to hand out
  std::string blanks = " ";        // text mode: the characters that separate words
  std::string text;                // text mode: the text being read
  int text_length = 0;             // its length
  int blanks_length = 1;           // the number of blank characters
  int position = -1;               // text mode: the next character to look at; -1 for an empty text
  std::string token;               // the word being built

  tokenizer() = default;
  tokenizer(const std::string& text, const std::string& blanks);
  explicit tokenizer(const std::vector<std::string>& words);

  // set: text mode over a new text and blank set, from its start.
  void set(const std::string& text, const std::string& blanks = " ");

  tokenizer& operator>>(std::string& out);  // the next word, "" when none is left
  tokenizer& operator>>(float& out);        // the next word through atof: 0 for "" or a non-number
  tokenizer& operator>>(int& out);          // the next word through atoi: likewise
  tokenizer& operator>>(char& out);         // its first character; unchanged for the empty word

  // has_word: a word is left to read, an empty one included in word-list mode (a script's {}):
  // what tells a missing argument from an empty one.
  bool has_word() const;

  // rest: word-list mode: every word not read yet, each followed by one blank ("" when none);
  // text mode: the text from the next non-blank character. Moves nothing.
  std::string rest() const;

 private:
  bool is_blank(char c) const { return blanks.find(c) != std::string::npos; }
  const std::string& next_word();
};

// The split helpers: empty the vector, then append each blank-separated word of the text converted
// to the element type (a word that is not a number of that type gives 0), up to the first empty word.
void tokenize_strings(const std::string& text, std::vector<std::string>& out);
void tokenize_floats(const std::string& text, std::vector<float>& out);
void tokenize_ints(const std::string& text, std::vector<int>& out);
