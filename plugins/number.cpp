// The number plug-in: the bytes of its values, their cells and their figures.
#include "plugins/number.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include "base/checked_number.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"

// the bytes of a value of n bytes, most significant first, on a machine of either order
template <class T>
static void put_big_endian(T v, unsigned char* out) {
  // The zeroed 64-bit word lets one shift loop serve values of 2, 4 and 8 bytes. Copying the
  // bytes, where a conversion would change them, keeps a float's own bit pattern.
  uint64_t u = 0;
  std::memcpy(&u, &v, sizeof v);  // the low bytes of u hold v
  // k = 0 takes the highest byte: the short 666 is 0x029A, so a shift by 8 gives 02 and a shift by
  // 0 gives 9A.
  for (size_t k = 0; k < sizeof v; ++k) out[k] = static_cast<unsigned char>(u >> (8 * (sizeof v - 1 - k)));
}

template <class T>
static T get_big_endian(const unsigned char* in) {
  uint64_t u = 0;
  // Each step pushes the earlier bytes up by eight bits, so in[0] ends highest: 02 then 9A gives
  // 0x029A, 666 again.
  for (size_t k = 0; k < sizeof(T); ++k) u = (u << 8) | in[k];
  T v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

int number_bytes(const number_values& v, int type, unsigned char* out) {
  switch (type) {
    case number_char: out[0] = static_cast<unsigned char>(v.c); return 1;
    case number_short: put_big_endian(v.s, out); return 2;
    case number_int: put_big_endian(v.i, out); return 4;
    case number_float: put_big_endian(v.f, out); return 4;
    case number_double: put_big_endian(v.d, out); return 8;
    // A type outside the five cases above counts as a colour: three bytes, red first.
    default: std::copy(v.colour, v.colour + 3, out); return 3;
  }
}

// Only the member of the given type is written; the other five keep their values for when the type
// is switched back.
void number_from_bytes(number_values& v, int type, const unsigned char* in) {
  switch (type) {
    case number_char: v.c = static_cast<char>(in[0]); break;
    case number_short: v.s = get_big_endian<int16_t>(in); break;
    case number_int: v.i = get_big_endian<int32_t>(in); break;
    case number_float: v.f = get_big_endian<float>(in); break;
    case number_double: v.d = get_big_endian<double>(in); break;
    default: std::copy(in, in + 3, v.colour); break;
  }
}

std::string number_text(const number_values& v, int type) {
  std::ostringstream out;
  out.precision(10);
  switch (type) {
    case number_char: out << v.c; break;
    case number_short: out << v.s; break;
    case number_int: out << v.i; break;
    case number_float: out << static_cast<double>(v.f); break;
    case number_double: out << v.d; break;
    // Without the casts the components would print as characters instead of numbers.
    default: out << int(v.colour[0]) << ' ' << int(v.colour[1]) << ' ' << int(v.colour[2]); break;
  }
  return out.str();
}

void shift_bits(std::vector<char>& bits, int dir, int rotate) {
  size_t n = bits.size();
  if (n == 0) return;
  if (dir < 0) {
    // The end bit is saved before the copy overwrites it. Shifting 1001 left gives 0011 with
    // rotate and 0010 without.
    char out = bits[0];
    std::copy(bits.begin() + 1, bits.end(), bits.begin());
    bits[n - 1] = rotate ? out : 0;
  } else {
    char out = bits[n - 1];
    // The ranges overlap with the destination to the right, so the copy runs from the end; a
    // forward copy would spread the first bit over the whole row.
    std::copy_backward(bits.begin(), bits.end() - 1, bits.end());
    bits[0] = rotate ? out : 0;
  }
}

void flip_bits(std::vector<char>& bits) {
  for (char& b : bits) b = !b;
}

void spike_figure(const std::vector<char>& bits, float one, float zero, float scale, std::vector<xy>& out) {
  out.clear();
  size_t n = bits.size();
  if (n == 0) return;
  // With 8 bits and scale 1, w is 0.125: the first spike goes from (0, 0) to its tip at x =
  // 0.0625, and the next starts at 0.125. The result has 2n + 1 points, 17 here.
  float w = scale / static_cast<float>(n), x = 0;
  for (char b : bits) {
    out.push_back({x, 0});
    out.push_back({x + w / 2, b ? one : zero});
    x += w;
  }
  out.push_back({x, 0});
}

void radial_figure(const std::vector<char>& bits, float one, float zero, float scale, std::vector<xy>& out) {
  out.clear();
  size_t n = bits.size();
  if (n == 0) return;
  // da is the angle given to one bit and h half of it. Bit i is centred on its angle a and reaches
  // from start to e, so the first bit begins at -h, not at 0.
  float da = 6.283192f / static_cast<float>(n), h = da / 2;
  float a = 0, e = h, start = -h;
  auto at = [](float r, float angle) {
    return xy{r * static_cast<float>(std::cos(static_cast<double>(angle))),
              r * static_cast<float>(std::sin(static_cast<double>(angle)))};
  };
  for (size_t i = 0; i < n; ++i) {
    float r = scale * (bits[i] ? one : zero);
    // Within a run of equal bits the last point of the bit before already is this bit's start. At
    // a change the new start has the same angle but another radius, and the line between the two
    // is the radial step.
    if (i == 0 || bits[i] != bits[i - 1]) out.push_back(at(r, start));
    out.push_back(at(r, a));
    out.push_back(at(r, e));
    // The far edge becomes the next bit's start, so this must come before e moves on.
    start = e;
    a += da;
    e += da;
  }
  // With equal ends the last edge comes round to about where the first point lies. With different
  // ends it has another radius, and the copy draws the missing step: the bits 1, 0 give six points
  // and then the copy.
  if (bits.front() != bits.back()) out.push_back(out.front());
}

number::number() {
  name = "Number";
  layout_word = "number";
}

void number::setup() {
  plugin::setup();
  type_list.option_listener = this;
  // Indexed by the type's number, so the order must be that of the enum, and the names must be in
  // place before set_type builds its label.
  type_names = {"char", "short", "int", "float", "double", "colour"};
  add_ctrls({&type_list, &value_field, &one_spinner, &zero_spinner, &scale_spinner, &shapeform_check, &bits,
             &red_slider, &green_slider, &blue_slider, &flip_button, &shift_left_button, &shift_right_button,
             &rotate_check});
  take_color({&type_list, &value_field, &one_spinner, &zero_spinner, &scale_spinner, &flip_button,
              &shift_left_button, &shift_right_button});
  for (button* k : {&flip_button, &shift_left_button, &shift_right_button}) k->listener = this;
  flip_button.set_text("Flip");
  shift_left_button.set_text("<<");
  shift_right_button.set_text(">>");
  shift_left_button.repeat = shift_right_button.repeat = 1;
  rotate_check.set_text("Rotate");
  const unsigned char colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  slider<int>* sliders[3] = {&red_slider, &green_slider, &blue_slider};
  for (int k = 0; k < 3; ++k) {
    sliders[k]->set_limits(0, 255);
    sliders[k]->update();
    sliders[k]->listener = this;
    sliders[k]->set_color(colours[k][0], colours[k][1], colours[k][2]);
  }
  value_field.label.set_text("Value");
  value_field.set_name("Value");
  value_field.field.change_listener = this;
  // read here, by the type: a character or a colour is no expression, a number is evaluated
  // and a failure shown as "error"
  value_field.field.evaluated = 0;
  set_up_spinner(*this, one_spinner, "1 = ", -1000000.0f, 1000000.0f, 0.05f, 1.0f);
  set_up_spinner(*this, zero_spinner, "0 = ", -1000000.0f, 1000000.0f, 0.05f, 0.1f);
  shapeform_check.set_text("Make shapeform");
  set_up_spinner(*this, scale_spinner, "Scale", 0.0f, 1000000.0f, 0.1f, 1.0f);
  load_widgets(layout_file(), ctrls);
  bits.listener = this;
  // Comes after the limits and starting values above, so that what the file holds replaces them.
  // It puts the colour into the sliders only, and update_colour then carries it into values.
  load_params();
  update_colour();
  // load_params takes whatever whole number the file gives as the type; this call brings it into
  // range before it is used as an index.
  set_type(type);
  shapeform_check.state_listener = this;
}

void number::show_value() {
  value_field.field.set_text(number_text(values, type));
  // Eight bytes hold the largest value, a double.
  unsigned char bytes[8];
  int n = number_bytes(values, type, bytes);
  bits.set_bytes(bytes, n);
}

void number::set_type(int t) {
  // This is no modulo: one step below the char (-1) gives the colour and one past the colour (6)
  // gives the char, but 40 also gives the char and -40 the colour.
  if (t < 0)
    t = number_colour;
  else if (t > number_colour)
    t = number_char;
  type = t;
  type_list.set_text(" Bits of " + type_names[t]);
  // For a colour, update_colour calls show_value itself. Either way the field and the cells are
  // renewed before render, which reads both.
  if (type == number_colour)
    update_colour();
  else
    show_value();
  render();
  apply_if_auto();
}

void number::update_colour() {
  // The sliders hold the colour being edited and values.colour is a copy of them. Code with new
  // components must therefore set the sliders first and then call this, or they are overwritten
  // here.
  values.colour[0] = static_cast<unsigned char>(red_slider.value);
  values.colour[1] = static_cast<unsigned char>(green_slider.value);
  values.colour[2] = static_cast<unsigned char>(blue_slider.value);
  if (type == number_colour) show_value();
  bits.set_color(values.colour[0], values.colour[1], values.colour[2]);
}

std::string number::eval_word(const std::string& word) {
  // Starting from the word itself means that without an evaluator the word goes straight to the
  // number check.
  std::string answer = word;
  if (field_evaluator && !field_evaluator->evaluate("{" + word + "}", answer)) return "error";
  double d = 0;
  // The number is parsed only as a check; the answer is returned as text, and d is dropped.
  if (!parse_float(answer, -1e300, 1e300, d)) return "error";
  return answer;
}

void number::eval_field(field& f) { f.set_text(eval_word(f.text)); }

// leading_integer: the whole number the text begins with, as atoi reads it, held to 64 bits.
static long long leading_integer(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

void number::changed(field& f) {
  if (&f == &value_field.field) {
    const std::string& text = f.text;
    switch (type) {
      case number_char:
        // An empty field holds no character, so 'A' is stored and shown. Otherwise the first
        // character alone is the value.
        if (text.empty()) {
          values.c = 'A';
          f.set_text("A");
        } else {
          values.c = text[0];
        }
        break;
      case number_short:
      case number_int: {
        // The field now holds the answer or "error". The leading integer is read from that text,
        // so "error" gives 0 and 2.9 gives 2.
        eval_field(f);
        // the low 16 or 32 bits, as a cast keeps them: 70000 is the short 4464
        uint64_t u = static_cast<uint64_t>(leading_integer(f.text));
        if (type == number_short)
          values.s = static_cast<int16_t>(static_cast<uint16_t>(u));
        else
          values.i = static_cast<int32_t>(static_cast<uint32_t>(u));
        break;
      }
      case number_float:
      case number_double: {
        eval_field(f);
        double d = std::strtod(f.text.c_str(), nullptr);
        if (type == number_float)
          values.f = static_cast<float>(d);
        else
          values.d = d;
        break;
      }
      default: {
        std::istringstream words(text);
        slider<int>* sliders[3] = {&red_slider, &green_slider, &blue_slider};
        for (slider<int>* s : sliders) {
          std::string w;
          // Each component is an expression of its own, so one with a blank inside would count as
          // two. A missing or failed word gives 0, and the result is held to 0..255: "300 -5"
          // becomes 255 0 0.
          long long v = words >> w ? leading_integer(eval_word(w)) : 0;
          s->set_value(static_cast<int>(std::clamp(v, 0LL, 255LL)));
        }
        update_colour();
        break;
      }
    }
    // A colour's cells were already set through update_colour. The field is not rewritten for the
    // other types, so the text just typed or evaluated stays.
    if (type != number_colour) {
      unsigned char bytes[8];
      // number_bytes fills the array while the arguments are evaluated, before set_bytes reads it.
      bits.set_bytes(bytes, number_bytes(values, type, bytes));
    }
  } else if (&f == &one_spinner.value_field) {
    one_value = f.to_float();
  } else if (&f == &zero_spinner.value_field) {
    zero_value = f.to_float();
  }
  // A change of Scale needs no branch above, because render reads that spinner directly.
  render();
  apply_if_auto();
}

void number::changed(bit_display& d) {
  // For a colour the cells go into the sliders first, since update_colour takes the components
  // from there and then renews the field and the cells.
  if (type == number_colour) {
    unsigned char c[3];
    bits.get_color_bytes(c);
    red_slider.set_value(c[0]);
    green_slider.set_value(c[1]);
    blue_slider.set_value(c[2]);
    update_colour();
  } else {
    // Must start at zero, since the loop below only ever sets bits.
    unsigned char bytes[8] = {};
    int n = std::min(8, static_cast<int>(bits.bits.size()) / 8);
    // Cell k * 8 + j is bit 0x80 >> j of byte k. 'A' is 01000001, so cells 1 and 7 give 0x40 |
    // 0x01 = 0x41.
    for (int k = 0; k < n; ++k)
      for (int j = 0; j < 8; ++j)
        if (bits.bits[k * 8 + j]) bytes[k] |= static_cast<unsigned char>(0x80 >> j);
    number_from_bytes(values, type, bytes);
    value_field.field.set_text(number_text(values, type));
  }
  render();
  apply_if_auto();
}

void number::clicked(button& b) {
  if (&b == &flip_button)
    flip_bits(bits.bits);
  else if (&b == &shift_left_button)
    shift_bits(bits.bits, -1, rotate_check.state == 1);
  else if (&b == &shift_right_button)
    shift_bits(bits.bits, 1, rotate_check.state == 1);
  else {
    // The base's Apply button leaves the cells alone, so nothing is read back from them.
    plugin::clicked(b);
    return;
  }
  // The buttons alter the cells in place and then take the path of an edit by hand, which brings
  // the value, the field and the figure into line.
  changed(bits);
}

void number::changed(checkbutton& cb) {
  // Auto apply belongs to the base. Rotate is looked at only when a shift button is clicked, so it
  // needs no new figure.
  if (&cb != &shapeform_check) {
    plugin::changed(cb);
    return;
  }
  render();
  apply_if_auto();
}

void number::changed(slider<int>& s) {
  // Runs for the other types too: the stored colour and the colour of the cells follow the
  // sliders, while the field keeps showing the current type's value.
  update_colour();
  render();
  apply_if_auto();
}

void number::picked(label& l, int dir) { set_type(type + dir); }

void number::render() {
  // The base's write_curve uses this flag to choose between a shape and a waveform, so it must
  // agree with the figure made below.
  shapeform = shapeform_check.state == 1;
  float s = scale_spinner.value_field.to_float();
  if (shapeform)
    radial_figure(bits.bits, one_value, zero_value, s, points);
  else
    spike_figure(bits.bits, one_value, zero_value, s, points);
  // The name comes from the field's text, not from values, so the field must be up to date before
  // render is called.
  set_out_name("number_" + value_field.field.text);
}

/*
 * load_params: the twelve values in their order, each after its key. Side effects: the values,
 * the sliders, the three spinners and both checkbuttons; a value that is not a number in its
 * bounds makes the file damaged (kept aside, the factory's read instead) and none is taken.
 */
void number::load_params() {
  // Values are collected here first, so a file rejected halfway changes none of the plug-in's own.
  struct read_values {
    int type = 0, colour[3] = {0, 0, 0};
    double d = 0;
    float f = 0, zero = 0, one = 0, scale = 0;
    int i = 0, s = 0, shape = 0, wrap = 0;
    char c = 0;
  };
  read_values v;
  const double big = max_plugin_points;
  // the values in the file's order, each read after its key word
  const std::function<bool(std::istream&)> reads[] = {
      [&](std::istream& in) { return read_int(in, INT32_MIN, INT32_MAX, v.type); },
      [&](std::istream& in) {
        return read_int(in, INT32_MIN, INT32_MAX, v.colour[0]) && read_int(in, INT32_MIN, INT32_MAX, v.colour[1]) &&
               read_int(in, INT32_MIN, INT32_MAX, v.colour[2]);
      },
      [&](std::istream& in) {
        std::string word;
        return static_cast<bool>(in >> word) && parse_float(word, -1e300, 1e300, v.d);
      },
      [&](std::istream& in) { return read_float(in, -3.4e38, 3.4e38, v.f); },
      [&](std::istream& in) { return read_int(in, INT32_MIN, INT32_MAX, v.i); },
      [&](std::istream& in) { return read_int(in, INT16_MIN, INT16_MAX, v.s); },
      // the character itself: the next that is not white space
      [&](std::istream& in) { return static_cast<bool>(in >> std::ws) && static_cast<bool>(in.get(v.c)); },
      [&](std::istream& in) { return read_float(in, -big, big, v.zero); },
      [&](std::istream& in) { return read_float(in, -big, big, v.one); },
      [&](std::istream& in) { return read_float(in, 0, big, v.scale); },
      [&](std::istream& in) { return read_int(in, INT32_MIN, INT32_MAX, v.shape); },
      [&](std::istream& in) { return read_int(in, INT32_MIN, INT32_MAX, v.wrap); },
  };
  int got = 0;
  load_user_file(param_file(), "plug-in parameters", [&](std::istringstream& in) {
    std::string key;
    // The count restarts on each call, as the reader may run again on the factory's file. The key
    // word is skipped without being compared: position alone decides, so the order here, in the
    // tests below and in save_params must stay the same.
    for (got = 0; got < 12 && in >> key; ++got)
      if (!reads[got](in)) {
        // Back to zero, so that none of the tests below takes a value from the rejected file.
        got = 0;
        return false;
      }
    return true;
  });
  // what a short file holds, in order; the rest keeps what it held
  slider<int>* sliders[3] = {&red_slider, &green_slider, &blue_slider};
  // got > k means that value k, counted from 0, was read. A file ending after four values sets the
  // type, colour, double and float and leaves the int and the rest alone.
  if (got > 0) type = v.type;
  if (got > 1)
    for (int k = 0; k < 3; ++k) sliders[k]->set_value(std::clamp(v.colour[k], 0, 255));
  if (got > 2) values.d = v.d;
  if (got > 3) values.f = v.f;
  if (got > 4) values.i = v.i;
  if (got > 5) values.s = static_cast<int16_t>(v.s);
  if (got > 6) values.c = v.c;
  if (got > 7) {
    // Both are set because render uses the float while save_params writes what the spinner shows.
    zero_spinner.set_value(v.zero);
    zero_value = v.zero;
  }
  if (got > 8) {
    one_spinner.set_value(v.one);
    one_value = v.one;
  }
  if (got > 9) scale_spinner.set_value(v.scale);
  if (got > 10) make_shapeform = v.shape != 0;
  if (got > 11) wrap = v.wrap != 0;
  // Done even when nothing was read, so the boxes then show the members' starting values:
  // shapeform on, rotate off.
  set_checkbutton(shapeform_check, make_shapeform);
  set_checkbutton(rotate_check, wrap);
}

void number::save_params() {
  save_atomically(user_data_dir + param_file(), [this](std::ostream& out) {
    // Each key must stay a single word, because load_params skips exactly one word before each
    // value; the colour has one key for its three numbers.
    out << "type " << type << "\ncolor " << int(values.colour[0]) << ' ' << int(values.colour[1]) << ' '
        << int(values.colour[2]) << "\ndouble " << values.d << "\nfloat " << values.f << "\nint " << values.i
        << "\nshort " << values.s << "\nchar " << values.c << "\n0_equals " << zero_spinner.value_field.to_float()
        << "\n1_equals " << one_spinner.value_field.to_float() << "\nscale " << scale_spinner.value_field.to_float()
        << "\nmake_shapeform " << (shapeform_check.state == 1) << "\nwrap " << (rotate_check.state == 1) << '\n';
  });
}
