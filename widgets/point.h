// A point of two coordinates, the vertex of glyph lines (int pixels) and trails (float pixels).
#pragma once

template <class T>
struct point {
  T x = 0;  // to the right
  T y = 0;  // upwards
  point() = default;
  point(T px, T py) : x(px), y(py) {}
  bool operator==(const point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const point& o) const { return !(*this == o); }
};
