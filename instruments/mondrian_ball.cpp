// Mondrian's balls: direction arithmetic, kinds and colours, and the step of one input tick, in
// which a ball stays inside its box, passes through a slit into the neighbouring box, or bounces
// off a wall and strikes a note. Wreckers open a slit where they bounce, healers close the slits
// they pass. All in single precision, as the motion has always been computed.
#include "instruments/mondrian_world.h"
#include <cmath>
#include <cstdio>
#include "base/console_sink.h"
#include "instruments/live_counts.h"
#include "instruments/mondrian.h"

const char* const ball_kind_words[NUM_BALL_KINDS] = {"bouncers", "wreckers", "healers"};
float ball_attack_time = 0.01f;
float ball_decay_time = 2.0f;

static unsigned next_ball_id = 1;

ball::ball(int k) : attack(ball_attack_time), decay(ball_decay_time), id(next_ball_id++) {
  set_kind(k);
  ++mondrian_ball_count;
}

ball::~ball() { --mondrian_ball_count; }

void ball::set_velocity(float vx, float vy) {
  speed = std::sqrt(vx * vx + vy * vy);
  if (speed == 0) {
    dx = dy = 0.70710677f;
    speed = 1.4142135f;
  } else {
    dx = vx / speed;
    dy = vy / speed;
  }
  calc_slope();
}

void ball::calc_slope() {
  if (dx == 0) {
    vertical = 1;
    slope = inv_slope = 0;
  } else {
    vertical = 0;
    slope = dy / dx;
    inv_slope = 1 / slope;
  }
}

void ball::rotate(int n) {
  double a = n * static_cast<double>(rotate_step);
  double c = std::cos(a), s = std::sin(a);
  float ndx = static_cast<float>(dx * c - dy * s);
  float ndy = static_cast<float>(dx * s + dy * c);
  dx = ndx;
  dy = ndy;
  calc_slope();
}

void ball::set_kind(int k) {
  kind = k;
  if (k == WRECKER) {
    r = 1;
    g = b = 0.25f;
  } else if (k == HEALER) {
    r = 0;
    g = b = 1;
  } else if (k == BOUNCER) {
    update_colour();
  }
}

void ball::update_colour() {
  if (kind != BOUNCER) return;
  r = g = b = mod_step < 0 ? 0.0f : (mod_step > 0 ? 1.0f : 0.75f);
}

// held: v inside [lo, hi]; a hit point that is not a number (a ball met a wall it runs along)
// goes to lo rather than leaving the ball nowhere.
static float held(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

/*
 * update: the step of one tick. Side effects: the trail; the ball's box (through a slit); a slit
 * removed by a healer or made by a wrecker; a note struck on a bounce. The step that stays inside
 * its box is the common one and is kept short; meeting a wall is taken apart.
 */
inline void ball::update(mondrian& m) {
  if (!frozen) {
    trail.add(x, y);
    const float xo = x, yo = y;
    x = xo + speed * dx;
    y = yo + speed * dy;
    const ::box<float>& e = box->extents;
    if (!(x >= e.left && x <= e.right && y >= e.bottom && y <= e.top) && meet_wall(m, xo, yo)) return;
  }
  if (auto_rotate) rotate(auto_rotate);
}

/*
 * meet_wall: the step left the box: the first wall that applies (left, right, bottom, top) and
 * the hit point on it, held to the box; through a slit there, or a bounce.
 * Result: 1 for a bounce (the step ends without rotation), 0 when the ball passed on.
 */
__attribute__((noinline)) int ball::meet_wall(mondrian& m, float xo, float yo) {
  const ::box<float>& e = box->extents;
  int edge;
  float pos;
  if (x <= e.left || x >= e.right) {
    edge = x <= e.left ? EDGE_LEFT : EDGE_RIGHT;
    const float w = edge == EDGE_LEFT ? e.left : e.right;
    x = w;
    y = pos = held(vertical ? yo : yo + slope * (w - xo), e.bottom, e.top);
  } else {
    edge = y <= e.bottom ? EDGE_BOTTOM : EDGE_TOP;
    const float w = edge == EDGE_BOTTOM ? e.bottom : e.top;
    y = w;
    x = pos = held(vertical ? xo : xo + inv_slope * (w - yo), e.left, e.right);
  }
  slit* through = nullptr;
  if (rect* next = find_slit_on_edge(box, edge, pos, through)) {
    if (kind == HEALER) m.remove_slit(through);
    box->remove_ball(this);
    box = next;
    next->balls.push_back(this);
    return 0;
  }
  if (kind == WRECKER) m.toggle_slit(x, y, half_slit_size, 1);
  rect* struck = box;
  const ::box<float>& r = m.root->extents;
  if (edge == EDGE_LEFT || edge == EDGE_RIGHT) {
    dx = -dx;
    calc_slope();
    m.make_note(*this, x, r.left, static_cast<float>(r.width_1), struck->vertical_edges);
  } else {
    dy = -dy;
    calc_slope();
    m.make_note(*this, y, r.bottom, static_cast<float>(r.height_1), struck->horizontal_edges);
  }
  return 1;
}

/*
 * move_balls: every ball's step, in list order. Result: whether any ball moves or turns (the
 * shown screen is then drawn again).
 */
int mondrian::move_balls() {
  int moving = 0;
  for (ball* b : balls) {
    b->update(*this);
    moving |= (b->frozen == 0) | (b->auto_rotate != 0);
  }
  return moving;
}

static std::string identity(const ball* b) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", b->id);
  return text;
}

void freeze_balls(const std::vector<ball*>& list) {
  for (ball* b : list) {
    b->frozen = 1;
    if (b->speed == 0) console_print("Ball [" + identity(b) + "] cant move already [0 speed]", console_sink::yellow);
  }
}

void thaw_balls(const std::vector<ball*>& list) {
  for (ball* b : list) {
    b->frozen = 0;
    if (b->speed == 0) console_print("Defrosted ball [" + identity(b) + "] cant move [0 speed]", console_sink::yellow);
  }
}

void toggle_freeze_balls(const std::vector<ball*>& list) {
  for (ball* b : list) {
    int was = b->frozen;
    b->frozen = !was;
    if (was && b->speed == 0) console_print("Defrosted ball [" + identity(b) + "] cant move [0 speed]", console_sink::yellow);
  }
}
