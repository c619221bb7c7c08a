// A view window: a rectangle of a screen's own coordinate space (its window units) mapped onto the
// whole program window. Curve editors and Mondrian pan and zoom one, follow the mouse through it
// in window units, and map window units back to pixels with it. The pan and zoom amounts and
// rates every view window shares are in widgets/pan_zoom.h.
#pragma once
#include "widgets/pan_zoom.h"
#include "widgets/widget.h"

class view_window : public box<float> {
 public:
  float mousex = 0, mousey = 0;            // the mouse in window units
  float prev_mousex = 0, prev_mousey = 0;  // before the last update_mouse
  int pixel_x = 0, pixel_y = 0;            // the pointer (pixels, y down) at the last update
  float per_pixel_x = 0, per_pixel_y = 0;  // window units per pixel
  float pan_step_x = 0, pan_step_y = 0;    // one pan step in window units
  float aspect = 0;                        // width / height, kept by set and zoom only
  float handle_radius = 0;                 // the handle distance in window units
  float handle_radius_sq = 0;
  float handle_diameter = 0;

  view_window();
  // set: the four edges (ordered), then every derived value, the aspect among them.
  void set(float l, float b, float r, float t);
  // calc: the derived values after the edges changed or the window was resized; keeps aspect.
  void calc();
  void calc_pan_steps();
  void panx(int n);
  void pany(int n);
  // zoom: grows (n > 0) or shrinks (n < 0) by n steps of (1 + zoom_amount) around the middle,
  // keeping the aspect; refused silently when the result would have no width or height.
  void zoom(int n);
  // update_mouse: moves the mouse in window units by this tick's pointer motion.
  void update_mouse();
  // mouse_delta: the motion since the previous update; 1 when not zero.
  int mouse_delta(float& dx, float& dy) const;

 private:
  void derive(bool with_aspect);
  void mouse_from_pointer();
};

// to_pixel: truncation toward zero, held within a billion either way (0 for a NaN): a point far
// outside the view (a label or a vertex from a file) must not overflow an int.
int to_pixel(double v);
// win2view: window units to pixels inside a box, measured from the box's lower left corner.
void win2view(float x, float y, int& px, int& py, const view_window& w, const box<int>& b);
