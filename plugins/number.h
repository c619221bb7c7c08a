// Number draws the bits of a value: a char, a short, an int, a float, a double or an RGB colour,
// its bytes most significant first (big-endian) and each byte most significant bit first. The
// value is typed (an expression for the numeric types, evaluated by the scripts; a character
// as it stands; three components for a colour), set with three sliders for a colour, or edited
// bit by bit in a row of cells, flipped, and shifted or rotated by one. The bits become either a
// row of spikes, one per bit ("1 = " and "0 = " their heights, Scale the whole width), or a closed
// radial figure, one angular step per bit (Scale times those values the radius). The applied
// curve is named "number_" and the value's text; a character that is a blank or a control
// character becomes '_' in the name, so its curve file still reads back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "plugins/plugin.h"
#include "widgets/bit_display.h"
#include "widgets/options_list.h"
#include "widgets/slider.h"

enum { number_char, number_short, number_int, number_float, number_double, number_colour, number_types };

// The six values side by side: switching the type shows the stored value of the other.
struct number_values {
  char c = 'A';
  int16_t s = 666;
  int32_t i = 1729;
  float f = 3.141592f;
  double d = 2.71828183;
  unsigned char colour[3] = {128, 128, 255};
};

// number_bytes: the value of the type big-endian into out (8 bytes at most). Result: the count.
int number_bytes(const number_values& v, int type, unsigned char* out);
// number_from_bytes: the inverse: count bytes of the type (number_bytes's count) into the value.
void number_from_bytes(number_values& v, int type, const unsigned char* in);
// number_text: a character as itself, whole numbers in decimal, floats with 10 significant
// digits (3.141592026), a colour as "r g b".
std::string number_text(const number_values& v, int type);
// shift_bits: dir -1 moves every bit one cell left (<<), +1 right (>>); the cell left empty takes
// the bit pushed out with rotate, else 0. flip_bits: every bit inverted.
void shift_bits(std::vector<char>& bits, int dir, int rotate);
void flip_bits(std::vector<char>& bits);
// spike_figure: per bit (x, 0) and (x + w/2, height), w = scale / bits, then (scale, 0).
void spike_figure(const std::vector<char>& bits, float one, float zero, float scale, std::vector<xy>& out);
// radial_figure: an arc per run of equal bits around (0, 0), radius scale times the bit's value,
// a radial step at each change, closed by a copy of the first point when the ends differ.
void radial_figure(const std::vector<char>& bits, float one, float zero, float scale, std::vector<xy>& out);

class number : public plugin,
               public change_listener<slider<int>>,
               public change_listener<bit_display>,
               public option_listener {
 public:
  int type = number_char;
  std::vector<std::string> type_names;  // "char" ... "colour", filled at set-up
  number_values values;
  options_list type_list;               // " Bits of char"
  slider<int> red_slider{255, 10}, green_slider{255, 10}, blue_slider{255, 10};
  label_field value_field;              // "Value": read by the plug-in, never evaluated on commit
  spinner<float> scale_spinner{"Scale"};
  bit_display bits{256, 64};
  spinner<float> one_spinner{"1 = "};
  spinner<float> zero_spinner{"0 = "};
  float zero_value = 0, one_value = 1;  // follow the spinners and the parameter file
  int make_shapeform = 1;               // the parameter file's, given to shapeform_check
  checkbutton shapeform_check;          // "Make shapeform"
  button flip_button, shift_left_button, shift_right_button;  // "Flip", "<<", ">>"
  int wrap = 0;                         // the parameter file's, given to rotate_check
  checkbutton rotate_check;             // "Rotate"

  number();

  // setup: controls, positions, parameters, the colour from the sliders, then the type (which
  // shows its value and makes the first figure).
  void setup() override;
  // set_type: t wrapped into the six (below 0 the colour, past it the char); the label, the value
  // and its cells; the figure; Auto apply.
  void set_type(int t);
  // update_colour: the colour from the sliders; shown when the type is colour; the cells' colour.
  void update_colour();
  /*
   * eval_field: the field's text evaluated as an expression by the scripts (their field
   * evaluator); the text becomes the answer, or "error" when it did not evaluate or is not a
   * finite number. Without an evaluator the text is taken as it stands.
   */
  void eval_field(field& f);
  // render: spikes or the radial figure of the cells, named "number_" + the value's text.
  void render() override;
  void clicked(button& b) override;
  void changed(field& f) override;
  void changed(checkbutton& cb) override;
  void changed(slider<int>& s) override;
  // changed (cells): the cells read back into the value (or the colour's sliders).
  void changed(bit_display& d) override;
  void picked(label& l, int dir) override;
  // load_params, save_params: twelve lines (see the file's keys in save_params); a value that is
  // not a number in its bounds makes the file damaged, a short file keeps what it does not hold.
  void load_params() override;
  void save_params() override;

 private:
  // show_value: the value's text in the field and its bytes in the cells.
  void show_value();
  std::string eval_word(const std::string& word);
};
