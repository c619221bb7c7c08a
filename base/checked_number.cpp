// Whole-word, finite, bounded number parsing.
#include "base/checked_number.h"
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// whole: strtod and strtoll skip leading blanks, which a word may not have
static bool plain_word(const std::string& word) {
  // The length test bounds the work on a hostile-length word, and the emptiness test must come
  // first because word[0] is read after it.
  return !word.empty() && word.size() <= 64 && !std::isspace((unsigned char)word[0]);
}

bool parse_int(const std::string& word, long long low, long long high, long long& out) {
  if (!plain_word(word)) return false;
  const char* s = word.c_str();
  // strtoll sets errno on overflow but never clears it, so an earlier failure elsewhere would
  // refuse a good word without this reset.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  // For "12x" end stops at the x, so *end is not 0. A number too large for long long sets errno,
  // so its clamped value is refused even when high is the type's maximum.
  if (errno != 0 || end == s || *end != 0 || v < low || v > high) return false;
  out = v;
  return true;
}

bool parse_int(const std::string& word, long long low, long long high, int& out) {
  long long v = 0;
  // Narrowing the bounds first keeps the cast below lossless: a high of 5000000000 becomes
  // 2147483647.
  if (low < INT32_MIN) low = INT32_MIN;
  if (high > INT32_MAX) high = INT32_MAX;
  if (!parse_int(word, low, high, v)) return false;
  out = (int)v;
  return true;
}

bool parse_float(const std::string& word, double low, double high, double& out) {
  if (!plain_word(word)) return false;
  const char* s = word.c_str();
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s, &end);
  // strtod takes "nan", "inf" and hex floats; none of them is a number a user writes here
  if (end == s || *end != 0 || !std::isfinite(v) || (errno == ERANGE && std::fabs(v) > 1)) return false;
  // The finite test has already refused nan and inf, but "0x10" gets this far as a plain 16.
  for (const char* p = s; p < end; ++p)
    if (*p == 'x' || *p == 'X' || *p == 'n' || *p == 'N' || *p == 'i' || *p == 'I') return false;
  if (!(v >= low && v <= high)) return false;
  out = v;
  return true;
}

bool parse_float(const std::string& word, double low, double high, float& out) {
  double v = 0;
  // 1e39 is finite as a double but infinite as a float, so the narrowed value is tested as well.
  if (!parse_float(word, low, high, v) || !std::isfinite((float)v)) return false;
  out = (float)v;
  return true;
}

bool read_int(std::istream& in, long long low, long long high, int& out) {
  std::string word;
  if (!(in >> word)) return false;
  return parse_int(word, low, high, out);
}

bool read_float(std::istream& in, double low, double high, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  return parse_float(word, low, high, out);
}

std::string float_text(float v) {
  char buf[32];
  // For 16777216, six digits read back as 16777200 and seven as 16777220; eight match and end the
  // loop.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}
