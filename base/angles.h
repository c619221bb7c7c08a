// The angle constants the figure generators, Mondrian and the menu share: 32-bit floats close to,
// but deliberately not exactly, pi, two pi and one degree in radians. Figures are traced in
// float steps of these values, so every part of the program that traces one gets the same points.
#pragma once

constexpr float PI = 3.141596f;
constexpr float TWO_PI = 6.283192f;
constexpr float PI_BY_180 = 0.017453311f;
