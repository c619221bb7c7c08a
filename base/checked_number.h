// Numbers read from outside: a file, a script argument, a set-var value. Each is one word that
// must be a number as a whole ("12x" and "" are not), finite, and inside the bounds its use
// allows, so that nothing downstream can overflow or carry a NaN into the sound. Readers and
// commands ask here instead of calling atoi, atof or a bare stream extraction.
#pragma once
#include <istream>
#include <string>

// parse_int: the whole word as a decimal integer in [low, high].
bool parse_int(const std::string& word, long long low, long long high, int& out);
bool parse_int(const std::string& word, long long low, long long high, long long& out);

// parse_float: the whole word as a finite number in [low, high] (nan, inf and 1e400 are refused).
bool parse_float(const std::string& word, double low, double high, float& out);
bool parse_float(const std::string& word, double low, double high, double& out);

// read_int, read_float: the next word of the stream through the parsers above. On false the
// output is unchanged; the word is consumed either way, and a stream at its end stays failed.
bool read_int(std::istream& in, long long low, long long high, int& out);
bool read_float(std::istream& in, double low, double high, float& out);

// float_text: the shortest text (in the stream's default notation, six to nine significant
// digits) that reads back as exactly this float, so a value saved and read again is the value
// that was saved: 0.05 stays "0.05", and a view zoomed to 100.000008 does not come back as 100.
std::string float_text(float v);

// Bounds shared by the readers: a coordinate or size in pixels, wide enough for any screen and
// board, and small enough that sums of a few of them never overflow an int.
const long long max_pixels = 1 << 20;
