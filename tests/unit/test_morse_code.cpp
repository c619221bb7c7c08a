// The morse-code generator: its table file, the order in which the building blocks are joined
// for a text, how a piece joins the one before it, the stretch to the length asked for, the
// command's answers, and the building blocks written back to the files they came from.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <sstream>
#include "control/morse_code.h"
#include "scratch_folder.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

// Pieces whose widths tell them apart: dot 1, dash 2, inner 4, letter 8, word 16. The dot rises
// by 1 and its first right handle points up, so the joins show.
multi_curve piece(const std::string& name, float width, float rise) {
  multi_curve c = polyline({{0, 0}, {width, rise}});
  c.name = name;
  c.right_tangents[0] = {0, 0.5f};
  return c;
}

struct MorseCode : ::testing::Test {
  scratch_folder folder{"morse_"};
  multi_curve clipboard;
  std::unique_ptr<cmd::morse_code> mc;

  void SetUp() override {
    curve_clipboard = &clipboard;
    struct { const char* file; multi_curve c; } blocks[] = {
        {"dot.crv", piece("dot", 1, 1)},        {"dash.crv", piece("dash", 2, 0)},
        {"inner.crv", piece("inner", 4, 0)},    {"letter.crv", piece("letter", 8, 0)},
        {"word.crv", piece("word", 16, 0)},
    };
    for (auto& b : blocks) b.c.save(b.file);
    folder.write("i8n_morse_code", "num_codes 3\nS ...\nO ---\nE .\n");
    mc.reset(new cmd::morse_code("morse-code", "mc"));
  }
  void TearDown() override {
    mc.reset();
    curve_clipboard = nullptr;
  }
  std::string run(std::vector<std::string> words) {
    command_result.clear();
    tokenizer t(words);
    (*mc)(t);
    return command_result;
  }
  // widths: the x steps between the clipboard's vertices, which name the pieces joined.
  std::vector<float> widths(float unstretch = 1) const {
    std::vector<float> w;
    for (size_t i = 1; i < clipboard.vertices.size(); ++i)
      w.push_back((clipboard.vertices[i].x - clipboard.vertices[i - 1].x) * unstretch);
    return w;
  }
};

}  // namespace

TEST(morse_table, ReadsPairsTheLaterOfTwoWinsAndRefusesDamageWhole) {
  std::map<char, std::string> t;
  std::istringstream good("codes 4\nA .-\nB -...\n? ..--..\nA .\n");
  ASSERT_TRUE(read_morse_table(good, t));
  EXPECT_EQ(t, (std::map<char, std::string>{{'A', "."}, {'B', "-..."}, {'?', "..--.."}}));
  const char* bad[] = {
      "", "codes", "codes 3\nA .-\nB -...\n", "codes -1\n", "codes 99999999\nA .\n", "codes 1\nA .x-\n",
      "codes 1\nA ..................................--\n",
  };
  for (const char* b : bad) {
    std::istringstream in(b);
    EXPECT_FALSE(read_morse_table(in, t)) << b;
    EXPECT_EQ(t.size(), 3u) << b << ": a refused table changes nothing";
  }
}

TEST_F(MorseCode, SpellsLettersWithInnerAndLetterSpacesAndWordsWithWordSpaces) {
  const float D = 1, H = 2, I = 4, L = 8, W = 16;
  struct { std::string text; std::vector<float> pieces; } cases[] = {
      {"SOS", {D, I, D, I, D, L, H, I, H, I, H, L, D, I, D, I, D}},
      {"E?E", {D, L, L, D}},        // an unknown character brings only the letter space before it
      {"E  E", {D, W, W, D}},       // two blanks, two word spaces, no letter space after them
      {"E E", {D, W, D}},
  };
  for (auto& k : cases) {
    float total = 0;
    for (float w : k.pieces) total += w;
    ASSERT_TRUE(mc->make_curve(k.text, total)) << k.text;  // stretched to its own length: x as joined
    std::vector<float> w = widths();
    ASSERT_EQ(w.size(), k.pieces.size()) << k.text;
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], k.pieces[i], 1e-4) << k.text << " piece " << i;
  }
}

TEST_F(MorseCode, APieceStartsOnTheEndBeforeItAndHandsItsFirstHandleToIt) {
  ASSERT_TRUE(mc->make_curve("EE", 10));  // dot, letter, dot: 10 units, stretched to 10
  const auto& v = clipboard.vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[1].y, 1);
  EXPECT_FLOAT_EQ(v[2].y, 1) << "the letter space continues from the dot's end";
  EXPECT_FLOAT_EQ(v[3].x, 10);
  EXPECT_FLOAT_EQ(v[3].y, 2);
  // the end point's right handle is the next piece's first one, moved along: (0, 0.5) from its
  // start, which lies on the end point (1, 1), the x stretched by one
  EXPECT_FLOAT_EQ(clipboard.right_tangents[1].x, 1);
  EXPECT_FLOAT_EQ(clipboard.right_tangents[1].y, 1.5f);
  EXPECT_FLOAT_EQ(clipboard.right_tangents[2].y, 1.5f);
  EXPECT_EQ(clipboard.name, "noname") << "the clipboard was reset first";
}

TEST_F(MorseCode, PiecesLaidOutApartInTheirEditorSpellACurveFromTheOrigin) {
  auto moved = [](multi_curve c, float dx, float dy) {
    for (auto* v : {&c.vertices, &c.left_tangents, &c.right_tangents})
      for (xy& p : *v) p = {p.x + dx, p.y + dy};
    return c;
  };
  moved(piece("dot", 1, 1), 3, 2).save("dot.crv");
  moved(piece("dash", 2, 0), 6, 4).save("dash.crv");
  moved(piece("inner", 4, 0), 1, 1).save("inner.crv");
  mc.reset(new cmd::morse_code("morse-code", "mc"));
  for (const char* text : {"O", "E", "SOS"}) {
    ASSERT_TRUE(mc->make_curve(text, 12)) << text;
    EXPECT_FLOAT_EQ(clipboard.vertices.front().x, 0) << text;
    EXPECT_FLOAT_EQ(clipboard.vertices.front().y, 0) << text;
    EXPECT_FLOAT_EQ(clipboard.vertices.back().x, 12) << text;
  }
  EXPECT_FLOAT_EQ(clipboard.vertices[1].y, 1);  // the dot rises by 1 from 0, not from 2
}

TEST_F(MorseCode, TheCommandUpperCasesStretchesAndAnswers) {
  struct { std::vector<std::string> words; std::string answer; float last_x; } cases[] = {
      {{"sos", "4"}, "morse code on copy curve. go paste!", 4},
      {{"SOS", "0"}, "morse code on copy curve. go paste!", 1},
      {{"SOS", "-3"}, "morse code on copy curve. go paste!", 1},
      {{"e"}, "morse-code: needs a length", -1},  // refused, not read as 0
      {{}, "morse-code: needs a text and a length", -1},
      {{"SOS", "nan"}, "bad length: nan", -1},
      {{"SOS", "inf"}, "bad length: inf", -1},
      {{"SOS", "2x"}, "bad length: 2x", -1},
      {{"?", "4"}, "no morse code for: ?", 0},
      {{"", "4"}, "morse-code: needs a text and a length", -1},
  };
  for (auto& k : cases) {
    clipboard = piece("before", 1, 1);
    std::string first = k.words.empty() ? "(none)" : k.words[0];
    EXPECT_EQ(run(k.words), k.answer) << first;
    if (k.last_x > 0) {
      ASSERT_GT(clipboard.num_vertices(), 1) << first;
      EXPECT_FLOAT_EQ(clipboard.vertices.back().x, k.last_x) << first;
      EXPECT_GT(clipboard.get_total_points(), 0) << "evaluated";
    } else if (k.last_x == 0) {
      EXPECT_EQ(clipboard.num_vertices(), 0) << first << ": nothing to paste";
    } else {
      EXPECT_EQ(clipboard.name, "before") << first << ": a refused argument builds nothing";
    }
  }
}

TEST_F(MorseCode, TheBlocksAreEditedInTheirEditorAndSavedWhereTheyCameFrom) {
  ASSERT_EQ(morse_code_editor, &mc->editor);
  ASSERT_EQ(mc->editor.num_items(), 5);
  const char* order[] = {"dot", "dash", "inner", "letter", "word"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mc->editor.get_curve(i)->name, order[i]);
  mc->letter_space.vertices[1].y = 0.25f;
  mc.reset();
  EXPECT_EQ(morse_code_editor, nullptr);
  multi_curve back;
  ASSERT_TRUE(back.load("letter.crv"));
  EXPECT_FLOAT_EQ(back.vertices[1].y, 0.25f) << "an edit of a space survives a restart";
}
