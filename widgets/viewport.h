// The viewport: the size of the program's window in pixels (y counted upwards) and the values
// derived from it that pixel drawings and the mouse conversion read. One global, view, is set
// when the window file has been read and after every change of the window size.
#pragma once

class viewport {
 public:
  int width = 0, height = 0;                     // window size in pixels
  float width_ratio = -1, height_ratio = -1;     // new / old size at the last change; -1 from 0
  int xmax = 0, ymax = 0;                        // width - 1, height - 1
  float xmax_1 = 0, ymax_1 = 0;                  // 1 / xmax, 1 / ymax; 0 while those are 0

  viewport() = default;
  // ~viewport: logs "--- destroyed viewport: W x H ---".
  ~viewport();

  // set_size: the new window size; nothing happens when it is the current one.
  // Side effects: handle_factor = handle_distance / w.
  void set_size(int w, int h);
  // inside: 1 when (x, y) is a pixel of the window.
  int inside(int x, int y) const { return x >= 0 && x <= xmax && y >= 0 && y <= ymax; }
};

extern viewport* view;
extern int full_screen;  // 1 while the window fills the screen, 0 windowed; from the "window" file
// The view windows' handle distance D in pixels, from the globals file; 50 unless set.
extern int handle_distance;
// The view windows' handle distance as a fraction of the window width: handle_distance / width,
// recomputed at every size change; 0 while the width is 0.
extern float handle_factor;
