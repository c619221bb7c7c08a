// Mondrian's two files. "mondrian.ed" is the view onto the world: four key lines (window,
// win_chunk, obj_chunk, win_resolution). "mondrian.data" is the world: one line per box, each
// subtree before its root (named R, RL, RR, RLL ... as they are written), one per ball, the note
// polygon, and the slits, which the leaves' lines name by their place in the slit list. Both are
// outside input: the world is read whole into records of its own and checked (every name and
// index resolves, the boxes form one tree, every number is finite and within what its use
// allows, every slit is listed once on each of its two edges) before it replaces anything, so a
// file that does not read leaves the world as it was, is kept aside as ".bad", and is never
// overwritten by what a failed load left. Numbers are written as the stream writes them by
// default (six significant digits).
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include "base/checked_number.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "instruments/mondrian.h"

namespace {

// The most a world may hold of what the file counts, far beyond any world played.
constexpr long long max_world_items = 1 << 20;
// Coordinates, speeds and sizes in object units, and the limits of the ball's values.
constexpr double max_coordinate = 1e7;
constexpr double max_envelope_time = 3600;
constexpr double max_multiplier = 1e4;

// The view a world is shown in when "mondrian.ed" is missing or damaged: the root box with room
// for the note labels around it.
struct view_values {
  float left = -80, bottom = -120, right = 880, top = 600;
  int win_chunk_x = 1, win_chunk_y = 1;
  float obj_chunk_x = 1, obj_chunk_y = 1;
  float win_resolution = 1;
};

bool read_view(std::istream& in, view_values& v) {
  std::string key;
  const double c = max_coordinate;
  if (!(in >> key) || !read_float(in, -c, c, v.left) || !read_float(in, -c, c, v.bottom) ||
      !read_float(in, -c, c, v.right) || !read_float(in, -c, c, v.top))
    return false;
  if (!(v.right != v.left && v.top != v.bottom)) return false;  // a view of no area shows nothing
  if (!(in >> key) || !read_int(in, 1, max_pixels, v.win_chunk_x) || !read_int(in, 1, max_pixels, v.win_chunk_y))
    return false;
  if (!(in >> key) || !read_float(in, -c, c, v.obj_chunk_x) || !read_float(in, -c, c, v.obj_chunk_y)) return false;
  if (v.obj_chunk_x == 0 || v.obj_chunk_y == 0) return false;  // the window units per object unit divide by them
  return (in >> key) && read_float(in, -c, c, v.win_resolution);
}

// What one box line names, kept until every box is read.
struct box_record {
  std::unique_ptr<rect> box;
  std::string parent, child1, child2;
  int leaf = 0;
  std::vector<int> slit_index[4];
};

// The world as the file gives it, before it replaces anything.
struct world_reading {
  std::vector<box_record> boxes;
  std::map<std::string, size_t> by_name;
  std::vector<std::unique_ptr<ball>> balls;
  std::vector<std::unique_ptr<slit>> slits;
  std::vector<std::string> slit_boxes;  // two names per slit
  int has_poly = 0;
  float radius = 0;
  int points = 0;
  rect* root = nullptr;
  std::string why;  // what refused the file

  bool refuse(const std::string& text) {
    why = text;
    return false;
  }
  rect* find(const std::string& name) const {
    auto i = by_name.find(name);
    return i == by_name.end() ? nullptr : boxes[i->second].box.get();
  }
};

bool plain_name(const std::string& n) { return !n.empty() && n != "0" && n != "-" && n.size() <= 4096; }

bool read_box(std::istream& in, world_reading& w) {
  box_record rec;
  std::string name, word;
  float l, b, r, t;
  int split;
  const double c = max_coordinate;
  if (!(in >> rec.parent >> name) || !plain_name(name)) return w.refuse("a box line without a name");
  if (w.by_name.count(name)) return w.refuse("two boxes named " + name);
  if (!read_float(in, -c, c, l) || !read_float(in, -c, c, b) || !read_float(in, -c, c, r) ||
      !read_float(in, -c, c, t))
    return w.refuse("box " + name + ": an extent that is not a finite number");
  if (!read_int(in, SPLIT_NONE, SPLIT_VERTICAL, split)) return w.refuse("box " + name + ": a split that is not 0, 1 or 2");
  float cr, cg, cb;
  if (!read_float(in, -c, c, cr) || !read_float(in, -c, c, cg) || !read_float(in, -c, c, cb))
    return w.refuse("box " + name + ": a colour that is not a finite number");
  rec.box.reset(new rect(cr, cg, cb));
  rect& box = *rec.box;
  box.name = name;
  box.split = split;
  box.set_extents(l, b, r, t);
  if (!(in >> rec.child1 >> rec.child2 >> word) || !read_int(in, 0, 1, rec.leaf))
    return w.refuse("box " + name + ": no children or leaf flag");
  const bool no_children = rec.child1 == "-" && rec.child2 == "-";
  if (rec.leaf != (split == SPLIT_NONE) || rec.leaf != no_children)
    return w.refuse("box " + name + ": its leaf flag, split and children disagree");
  if (rec.leaf) {
    int n = 0;
    if (!(in >> word) || !read_int(in, 0, max_world_items, n)) return w.refuse("box " + name + ": no slit count");
    int total = 0;
    for (int e = 0; n && e < 4; ++e) {
      int count = 0;
      if (!read_int(in, 0, n, count)) return w.refuse("box " + name + ": an edge's slit count past its slits");
      for (int i = 0; i < count; ++i) {
        int index = 0;
        if (!read_int(in, -1, max_world_items, index)) return w.refuse("box " + name + ": a slit index that is not one");
        rec.slit_index[e].push_back(index);
      }
      total += count;
    }
    if (total != n) return w.refuse("box " + name + ": its edges' slits do not add up to its count");
  }
  w.by_name[name] = w.boxes.size();
  w.boxes.push_back(std::move(rec));
  return true;
}

bool read_ball(std::istream& in, world_reading& w) {
  std::unique_ptr<ball> bl(new ball(BOUNCER));
  float x, y, speed, dx, dy;
  const double c = max_coordinate, m = max_multiplier, te = max_envelope_time;
  std::string where;
  int trail_length = 0, kind = 0;
  if (!read_float(in, -c, c, x) || !read_float(in, -c, c, y) || !read_float(in, 0, c, speed) ||
      !read_float(in, -c, c, dx) || !read_float(in, -c, c, dy))
    return w.refuse("a ball whose position or velocity is not a finite number");
  bl->x = x;
  bl->y = y;
  bl->set_velocity(speed * dx, speed * dy);
  // the speed the direction makes must read back: a long direction vector multiplies it
  if (!(bl->speed <= max_coordinate)) return w.refuse("a ball whose velocity is out of its bounds");
  if (!(in >> where)) return w.refuse("a ball without a box");
  rect* home = w.find(where);
  if (!home) return w.refuse("a ball in box " + where + ", which no line before it names");
  if (!home->is_leaf() || w.boxes[w.by_name[where]].leaf == 0) return w.refuse("a ball in box " + where + ", which is split");
  if (!read_int(in, 0, 1, bl->frozen) || !read_float(in, 0, m, bl->pitch_mult) ||
      !read_int(in, -max_world_items, max_world_items, bl->mod_step) || !read_float(in, -c, c, bl->r) ||
      !read_float(in, -c, c, bl->g) || !read_float(in, -c, c, bl->b) || !read_float(in, 0, te, bl->attack) ||
      !read_float(in, 0, te, bl->decay) || !read_int(in, 0, max_ball_trail, trail_length) ||
      !read_int(in, -1, 1, bl->auto_rotate) || !read_float(in, -c, c, bl->rotate_step) ||
      !read_int(in, 0, NUM_BALL_KINDS - 1, kind) || !read_float(in, 0, m, bl->volume_mult))
    return w.refuse("a ball in box " + where + " with a value out of its bounds");
  bl->kind = kind;  // as read, with the colour as read
  bl->trail.set_max_len(trail_length);
  bl->box = home;
  w.balls.push_back(std::move(bl));
  return true;
}

bool read_poly(std::istream& in, world_reading& w) {
  std::string word;
  if (!(in >> word) || !read_float(in, 0, max_coordinate, w.radius) || !(in >> word) ||
      !read_int(in, 0, max_polygon_points, w.points))
    return w.refuse("a note polygon whose radius or points are out of bounds");
  w.has_poly = 1;
  return true;
}

bool read_slits(std::istream& in, world_reading& w) {
  int n = 0;
  if (!read_int(in, 0, max_world_items, n)) return w.refuse("a slit count that is not one");
  const double c = max_coordinate;
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<slit> s(new slit());
    std::string a, b;
    if (!(in >> a) || !read_int(in, 0, 3, s->edge[0]) || !(in >> b) || !read_int(in, 0, 3, s->edge[1]) ||
        !read_int(in, 0, 1, s->horizontal) || !read_float(in, -c, c, s->lo) || !read_float(in, -c, c, s->hi) ||
        !read_float(in, -c, c, s->mid))
      return w.refuse("slit " + std::to_string(i) + " of " + std::to_string(n) + " is missing or has a bad value");
    const int e = s->edge[0];
    if (s->edge[1] != opposite_edge(e) || s->horizontal != (e == EDGE_BOTTOM || e == EDGE_TOP) || !(s->lo <= s->hi))
      return w.refuse("slit " + std::to_string(i) + ": its edges, direction or ends disagree");
    w.slits.push_back(std::move(s));
    w.slit_boxes.push_back(a);
    w.slit_boxes.push_back(b);
  }
  return true;
}

/*
 * resolve: the tree from the names (one root, every child naming its parent, every box reached
 * from the root once), the slits' boxes, and the leaves' slit indices (each slit listed once on
 * its edge in each of its two boxes).
 */
bool resolve(world_reading& w) {
  if (w.boxes.empty()) return w.refuse("no box");
  for (box_record& rec : w.boxes)
    if (rec.parent == "0") {
      if (w.root) return w.refuse("two root boxes");
      w.root = rec.box.get();
    }
  if (!w.root) return w.refuse("no root box");
  for (box_record& rec : w.boxes) {
    rect& box = *rec.box;
    if (rec.parent != "0" && !(box.parent = w.find(rec.parent)))
      return w.refuse("box " + box.name + ": its parent " + rec.parent + " is no box");
    if (!rec.leaf) {
      box.child1 = w.find(rec.child1);
      box.child2 = w.find(rec.child2);
      if (!box.child1 || !box.child2 || box.child1 == box.child2)
        return w.refuse("box " + box.name + ": a child that is no box");
      for (const std::string* c : {&rec.child1, &rec.child2})
        if (w.boxes[w.by_name[*c]].parent != box.name)
          return w.refuse("box " + *c + " does not name " + box.name + " as its parent");
    }
  }
  if (!(w.root->extents.width > 0 && w.root->extents.height > 0)) return w.refuse("a root box of no area");
  std::set<const rect*> seen;
  std::vector<rect*> stack{w.root};
  while (!stack.empty()) {
    rect* r = stack.back();
    stack.pop_back();
    if (!seen.insert(r).second) return w.refuse("box " + r->name + " is reached twice");
    if (!r->is_leaf()) {
      stack.push_back(r->child1);
      stack.push_back(r->child2);
    }
  }
  if (seen.size() != w.boxes.size()) return w.refuse("a box that the root's tree does not hold");
  for (size_t i = 0; i < w.slits.size(); ++i) {
    slit& s = *w.slits[i];
    for (int k = 0; k < 2; ++k) {
      s.box[k] = w.find(w.slit_boxes[2 * i + k]);
      if (!s.box[k] || !s.box[k]->is_leaf())
        return w.refuse("slit " + std::to_string(i) + ": box " + w.slit_boxes[2 * i + k] + " is no leaf");
    }
    if (s.box[0] == s.box[1]) return w.refuse("slit " + std::to_string(i) + " joins a box to itself");
  }
  // each slit's place in each of its boxes, once
  std::vector<int> listed(2 * w.slits.size(), 0);
  for (box_record& rec : w.boxes)
    for (int e = 0; e < 4; ++e)
      for (int index : rec.slit_index[e]) {
        if (index < 0 || index >= static_cast<int>(w.slits.size()))
          return w.refuse("box " + rec.box->name + ": slit index " + std::to_string(index) + " names no slit");
        slit& s = *w.slits[index];
        int k = s.box[0] == rec.box.get() && s.edge[0] == e ? 0 : (s.box[1] == rec.box.get() && s.edge[1] == e ? 1 : -1);
        if (k < 0 || listed[2 * index + k]++)
          return w.refuse("box " + rec.box->name + ": slit " + std::to_string(index) + " is not its slit there");
      }
  for (int v : listed)
    if (!v) return w.refuse("a slit that one of its boxes does not list");
  return true;
}

}  // namespace

/*
 * load_view: "mondrian.ed" into the view and its chunks, or the default view when the file is
 * missing or damaged (kept aside as ".bad").
 */
bool mondrian::load_view() {
  view_values v;
  load_result got = load_user_file("mondrian.ed", "Mondrian view", [&](std::istringstream& in) {
    view_values read;
    if (!read_view(in, read)) return false;
    v = read;
    return true;
  });
  win.set(v.left, v.bottom, v.right, v.top);
  win_chunk_x = v.win_chunk_x;
  win_chunk_y = v.win_chunk_y;
  obj_chunk_x = v.obj_chunk_x;
  obj_chunk_y = v.obj_chunk_y;
  win_per_obj_x = win_chunk_x / obj_chunk_x;
  win_per_obj_y = win_chunk_y / obj_chunk_y;
  obj_per_win_x = obj_chunk_x / win_chunk_x;
  obj_per_win_y = obj_chunk_y / win_chunk_y;
  win_resolution = v.win_resolution;
  obj_resolution = obj_per_win_x * win_resolution;
  return got == load_result::loaded;
}

bool mondrian::save_view() const {
  return save_atomically(user_data_dir + "mondrian.ed", [&](std::ostream& out) {
    out << "window " << win.left << ' ' << win.bottom << ' ' << win.right << ' ' << win.top << '\n';
    out << "win_chunk " << win_chunk_x << ' ' << win_chunk_y << '\n';
    out << "obj_chunk " << obj_chunk_x << ' ' << obj_chunk_y << '\n';
    out << "win_resolution " << win_resolution << '\n';
  });
}

/*
 * load_world: see the header. Reading stops at the first word that is none of the four key
 * words; what was read before it must resolve.
 * Side effects: the world replaced; the log ("!!! Failed loading boxes & balls from file: PATH
 * !!!" when none was read, and why a file was refused); the console's polygon line.
 */
bool mondrian::load_world() {
  const std::string path = user_data_dir + "mondrian.data";
  world_reading w;
  load_result got = load_user_file("mondrian.data", "Mondrian world", [&](std::istringstream& in) {
    w = world_reading();
    std::string word;
    bool ok = true;
    while (ok && in >> word) {
      if (word == "box") ok = read_box(in, w);
      else if (word == "ball") ok = read_ball(in, w);
      else if (word == "poly") ok = read_poly(in, w);
      else if (word == "slits") ok = read_slits(in, w);
      else break;
    }
    if (ok) ok = resolve(w);
    if (!ok) log_file << "!!! " << path << ": " << w.why << " !!!" << std::endl;
    return ok;
  });
  if (got != load_result::loaded) {
    log_file << "!!! Failed loading boxes & balls from file: " << path << " !!!" << std::endl;
    return false;
  }
  clear_world();
  root = w.root;
  for (box_record& rec : w.boxes) {
    rect* box = rec.box.release();  // the tree owns it from here
    if (!rec.leaf) continue;
    leaves.push_back(box);
    for (int e = 0; e < 4; ++e)
      for (int index : rec.slit_index[e]) box->slits[e].push_back(w.slits[index].get());
  }
  for (auto& s : w.slits) slit_list.push_back(s.release());
  for (auto& b : w.balls) {
    ball* bl = b.release();
    rect* home = bl->box;
    bl->box = nullptr;
    add_ball(bl, home);
    // six digits may leave a ball just outside its box: it goes to the leaf it is in, so its
    // first step strikes no note of a wall it never met
    if (!home->extents.inside(bl->x, bl->y)) {
      const ::box<float>& e = home->extents;
      rehome(*bl, std::min(std::max(bl->x, e.left), e.right), std::min(std::max(bl->y, e.bottom), e.top));
    }
  }
  if (w.has_poly) {
    poly.radius = w.radius;
    poly.points = w.points;
    change_note_polygon_points(0);
  } else {
    poly.radius = root->extents.height / 4;
    poly.points = 0;
    change_note_polygon_points(24);
  }
  log_file << "+++ loaded boxes & balls from file: " << path << " +++" << std::endl;
  return true;
}

/*
 * write_world: names the boxes from the root down, then writes them each subtree first, the
 * balls, the polygon and the slits.
 */
void mondrian::write_world(std::ostream& out) {
  if (!root) return;
  root->name = "R";
  std::vector<rect*> stack{root};
  while (!stack.empty()) {
    rect* r = stack.back();
    stack.pop_back();
    if (r->is_leaf()) continue;
    r->child1->name = r->name + "L";
    r->child2->name = r->name + "R";
    stack.push_back(r->child1);
    stack.push_back(r->child2);
  }
  std::map<const slit*, int> index;
  for (size_t i = 0; i < slit_list.size(); ++i) index[slit_list[i]] = static_cast<int>(i);
  for_each_box_post_order(root, [&](rect* r) {
    const ::box<float>& e = r->extents;
    out << "box " << (r->parent ? r->parent->name : "0") << ' ' << r->name << ' ' << e.left << ' ' << e.bottom
        << ' ' << e.right << ' ' << e.top << ' ' << r->split << ' ' << r->r << ' ' << r->g << ' ' << r->b << ' '
        << (r->is_leaf() ? "-" : r->child1->name) << ' ' << (r->is_leaf() ? "-" : r->child2->name) << ' ' << " leaf "
        << (r->is_leaf() ? 1 : 0) << ' ';
    if (r->is_leaf()) {
      out << "slits " << r->num_slits() << ' ';
      if (r->num_slits())
        for (int edge = 0; edge < 4; ++edge) {
          out << r->slits[edge].size() << ' ';
          for (const slit* s : r->slits[edge]) {
            auto i = index.find(s);
            out << (i == index.end() ? -1 : i->second) << ' ';
          }
        }
    }
    out << '\n';
  });
  for (const ball* b : balls)
    out << "ball " << b->x << ' ' << b->y << ' ' << b->speed << ' ' << b->dx << ' ' << b->dy << ' ' << b->box->name
        << ' ' << b->frozen << ' ' << b->pitch_mult << ' ' << b->mod_step << ' ' << b->r << ' ' << b->g << ' '
        << b->b << ' ' << b->attack << ' ' << b->decay << ' ' << b->trail.max_len << ' ' << b->auto_rotate << ' '
        << b->rotate_step << ' ' << b->kind << ' ' << b->volume_mult << '\n';
  out << "poly radius " << poly.radius << " points " << poly.points << '\n';
  out << "slits " << slit_list.size() << '\n';
  for (const slit* s : slit_list)
    out << s->box[0]->name << ' ' << s->edge[0] << ' ' << s->box[1]->name << ' ' << s->edge[1] << ' '
        << s->horizontal << ' ' << s->lo << ' ' << s->hi << ' ' << s->mid << '\n';
}

// save_world: "mondrian.data" through a temporary file; nothing without a world (a set-up that
// never ran leaves the user's file alone).
bool mondrian::save_world() {
  if (!root) return false;
  bool ok = save_atomically(user_data_dir + "mondrian.data", [&](std::ostream& out) { write_world(out); });
  log_file << (ok ? "+++ saved boxes & balls into: " : "!!! failed writing boxes & balls into: ") << user_data_dir
           << "mondrian.data" << (ok ? " +++" : " !!!") << std::endl;
  return ok;
}
