// Reading words out of a text or a word list.
#include "base/tokenizer.h"
#include <cstdlib>
#include <sstream>

tokenizer::tokenizer(const std::string& t, const std::string& b) { set(t, b); }

tokenizer::tokenizer(const std::vector<std::string>& w) : words(w), list_mode(1) {}

void tokenizer::set(const std::string& t, const std::string& b) {
  list_mode = 0;
  text = t;
  text_length = (int)text.size();
  blanks = b;
  blanks_length = (int)blanks.size();
  position = text_length ? 0 : -1;
  token.clear();
}

/*
 * next_word: the next word of either mode into `token`. Text mode skips the blanks before the
 * word and stops on the blank after it, which the next read skips. Result: `token`, "" at the end.
 */
const std::string& tokenizer::next_word() {
  token.clear();
  if (list_mode) {
    if (word_index >= 0 && word_index < (int)words.size()) token = words[word_index++];
    return token;
  }
  if (text_length == 0 || position < 0 || position >= text_length) return token;
  if (blanks_length == 1) {
    // one blank (a space, a line end): the word's end found in one search, so a line of a
    // million characters costs no more than copying it
    const char b = blanks[0];
    while (position < text_length && text[position] == b) ++position;
    size_t end = text.find(b, position);
    int stop = end == std::string::npos ? text_length : static_cast<int>(end);
    token.assign(text, position, stop - position);
    position = stop;
    return token;
  }
  while (position < text_length && is_blank(text[position])) ++position;
  int start = position;
  while (position < text_length && !is_blank(text[position])) ++position;
  token.assign(text, start, position - start);
  return token;
}

tokenizer& tokenizer::operator>>(std::string& out) {
  out = next_word();
  return *this;
}

tokenizer& tokenizer::operator>>(float& out) {
  out = (float)std::atof(next_word().c_str());
  return *this;
}

tokenizer& tokenizer::operator>>(int& out) {
  out = std::atoi(next_word().c_str());
  return *this;
}

tokenizer& tokenizer::operator>>(char& out) {
  const std::string& w = next_word();
  if (!w.empty()) out = w[0];
  return *this;
}

bool tokenizer::has_word() const {
  if (list_mode) return word_index >= 0 && word_index < (int)words.size();
  if (position < 0) return false;
  for (int p = position; p < text_length; ++p)
    if (!is_blank(text[p])) return true;
  return false;
}

std::string tokenizer::rest() const {
  std::string r;
  if (list_mode) {
    for (int i = word_index < 0 ? 0 : word_index; i < (int)words.size(); ++i) r += words[i] + ' ';
    return r;
  }
  if (position < 0) return r;
  int p = position;
  while (p < text_length && is_blank(text[p])) ++p;
  if (p < text_length) r.assign(text, p, std::string::npos);
  return r;
}

template <class T>
static void tokenize(const std::string& text, std::vector<T>& out) {
  out.clear();
  tokenizer t(text, " ");
  for (std::string w; t >> w, !w.empty();) {
    T value{};
    std::istringstream s(w);
    s >> value;  // a failed extraction leaves 0
    out.push_back(value);
  }
}

void tokenize_strings(const std::string& text, std::vector<std::string>& out) {
  out.clear();
  tokenizer t(text, " ");
  for (std::string w; t >> w, !w.empty();) out.push_back(w);
}

void tokenize_floats(const std::string& text, std::vector<float>& out) { tokenize(text, out); }

void tokenize_ints(const std::string& text, std::vector<int>& out) { tokenize(text, out); }
