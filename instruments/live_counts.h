// Live object counts read by the exit report: each constructor of a Mondrian box, ball or slit
// and of a microtonal-keyboard drone adds one, each destructor takes one away, so a count above 0
// at exit shows a leak.
#pragma once

extern int mondrian_box_count;
extern int mondrian_ball_count;
extern int mondrian_slit_count;
extern int drone_count;
