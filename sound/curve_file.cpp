// The .crv text of a curve: one "key values" line per item, keys skipped by position on reading,
// floats in the stream's general notation with six significant digits. The reader builds the
// curve aside and takes it only when every value through the shapeform flag was read, so a
// truncated or garbage file leaves the curve as it was; the writer saves through a temporary
// file that replaces the old one only once it is complete.
#include <cctype>
#include <cstdint>
#include <sstream>
#include <istream>
#include <ostream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "base/world_lock.h"
#include "sound/multi_curve.h"

/*
 * multi_curve::write: the curve as .crv lines. Side effect: an empty name becomes "nameless".
 * Blanks inside a name (set around set_name) are written as '_' so the file stays readable.
 */
void multi_curve::write(std::ostream& out) {
  if (name.empty()) name = "nameless";
  std::string token = name;
  for (char& c : token)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) c = '_';
  std::ios::fmtflags flags = out.flags();
  std::streamsize precision = out.precision();
  out.unsetf(std::ios::floatfield);
  out.precision(6);
  out << "name " << token << '\n';
  int n = num_vertices();
  out << "num_vertices " << n << '\n';
  for (int i = 0; i < n; ++i) {
    xy v = vertices[i];
    xy lt = i < static_cast<int>(left_tangents.size()) ? left_tangents[i] : v;
    xy rt = i < static_cast<int>(right_tangents.size()) ? right_tangents[i] : v;
    out << "vertex_" << i << ' ' << v.x << ' ' << v.y << '\n';
    out << "left_tangent_" << i << ' ' << lt.x << ' ' << lt.y << '\n';
    out << "right_tangent_" << i << ' ' << rt.x << ' ' << rt.y << '\n';
  }
  out << "curve_roughness " << curve_roughness << '\n';
  out << "color " << r << ' ' << g << ' ' << b << '\n';
  out << "shapeform " << shapeform << '\n';
  out.flags(flags);
  out.precision(precision);
}

/*
 * multi_curve::read: reads one curve from the stream, forces the two tangents that belong to no
 * segment onto their vertices and evaluates. Returns false, leaving the curve unchanged, when a
 * value is missing, malformed, not finite or past max_curve_coordinate, or the vertex count
 * is negative; the count never sizes anything,
 * vertices are only added as they are read.
 */
bool multi_curve::read(std::istream& in) {
  multi_curve c;
  std::string key;
  int n = 0;
  if (!(in >> key >> c.name)) return false;
  if (!(in >> key) || !read_int(in, 0, INT32_MAX, n)) return false;
  const double big = max_curve_coordinate;
  for (int i = 0; i < n; ++i) {
    float x, y, lx, ly, rx, ry;
    if (!(in >> key && read_float(in, -big, big, x) && read_float(in, -big, big, y) && in >> key &&
          read_float(in, -big, big, lx) && read_float(in, -big, big, ly) && in >> key &&
          read_float(in, -big, big, rx) && read_float(in, -big, big, ry)))
      return false;
    c.add_vertex(x, y);
    c.add_left_tangent(lx, ly);
    c.add_right_tangent(rx, ry);
  }
  float rough, cr, cg, cb;
  int sf;
  if (!(in >> key) || !read_float(in, -big, big, rough)) return false;
  if (!(in >> key && read_float(in, -big, big, cr) && read_float(in, -big, big, cg) && read_float(in, -big, big, cb)))
    return false;
  if (!(in >> key) || !read_int(in, INT32_MIN, INT32_MAX, sf)) return false;
  c.curve_roughness = clamp_roughness(rough);
  c.set_color(cr, cg, cb);
  c.shapeform = sf ? 1 : 0;
  if (n >= 1) {
    c.left_tangents[0] = c.vertices[0];
    c.right_tangents[n - 1] = c.vertices[n - 1];
  }
  c.evaluate();
  *this = c;
  return true;
}

/*
 * multi_curve::load: reads user_data_dir + fname. Logs "+++ loaded curve from: <fname> +++", or
 * "!!! failed to load curve from: <fname> !!!" when the file is missing or unusable, in which
 * case the curve stays as it was. An unusable file is kept aside as ".bad" and the factory's
 * curve of that name read in its place, so the save at exit never writes over the user's file
 * what the failed load left. Returns whether the curve was read.
 */
bool multi_curve::load(const std::string& fname) {
  if (load_user_file(fname, "curve", [this](std::istringstream& in) { return read(in); }, max_curve_file_bytes) !=
      load_result::loaded) {
    log_file << "!!! failed to load curve from: " << fname << " !!!" << std::endl;
    return false;
  }
  log_file << "+++ loaded curve from: " << fname << " +++" << std::endl;
  return true;
}

/*
 * multi_curve::save: writes the curve to user_data_dir + fname through a temporary file, with the
 * world lock let go (only the main thread changes a curve, and a curve of many thousand vertices
 * takes longer to write than a buffer lasts). Logs "+++ saved curve into: <fname> +++", or
 * "!!! failed writing curve to: <fname>" with the old file untouched. Returns whether the file
 * was written.
 */
bool multi_curve::save(const std::string& fname) {
  bool written = false;
  outside_world_lock([&] { written = save_atomically(user_data_dir + fname, [this](std::ostream& out) { write(out); }); });
  if (!written) {
    log_file << "!!! failed writing curve to: " << fname << std::endl;
    return false;
  }
  log_file << "+++ saved curve into: " << fname << " +++" << std::endl;
  return true;
}
