// Live object counts read by the exit report: each constructor of a Mondrian box, ball or slit
// adds one, each destructor takes one away, so a count above 0 at exit shows a leak. The
// microtonal keyboard's drone count is keyboard/tir.h's.
#pragma once

extern int mondrian_box_count;
extern int mondrian_ball_count;
extern int mondrian_slit_count;
