// Number: the bits of each type, big-endian and most significant first, and back; their texts;
// flipping, shifting and rotating; the spikes and the radial figure; typing each type; the
// parameter file; and a control character as the value, whose curve still reads back.
#include <gtest/gtest.h>
#include <sstream>
#include "plugin_fixture.h"
#include "plugins/number.h"

using namespace plugin_test;

namespace {

// The conversions between typed values, bytes and bit cells are checked first on the plain
// functions, then through the whole plugin. In the plugin tests a change enters by one of three
// ways, the text field, the cells or the sliders, and the other two must follow it. Setup reads
// the parameter file, so a test that needs one writes it before calling setup. This helper turns
// cells into text with a blank after each eight, the form in which the tests compare bits.
std::string cells(const std::vector<char>& bits) {
  std::string s;
  for (size_t i = 0; i < bits.size(); ++i) s += (i && i % 8 == 0 ? " " : "") + std::string(1, bits[i] ? '1' : '0');
  return s;
}

// Writes two digits for each byte number_bytes filled in, the high four bits first, so 666 gives
// 02 9A. The buffer holds eight bytes, the size of a double, the widest type here.
std::string hex_of(const number_values& v, int type) {
  unsigned char b[8];
  int n = number_bytes(v, type, b);
  std::string s;
  const char* digits = "0123456789ABCDEF";
  for (int i = 0; i < n; ++i) s += std::string(1, digits[b[i] >> 4]) + digits[b[i] & 15];
  return s;
}

TEST(NumberBits, EachTypeBigEndianAndBackWithItsText) {
  // The cases rely on the values a fresh number_values starts with; nothing is assigned before the
  // loop.
  number_values v;
  struct {
    int type;
    const char* hex;
    const char* text;
  } cases[] = {
      {number_char, "41", "A"},
      {number_short, "029A", "666"},
      {number_int, "000006C1", "1729"},
      {number_float, "40490FD8", "3.141592026"},
      {number_double, "4005BF0A8B4949CB", "2.71828183"},
      {number_colour, "8080FF", "128 128 255"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(hex_of(v, c.type), c.hex) << c.type;
    EXPECT_EQ(number_text(v, c.type), c.text) << c.type;
    unsigned char b[8];
    int n = number_bytes(v, c.type, b);
    number_values back;
    // Everything is cleared first, so a match can only come from the bytes read back and not from
    // the starting values.
    back.c = 0, back.s = 0, back.i = 0, back.f = 0, back.d = 0, back.colour[0] = back.colour[1] = back.colour[2] = 0;
    number_from_bytes(back, c.type, b);
    EXPECT_EQ(hex_of(back, c.type), c.hex) << "the bytes read back, type " << c.type;
    // Two hex digits make a byte: 029A has four digits, so the short must report 2 bytes.
    EXPECT_EQ(n, std::string(c.hex).size() / 2);
  }
  v.s = -2;
  EXPECT_EQ(hex_of(v, number_short), "FFFE") << "two's complement";
  v.f = -0.0f;
  // -0.0 compares equal to 0, so only the bits can show that the sign was kept.
  EXPECT_EQ(hex_of(v, number_float), "80000000") << "the sign bit first";
}

TEST(NumberBits, FlipShiftAndRotate) {
  auto bits = [](const char* s) {
    std::vector<char> b;
    for (; *s; ++s) b.push_back(*s == '1');
    return b;
  };
  struct {
    const char* from;
    const char* op;
    int rotate;
    const char* want;
  } cases[] = {
      {"10000000", "<<", 0, "00000000"}, {"10000000", "<<", 1, "00000001"}, {"00000001", ">>", 0, "00000000"},
      {"00000001", ">>", 1, "10000000"}, {"01100001", "<<", 0, "11000010"}, {"01100001", ">>", 1, "10110000"},
      {"01000001", "flip", 0, "10111110"},
  };
  for (auto& c : cases) {
    std::vector<char> b = bits(c.from);
    // A direction of -1 moves the bits towards the front, the most significant end, and 1 towards
    // the back. With rotate on, the bit pushed out comes in at the other end: 01100001 moved right
    // gives 10110000.
    if (std::string(c.op) == "flip")
      flip_bits(b);
    else
      shift_bits(b, std::string(c.op) == "<<" ? -1 : 1, c.rotate);
    EXPECT_EQ(cells(b), c.want) << c.from << " " << c.op << " rotate " << c.rotate;
  }
}

TEST(NumberFigures, SpikesAcrossTheScaleAndARadialStepAtEachChange) {
  std::vector<char> a = {0, 1, 0, 0, 0, 0, 0, 1};
  std::vector<xy> out;
  spike_figure(a, 1, 0.1f, 1, out);
  // Eight cells give 2 x 8 + 1 points: a foot and a tip for each cell, and a last foot to end the
  // line. The points are 1/16 apart at a scale of 1.
  ASSERT_EQ(out.size(), 17u);
  for (int i = 0; i <= 16; ++i) EXPECT_FLOAT_EQ(out[i].x, 0.0625f * i) << i;
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(out[2 * i].y, 0);
    EXPECT_FLOAT_EQ(out[2 * i + 1].y, a[i] ? 1 : 0.1f) << "the values themselves; Scale sets the width only";
  }
  spike_figure(a, 1, 0.1f, 2, out);
  EXPECT_FLOAT_EQ(out.back().x, 2);

  std::vector<char> same(8, 1);
  // The radius is the scale times the cell's value, here 2 x 0.5 = 1, whereas the scale of the
  // spikes changes only their width.
  radial_figure(same, 0.5f, 0.1f, 2, out);
  ASSERT_EQ(out.size(), 17u) << "2n + 1 points, no closing copy";
  for (const xy& p : out) EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-6) << "one arc at Scale times 1 = ";
  // One sixteenth of a turn is half a cell, so the figure starts half a cell before angle 0.
  float h = 6.283192f / 16;
  EXPECT_NEAR(out[0].x, std::cos(-h), 1e-6);
  EXPECT_NEAR(out[0].y, std::sin(-h), 1e-6);

  // The count is two points a cell, one more for each run, and a closing point if the ends differ.
  // Here that is 16 + 4 + 1 = 21; the eight equal cells above gave 16 + 1 + 0 = 17.
  radial_figure(a, 1, 0.5f, 1, out);
  // a run of 0 (cell 0), a 1, five 0s, a 1: each change adds its step point
  EXPECT_EQ(out.size(), 2u * 8 + 4 + 1) << "four runs start, and the ends differ: a closing copy";
  EXPECT_FLOAT_EQ(out.back().x, out.front().x);
  EXPECT_FLOAT_EQ(out.back().y, out.front().y);
  EXPECT_NEAR(std::hypot(out[0].x, out[0].y), 0.5, 1e-6);
  // Cell 0 is a run of its own and takes points 0 to 2, so point 3 is the first one of the next
  // run, at radius 1.
  EXPECT_NEAR(std::hypot(out[3].x, out[3].y), 1, 1e-6) << "the step out to cell 1's radius";
}

class Number : public plugin_fixture {
 protected:
  // Setting the text alone is not enough: the commit is what makes the plugin take it as a typed
  // value.
  void type_value(number& n, const std::string& text) {
    n.value_field.field.set_text(text, 1);
    n.value_field.field.commit();
  }
  static std::string bits_of(const number& n) { return cells(n.bits.bits); }
};

TEST_F(Number, TheChecksOfAShippedStart) {
  write("p_Number", "type 0\ncolor 128 128 255\ndouble 2.71828\nfloat 3.14159\nint 1729\nshort 666\nchar A\n"
                    "0_equals 0.1\n1_equals 1\nscale 1\nmake_shapeform 1\nwrap 0\n");
  number n;
  n.setup();
  EXPECT_EQ(n.type_list.option.text, " Bits of char");
  EXPECT_EQ(n.value_field.field.text, "A");
  EXPECT_EQ(bits_of(n), "01000001");
  EXPECT_EQ(n.shapeform_check.state, 1);

  // The file above switched the shapeform on, so one toggle gives the spikes with their 2 x 8 + 1
  // = 17 vertices.
  n.shapeform_check.toggle();  // Make shapeform off: spikes
  n.apply_to_editor();
  EXPECT_EQ(curve.name, "number_A");
  EXPECT_EQ(curve.num_vertices(), 17);
  EXPECT_EQ(curve.shapeform, 0);

  n.clicked(n.flip_button);
  EXPECT_EQ(bits_of(n), "10111110");
  EXPECT_EQ(n.value_field.field.text, std::string(1, static_cast<char>(190)));
  // A plain char may be signed, in which case 190 would read as -66; the cast compares the byte
  // itself. Flipping 65 gives 255 - 65 = 190.
  EXPECT_EQ(static_cast<unsigned char>(n.values.c), 190);

  // The cells are written directly, without telling the plugin, so the shift has to work from the
  // cells and not from the stored value.
  n.bits.bits = {1, 0, 0, 0, 0, 0, 0, 0};
  n.clicked(n.shift_left_button);
  EXPECT_EQ(bits_of(n), "00000000");
  n.bits.bits = {1, 0, 0, 0, 0, 0, 0, 0};
  n.rotate_check.toggle();
  n.clicked(n.shift_left_button);
  EXPECT_EQ(bits_of(n), "00000001");

  // Char is the first type and colour the last, so a step to the left wraps round to colour, and
  // the step to the right below wraps back.
  n.picked(n.type_list.option, -1);
  EXPECT_EQ(n.type_list.option.text, " Bits of colour");
  EXPECT_EQ(n.value_field.field.text, "128 128 255");
  EXPECT_EQ(bits_of(n), "10000000 10000000 11111111");
  n.picked(n.type_list.option, 1);
  EXPECT_EQ(n.type_list.option.text, " Bits of char") << "right of colour is char";
}

TEST_F(Number, EachTypeTakesItsTypedValue) {
  fake_evaluator eval;
  // The evaluator is asked with the text in braces. An answer of ! stands for an expression that
  // failed, which the field then shows as error with the value at 0.
  eval.answers["{1 +}"] = "!";
  eval.answers["{2*3}"] = "6";
  eval.answers["{word}"] = "word";  // a name comes back as typed: it is no number
  field_evaluator = &eval;
  number n;
  n.setup();
  struct {
    int type;
    const char* typed;
    const char* shown;
    const char* bits;
  } cases[] = {
      {number_char, "", "A", "01000001"},
      {number_char, "%x", "%x", "00100101"},
      {number_short, "70000", "70000", "00010001 01110000"},
      {number_short, "2*3", "6", "00000000 00000110"},
      {number_int, "1 +", "error", "00000000 00000000 00000000 00000000"},
      {number_int, "word", "error", "00000000 00000000 00000000 00000000"},
      {number_int, "-1", "-1", "11111111 11111111 11111111 11111111"},
      {number_float, "-2", "-2", "11000000 00000000 00000000 00000000"},
      {number_double, "0.5", "0.5", "00111111 11100000 00000000 00000000 00000000 00000000 00000000 00000000"},
      {number_colour, "255 1 2*3", "255 1 6", "11111111 00000001 00000110"},
      {number_colour, "999 1 +", "255 1 0", "11111111 00000001 00000000"},
      {number_colour, "7", "7 0 0", "00000111 00000000 00000000"},
  };
  for (auto& c : cases) {
    // The rows run in order on one plugin. The short keeps the low 16 bits of what was typed,
    // 70000 - 65536 = 4464 or 11 70 in hex, while the field goes on showing 70000. Colour parts
    // are held to 255, and a missing or bad part becomes 0.
    n.set_type(c.type);
    type_value(n, c.typed);
    EXPECT_EQ(n.value_field.field.text, c.shown) << c.typed;
    EXPECT_EQ(bits_of(n), c.bits) << c.typed;
    EXPECT_EQ(n.out_name.str(), std::string("number_") + c.shown) << c.typed;
  }
  // The types typed after it have left the short alone: each type has a value of its own.
  EXPECT_EQ(n.values.s, 6);
  EXPECT_EQ(n.red_slider.value, 7) << "the colour's sliders follow";
  for (const std::string& w : eval.words) EXPECT_NE(w, "{%x}") << "a character is not evaluated";
  // The evaluator is a local object, so the shared pointer must be cleared before it goes.
  field_evaluator = nullptr;
}

TEST_F(Number, ACellTypedOrDraggedReadsBackAsTheValue) {
  number n;
  n.setup();
  n.set_type(number_short);
  n.bits.bits[15] = 1;  // 666 is ...10011010: the lowest bit on makes 667
  n.changed(n.bits);
  EXPECT_EQ(n.values.s, 667);
  EXPECT_EQ(n.value_field.field.text, "667");
  n.set_type(number_colour);
  // The first cell is the top bit of red, so turning it on from 0 makes red 128.
  n.bits.bits[0] = !n.bits.bits[0];
  n.changed(n.bits);
  EXPECT_EQ(n.red_slider.value, n.values.colour[0]);
  EXPECT_EQ(n.value_field.field.text, std::to_string(n.values.colour[0]) + " 0 0")
      << "no parameter file: the sliders start at 0";
  n.green_slider.set_value(200);
  n.changed(n.green_slider);
  // Green starts at position 9, after red's eight digits and the blank; 200 is 11001000.
  EXPECT_EQ(bits_of(n).substr(9, 8), "11001000");
}

TEST_F(Number, AControlCharacterStillMakesACurveThatReadsBack) {
  number n;
  n.setup();
  n.shapeform_check.toggle();
  for (unsigned char ch : {'\n', '\t', ' ', '\r', '\0', '\x7f'}) {
    n.bits.set_bytes(&ch, 1);
    n.changed(n.bits);
    EXPECT_EQ(n.values.c, static_cast<char>(ch));
    n.apply_to_editor();
    // The character becomes an underscore in the name, so a line break or a blank in the value
    // cannot split the name in the saved file.
    EXPECT_EQ(curve.name, "number__") << int(ch);
    ASSERT_TRUE(curve.save("control.crv"));
    multi_curve back;
    ASSERT_TRUE(back.load("control.crv")) << int(ch);
    EXPECT_EQ(back.name, curve.name);
    EXPECT_EQ(back.num_vertices(), curve.num_vertices());
  }
}

TEST_F(Number, TheParameterFileKeepsEveryTypesValueInSixDigits) {
  {
    // The block ends this plugin's life before the next one is built, so what the second one shows
    // has come through the file.
    number n;
    n.setup();
    n.values.c = 'z';
    n.values.s = -12;
    n.red_slider.set_value(1);
    n.green_slider.set_value(2);
    n.blue_slider.set_value(3);
    // Setting the sliders does not by itself change the stored colour; this call takes it from all
    // three.
    n.update_colour();
    n.set_type(number_float);
    n.save_params();
  }
  EXPECT_EQ(read("p_Number"),
            "type 3\ncolor 1 2 3\ndouble 2.71828\nfloat 3.14159\nint 1729\nshort -12\nchar z\n0_equals 0.1\n"
            "1_equals 1\nscale 1\nmake_shapeform 1\nwrap 0\n");
  {
    number n;
    n.setup();
    EXPECT_EQ(n.type, number_float);
    EXPECT_EQ(n.value_field.field.text, "3.141590118") << "3.14159 as a float, in ten digits";
    EXPECT_EQ(n.values.c, 'z');
    EXPECT_EQ(n.values.s, -12);
    EXPECT_FLOAT_EQ(n.zero_value, 0.1f) << "0 = reaches the figure, not only its field";
    EXPECT_EQ(n.green_slider.value, 2);
  }
  // a blank as the character: read back as the next character that is not one, and the
  // values after it still in their places
  write("p_Number", "type 0\ncolor 1 2 3\ndouble 1\nfloat 1\nint 1\nshort 1\nchar  \n0_equals 0.25\n1_equals 2\n");
  number blank;
  blank.setup();
  // Reading a character skips blanks and line breaks, so it lands on the 0 that begins 0_equals.
  // The rest of that word must still pass as the label for 0.25 to be found.
  EXPECT_EQ(blank.values.c, '0');
  EXPECT_FLOAT_EQ(blank.zero_value, 0.25f);
  EXPECT_FLOAT_EQ(blank.one_value, 2);
  EXPECT_EQ(blank.shapeform_check.state, 1) << "what a short file lacks keeps its value";

  write("p_Number", "type 0\ncolor 1 2 x\n");
  number damaged;
  damaged.setup();
  // Red and green were readable as 1 and 2 before the x, yet neither is taken.
  EXPECT_EQ(damaged.red_slider.value, 0) << "a damaged file gives none of its values";
  EXPECT_EQ(read("p_Number.bad"), "type 0\ncolor 1 2 x\n");
}

}  // namespace
