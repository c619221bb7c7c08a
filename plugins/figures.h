// The figures of the generators as functions of plain numbers, so that what a plug-in draws can
// be checked without a screen. Each traces in the 32-bit steps of base/angles.h and replaces out;
// a figure that is not made (a count or divisor of 0) returns false and leaves out as it was.
// Angles are reduced with fmod, never by repeated subtraction, which would not end for an
// infinite step (one point) or for angles past 2^24 turns.
#pragma once
#include <vector>
#include "sound/multi_curve.h"

class funktion;

// reduce_angle: a by whole turns into (0, TWO_PI] when above TWO_PI; anything else as it is.
float reduce_angle(float a);

// lissajous_figure: n + 1 points around one circle, (cx + sin(r xs), cy + sin(r ys)).
bool lissajous_figure(float x_speed, float y_speed, int n, float cx, float cy, std::vector<xy>& out);
// superformula_figure: n + 1 points of radius (|cos(m t/4)|^n2 + |sin(m t/4)|^n3)^(-1/n1).
bool superformula_figure(float m, float n1, float n2, float n3, int n, float cx, float cy, std::vector<xy>& out);
// circler_figure: n + 1 points (cx + c(t) r(t) R, cy + s(t) r(t) R) from the phase in degrees.
bool circler_figure(funktion& s, funktion& c, funktion& r, float radius, int phase, int n, float cx, float cy,
                    std::vector<xy>& out);
// rose_figure: points from 0 to the end angle (degrees) of radius s(t N/D).
bool rose_figure(funktion& s, funktion& c, int N, int D, int points, float end_angle, float cx, float cy,
                 std::vector<xy>& out);
// spiral_figure: points over turns whole turns, the radius function read once across them.
bool spiral_figure(funktion& s, funktion& c, funktion& r, float radius, int turns, int points, float cx,
                   float cy, std::vector<xy>& out);
// star_walk: the points visited from 0 in strides of steps, wrapping by n - 1, until back at 0,
// then the first once more. A negative stride walks the other way.
void star_walk(const std::vector<xy>& in, int steps, std::vector<xy>& out);
