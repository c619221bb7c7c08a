// Mondrian's world: a root rectangle cut recursively into boxes (a tree in which every split box
// owns two children), openings (slits) in the edges that two leaf boxes share, and balls that move
// inside the leaves. A slit belongs to exactly two leaves and is listed once in each one's list of
// the edge it lies on, ordered along the edge; the instrument owns the slits and the balls, a
// split box owns its children. Edges are numbered 0 bottom, 1 right, 2 top, 3 left. The box
// colours come from a generator of their own (MT19937 seeded with 0 at its first draw), so a
// fresh world always looks the same. Everything here runs on the main thread.
#pragma once
#include <string>
#include <vector>
#include "widgets/trail.h"
#include "widgets/widget.h"

class mondrian;
struct ball;
struct slit;

enum { EDGE_BOTTOM = 0, EDGE_RIGHT = 1, EDGE_TOP = 2, EDGE_LEFT = 3 };
enum { SPLIT_NONE = 0, SPLIT_HORIZONTAL = 1, SPLIT_VERTICAL = 2 };

// The smallest half slit and the smallest slit: a slit of this length or less is too small.
constexpr float min_half_slit_size = 2.0f;
constexpr float min_slit_size = 2 * min_half_slit_size;
// The reach of an edge: a point this close (in object units) lies on it.
constexpr float edge_reach = 2.0f;
// The reach of a slit's end for a drag.
constexpr float slit_end_reach = 4.0f;

extern float half_slit_size;  // half the length of a new slit; 20 at start, never below 2

// box_colour: the next channel of the box colours' own generator, 0 .. 1.
float box_colour();
// restart_box_colours: the generator starts over from its seed (a process that builds more than
// one world, as the tests do).
void restart_box_colours();

struct rect {
  std::string name;               // empty until the world is saved ("R", "RL", ...)
  rect* parent = nullptr;         // none for the root
  rect* child1 = nullptr;         // below (split 1) or left (split 2); none for a leaf
  rect* child2 = nullptr;         // above or right; owned with child1
  int split = SPLIT_NONE;
  std::vector<slit*> slits[4];    // per edge, ordered by position along it; not owned
  box<float> extents;
  float r = 0, g = 0, b = 0;      // fill colour
  std::vector<ball*> balls;       // the balls inside; not owned
  float horizontal_edges[2] = {0, 0};  // bottom, top: copies of the extents for the pitch
  float vertical_edges[2] = {0, 0};    // left, right

  // rect: a leaf with no extents, its colour from the box generator; one more box counted.
  rect();
  // rect: the same with a colour given (a box read from a file draws nothing from the generator,
  // so a fresh world after a file that did not read looks as every fresh world does).
  rect(float r, float g, float b);
  ~rect();
  rect(const rect&) = delete;
  rect& operator=(const rect&) = delete;

  bool is_leaf() const { return child1 == nullptr; }
  int num_edge_slits(int edge) const { return static_cast<int>(slits[edge].size()); }
  int num_slits() const { return num_edge_slits(0) + num_edge_slits(1) + num_edge_slits(2) + num_edge_slits(3); }
  void copy_edges();
  // set_extents: the four edges (ordered), the derived values and the edge copies.
  void set_extents(float l, float b, float r, float t);
  void remove_ball(ball* b);

  /*
   * add_slit: inserts s into the edge's list before the first slit whose lo exceeds s's mid, and
   * clamps s between its neighbours and the edge's ends. A slit being dragged next to it has its
   * bound moved to s (and is removed when that leaves it too small). The counts grow by one.
   * Result: 1 when s keeps a usable size (mid recomputed), 0 when it is too small (mid as it was).
   */
  int add_slit(slit* s, int edge, mondrian& m);
  // clamp_slits: the edge's slits held inside [a, b]; one that becomes too small is removed.
  void clamp_slits(int edge, float a, float b, mondrian& m);
  // edge_start, edge_end: where the edge begins and ends along it (left or bottom, right or top).
  float edge_start(int edge) const { return edge == EDGE_BOTTOM || edge == EDGE_TOP ? extents.left : extents.bottom; }
  float edge_end(int edge) const { return edge == EDGE_BOTTOM || edge == EDGE_TOP ? extents.right : extents.top; }
  // edge_at: the edge's fixed coordinate (bottom, right, top or left).
  float edge_at(int edge) const;

  // ratio_span_x, ratio_span_y: the frequency ratios (1 to 2) of the box's edges in the root.
  void ratio_span_x(const rect& root, float& lo, float& hi) const;
  void ratio_span_y(const rect& root, float& lo, float& hi) const;
};

// free_box_tree: destroys the box and all its descendants (without recursion: a deep tree from a
// file cannot exhaust the stack).
void free_box_tree(rect* box);
// for_each_box_post_order: f(box) for every box of the tree, each subtree before its root, the
// first child's before the second's.
template <class F>
void for_each_box_post_order(rect* root, F f);
// distribute_balls: after a split, the parent's balls go to child1 when inside it (bounds
// included), else to child2.
void distribute_balls(rect* parent, rect* child1, rect* child2);

// find_leaf_box: the leaf holding (x, y) (bounds inside; child1 first) and its sibling (none for
// the root). Result: false, nothing set, when the point lies outside the box.
bool find_leaf_box(rect* box, float x, float y, rect*& leaf, rect*& sibling);
rect* find_leaf_box(rect* box, float x, float y);

struct slit {
  rect* box[2] = {nullptr, nullptr};  // where the slit was made, and the neighbour
  int edge[2] = {-1, -1};             // the edge in each (opposite edges)
  int horizontal = 0;                 // 1 on a bottom or top edge: positions run along x
  float lo = 0, mid = 0, hi = 0;      // the opening spans [lo, hi] along the edge

  // slit: an empty one (a file's slit before its fields are read); one more slit counted.
  slit();
  /*
   * slit: an opening in boxes[0]'s edge nearest (x, y) (top, bottom, left, right tested in this
   * order, the first within 2 units winning), shared with boxes[1], from the coordinate along the
   * edge - half to + half. No edge within reach leaves the edges at -1 (nothing to insert).
   */
  slit(rect* const boxes[2], float x, float y, float half);
  ~slit();
  slit(const slit&) = delete;
  slit& operator=(const slit&) = delete;

  int is_too_small() const { return hi - lo <= min_slit_size; }
  // other: the box on the other side of the slit from b.
  rect* other(const rect* b) const { return box[0] == b ? box[1] : box[0]; }
};

// edge_near: the edge of the box within 2 units of (x, y), tested top, bottom, left, right; -1.
int edge_near(const rect& r, float x, float y);
// opposite_edge: the edge facing it in the neighbour (2 and 0, 3 and 1).
inline int opposite_edge(int e) { return (e + 2) & 3; }

// find_slit_on_edge: the other box of the first slit of the edge that spans pos, the slit in
// out; none.
rect* find_slit_on_edge(rect* box, int edge, float pos, slit*& out);
// find_slit_at: the slit at (x, y) on the shared edge of the pair; none.
slit* find_slit_at(rect* const pair[2], float x, float y);

// The slit end being dragged: the grabbed end moves with the cursor along the edge, between
// min and max.
struct slit_drag {
  slit* s = nullptr;       // stays set after a drag ends, until reset
  float* end = nullptr;    // &s->lo or &s->hi
  const float* prev = nullptr;  // the cursor's coordinate along the edge at the previous tick
  const float* cur = nullptr;   // and now
  float min = 0, max = 0;  // the grabbed end's bounds

  void reset() { *this = slit_drag(); }
  // drag: the end moves by cur - prev, held to [min, max]; mid follows.
  void drag();
  void set_min(float v);
  void set_max(float v);
};

// pick_slit_end: grabs the first slit end of the edge within 4 units of pos (lo before hi).
// Result: 1 when one was grabbed.
int pick_slit_end(slit_drag& d, rect* box, int edge, float pos);

enum { BOUNCER = 0, WRECKER = 1, HEALER = 2, NUM_BALL_KINDS = 3 };
extern const char* const ball_kind_words[NUM_BALL_KINDS];  // "bouncers", "wreckers", "healers"

extern float ball_attack_time;  // seconds; a new ball's attack (0.01 at start)
extern float ball_decay_time;   // seconds; its decay (2 at start)

// One degree in radians as the program counts it.
constexpr float one_degree = 0.017453311f;

struct ball {
  float x = 0, y = 0;
  float speed = 0;                // object units per input tick, never negative
  float dx = 0, dy = 0;           // unit direction
  float slope = 0, inv_slope = 0; // dy / dx and its reciprocal; 0 when vertical
  int vertical = 0;               // dx is 0
  int auto_rotate = 0;            // -1 clockwise every tick, 1 anticlockwise, 0 not
  float rotate_step = one_degree; // radians of one rotation step
  rect* box = nullptr;            // the leaf it is in
  int selected = 0;
  int frozen = 1;                 // does not move (still auto-rotates)
  int mod_step = 0;               // net pitch modulation steps
  float pitch_mult = 1, volume_mult = 1;
  float attack, decay;            // seconds: its notes' envelope times
  int sounding = 0;               // its notes still sounding
  int deleted = 0;                // deleted while notes of it sound: destroyed after the last
  ::trail trail{10};              // always on; at most 10 points at first
  float r = 0.75f, g = 0.75f, b = 0.75f;
  int kind = BOUNCER;
  unsigned id;                    // tells balls apart in console lines (printed in hex)

  // ball: a frozen ball of the kind, at rest, with the default envelope; one more ball counted.
  explicit ball(int kind = BOUNCER);
  ~ball();
  ball(const ball&) = delete;
  ball& operator=(const ball&) = delete;

  // set_velocity: speed and direction of (vx, vy); a zero velocity becomes (1, 1).
  void set_velocity(float vx, float vy);
  void calc_slope();
  // rotate: the direction turns by n rotation steps (anticlockwise for n > 0).
  void rotate(int n);
  void set_kind(int k);
  void update_colour();
  // update: one input tick's step inside the box: through a slit, a bounce (with its note), or
  // on inside. Side effects: the boxes' ball lists, slits made by wreckers or removed by healers,
  // a note struck on a bounce.
  void update(mondrian& m);
  int meet_wall(mondrian& m, float xo, float yo);
};

// freeze_balls, thaw_balls, toggle_freeze_balls: the frozen flag of every ball of the list, with
// a yellow line for each ball at speed 0.
void freeze_balls(const std::vector<ball*>& list);
void thaw_balls(const std::vector<ball*>& list);
void toggle_freeze_balls(const std::vector<ball*>& list);

template <class F>
void for_each_box_post_order(rect* root, F f) {
  if (!root) return;
  // an explicit stack of (box, children visited)
  std::vector<std::pair<rect*, int>> stack{{root, 0}};
  while (!stack.empty()) {
    auto& top = stack.back();
    rect* r = top.first;
    if (r->is_leaf() || top.second == 2) {
      stack.pop_back();
      f(r);
    } else if (top.second++ == 0) {
      stack.push_back({r->child1, 0});
    } else {
      stack.push_back({r->child2, 0});
    }
  }
}
