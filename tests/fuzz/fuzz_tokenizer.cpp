// The tokenizer in both modes and the split helpers. The first byte picks the blank set.
#include <vector>
#include "base/tokenizer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte, and size - 1 would wrap around.
  if (size == 0) return 0;
  static const char* const blank_sets[] = {" ", "\n", " \t\n", ""};
  // A first byte of 6 gives 6 % 4 = 2, the set of space, tab and newline.
  std::string blanks = blank_sets[data[0] % 4];
  std::string text = fuzz::text(data + 1, size - 1);
  tokenizer t(text, blanks);
  std::vector<std::string> words;
  for (;;) {
    std::string w;
    t >> w;
    if (w.empty()) break;
    words.push_back(w);
  }
  t.set(text, blanks);
  float f;
  int i;
  char c = 0;
  t >> f >> i >> c;
  t.rest();
  tokenizer l(words);
  // One pass more than there are words, so even an empty list is read, past its end.
  for (size_t k = 0; k <= words.size(); ++k) {
    l.rest();
    l >> f >> i;
  }
  std::vector<std::string> s;
  std::vector<float> fs;
  std::vector<int> is;
  tokenize_strings(text, s);
  tokenize_floats(text, fs);
  tokenize_ints(text, is);
  return 0;
}
