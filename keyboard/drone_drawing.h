// Drawing the drones of the microtonal keyboard: trails, handles, anchors and the velocity and
// acceleration arrows of the drones in the visible ranges, in board coordinates, from what the
// drone set's snapshot took (drone_set::shown). A thousand drones with long trails are tens of
// thousands of lines, and a software renderer pays for each call and each blended pixel: so every
// part is gathered into vertex and colour arrays drawn in a few calls, and what is fully opaque
// (every drone that has faded in) is drawn without blending, which gives the same pixels. A frame
// draws at most max_trail_vertices trail points in all: past that every trail is thinned alike,
// keeping every k-th point and its newest. The arrays only grow: a frame allocates nothing once
// they have reached the size the drones need.
#pragma once
#include <cstdint>
#include <vector>

class drone_set;

/*
 * make_arrow: the six vertices of an arrow (three lines) from a base along a shaft: tip, base;
 * base + f shaft + w perpendicular, tip; base + f shaft - w perpendicular, tip. Truncated to ints.
 */
void make_arrow(int* v, int x, int y, int dx, int dy, int px, int py, float f, float w);

// The most trail points one frame draws: a screen shows no more, and a software renderer draws
// them in a few milliseconds.
constexpr int max_trail_vertices = 60000;

class drone_drawing {
 public:
  // draw: gather, then submit.
  void draw(const drone_set& drones);
  // gather: the vertices of the drones the set's last snapshot took. Side effect: every gathered
  // drone's arrow tips when the arrows are shown.
  void gather(const drone_set& drones);
  // submit: what gather took, to OpenGL: the opaque layer, then the translucent one blended.
  void submit() const;
  // What the last gather took, layer 0 opaque and 1 translucent: vertices of the trails' segments,
  // the handles, their outlines and the lines.
  int trail_vertices(int layer) const { return layers[layer].trails.size(); }
  int handle_vertices(int layer) const { return layers[layer].fills.size(); }
  int outline_vertices(int layer) const { return layers[layer].outlines.size(); }
  int line_vertices(int layer) const { return layers[layer].lines.size(); }

 private:
  struct batch {
    std::vector<float> xy;        // two per vertex
    std::vector<uint32_t> rgba;   // one per vertex: red, green, blue and alpha bytes in memory order
    int size() const { return static_cast<int>(rgba.size()); }
    void add(float x, float y, uint32_t c) {
      xy.push_back(x);
      xy.push_back(y);
      rgba.push_back(c);
    }
    void draw(unsigned mode) const;
  };
  struct layer {
    batch trails;                    // the trails' segments, two vertices each
    batch fills;                     // the handles' quads
    batch outlines;                  // the same quads, drawn as their edges
    batch lines;                     // crosses, anchors and arrows
    void clear();
    void draw() const;
  };
  layer layers[2];  // opaque, then translucent (drones fading)
};
