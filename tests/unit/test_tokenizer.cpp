// The tokenizer: text mode, word-list mode, numbers and the split helpers.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/tokenizer.h"

namespace {
using words = std::vector<std::string>;

// reads every word up to and including the first empty one, plus one read past it
words read_all(tokenizer& t) {
  words out;
  for (int i = 0; i < 64; ++i) {
    std::string w;
    t >> w;
    out.push_back(w);
    if (w.empty()) break;
  }
  std::string past = "unchanged";
  t >> past;
  out.push_back(past);
  return out;
}

struct text_case {
  const char* text;
  const char* blanks;
  words expected;  // the words, then "" at the end and "" again past it
};

TEST(Tokenizer, TextModeSplitsAtTheBlankSet) {
  const text_case cases[] = {
      {"  a  bc ", " ", {"a", "bc", "", ""}},
      {"one line\n\nnext", "\n", {"one line", "next", "", ""}},
      {"", " ", {"", ""}},
      {"   ", " ", {"", ""}},
      {"x", " ", {"x", "", ""}},
      {"a,b;;c", ",;", {"a", "b", "c", "", ""}},
      {"\tkeep\ttabs ", " ", {"\tkeep\ttabs", "", ""}},
      {"no blanks at all", "", {"no blanks at all", "", ""}},
  };
  for (const auto& c : cases) {
    tokenizer t(c.text, c.blanks);
    EXPECT_EQ(read_all(t), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(Tokenizer, DefaultAndSetStartOverInTextMode) {
  tokenizer t;
  EXPECT_EQ(read_all(t), (words{"", ""}));
  t.set("p q", " ");
  EXPECT_EQ(read_all(t), (words{"p", "q", "", ""}));
  t.set("", " ");
  EXPECT_EQ(t.position, -1);
  t.set("r\ns", "\n");
  EXPECT_EQ(read_all(t), (words{"r", "s", "", ""}));

  tokenizer list(words{"a"});
  list.set("back to text", " ");
  EXPECT_EQ(read_all(list), (words{"back", "to", "text", "", ""}));
}

TEST(Tokenizer, WordListModeHandsOutTheWordsAsGiven) {
  tokenizer t(words{"with blank", "", "after"});
  std::string a, b, c;
  t >> a >> b >> c;
  EXPECT_EQ(a, "with blank");
  EXPECT_EQ(b, "");  // an empty word reads as the end for callers that stop there
  EXPECT_EQ(c, "after");
  tokenizer none(words{});
  EXPECT_EQ(read_all(none), (words{"", ""}));
}

TEST(Tokenizer, NumbersAndCharacters) {
  tokenizer t(words{"1.5", "x", "42abc", "-7", "hello", "", "3"});
  float f = -1;
  int i = -1, j = -1, k = -1;
  char ch = '?';
  t >> f >> i >> j >> k >> ch;
  EXPECT_FLOAT_EQ(f, 1.5f);
  EXPECT_EQ(i, 0);   // not a number
  EXPECT_EQ(j, 42);  // the leading number
  EXPECT_EQ(k, -7);
  EXPECT_EQ(ch, 'h');
  t >> ch;  // the empty word keeps the old character
  EXPECT_EQ(ch, 'h');
  t >> ch;
  EXPECT_EQ(ch, '3');
  float past_f = -1;
  int past_i = -1;
  t >> past_f >> past_i >> ch;
  EXPECT_EQ(past_f, 0);
  EXPECT_EQ(past_i, 0);
  EXPECT_EQ(ch, '3');
}

TEST(Tokenizer, RestListsTheUnreadWordsEachWithABlank) {
  tokenizer t(words{"hello", "world"});
  EXPECT_EQ(t.rest(), "hello world ");
  std::string w;
  t >> w;
  EXPECT_EQ(t.rest(), "world ");
  EXPECT_EQ(t.rest(), "world ");  // rest does not move
  t >> w >> w;
  EXPECT_EQ(t.rest(), "");

  tokenizer text("a  b c", " ");
  text >> w;
  EXPECT_EQ(text.rest(), "b c");
}

TEST(Tokenizer, SplitHelpers) {
  std::vector<int> ints{9, 9};
  tokenize_ints("3 4 5", ints);
  EXPECT_EQ(ints, (std::vector<int>{3, 4, 5}));
  tokenize_ints("", ints);
  EXPECT_TRUE(ints.empty());
  tokenize_ints(" 1  x 2 ", ints);
  EXPECT_EQ(ints, (std::vector<int>{1, 0, 2}));

  std::vector<float> floats;
  tokenize_floats("0.5 -2 1e3", floats);
  EXPECT_EQ(floats, (std::vector<float>{0.5f, -2.f, 1000.f}));

  std::vector<std::string> strings{"old"};
  tokenize_strings("  C  E G ", strings);
  EXPECT_EQ(strings, (std::vector<std::string>{"C", "E", "G"}));
}
}  // namespace
