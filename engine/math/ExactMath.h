#pragma once

// The game's own trigonometry: the same bits on every build. The C libraries' sin, atan2 and the
// rest differ in their last bits (glibc on the desktop, musl on the page), and a recorded game
// must replay exactly on either, so whatever feeds the game's state or the pointer calls these.
// Each is computed in double from + - * / and sqrt alone and rounded to float once, so it is
// within one ulp of the true value, nearly always the correctly rounded float. NaN, infinities,
// signed zeros and atan2's quadrants come out as the C functions give them.
namespace engine::exact {

float sin(float radians);
float cos(float radians);
float tan(float radians);
float asin(float x);
float atan(float x);
float atan2(float y, float x);

}  // namespace engine::exact
