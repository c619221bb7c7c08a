// Shared pan and zoom settings of the view windows.
#include "widgets/pan_zoom.h"

float pan_amount = 0.1f;
float zoom_amount = 0.1f;
int pan_rate = 100;
int zoom_rate = 100;
double pan_repeat = 0.01;
double zoom_repeat = 0.01;

void update_pan_zoom_intervals() {
  if (pan_rate > 0) pan_repeat = 1.0 / pan_rate;
  if (zoom_rate > 0) zoom_repeat = 1.0 / zoom_rate;
}
