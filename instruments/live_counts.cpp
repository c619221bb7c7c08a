// The live object counts.
#include "instruments/live_counts.h"

int mondrian_box_count = 0;
int mondrian_ball_count = 0;
int mondrian_slit_count = 0;
