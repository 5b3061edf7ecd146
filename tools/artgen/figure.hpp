#pragma once
// What the unit, enemy and scientist figures share: frame counts and sizes, points and angles,
// easing, and the falling dead pose.
#include <cmath>

#include "tools/artgen/canvas.hpp"

namespace artgen::figure {

// Frame counts of every action folder; the animation clips name exactly these frames.
constexpr int kUnitIdleFrames = 6;
constexpr int kUnitShootFrames = 6;
constexpr int kUnitReloadFrames = 6;
constexpr int kUnitDeadFrames = 6;
constexpr int kEnemyIdleFrames = 6;
constexpr int kEnemyWalkFrames = 8;
constexpr int kEnemyAttackFrames = 6;
constexpr int kEnemyDeadFrames = 6;
// Every unit frame is this size, feet 10 px above the bottom edge and centred.
constexpr int kUnitWidth = 240, kUnitHeight = 184;
// Enemy frames: feet centred this far above the bottom edge.
constexpr double kEnemyFeet = 14;

struct Point {
    double x, y;
};
inline Point Along(Point p, double angle, double len) { return {p.x + len * std::cos(angle), p.y + len * std::sin(angle)}; }
// Angle 0 is straight down; positive swings toward +x (the facing side).
inline Point Down(Point p, double angle, double len) { return {p.x + len * std::sin(angle), p.y + len * std::cos(angle)}; }

inline double Wave(int i, int n, double phase = 0) { return std::sin(2 * kPi * (double(i) / n + phase)); }
inline double Ease(double t) { return t * t * (3 - 2 * t); }

// Tilts the whole figure backwards about its feet and fades it: the dead pose of frame i of n.
inline void BeginFall(cairo_t* cr, int i, int n, double length, double angle = kPi / 2) {
    const double t = Ease(n <= 1 ? 1.0 : double(i) / (n - 1));
    cairo_push_group(cr);
    cairo_translate(cr, length * 0.5 * t * angle / (kPi / 2), -length * 0.14 * t * angle / (kPi / 2));
    cairo_rotate(cr, -angle * t);
}
inline void EndFall(cairo_t* cr, int i, int n) {
    const double t = n <= 1 ? 1.0 : double(i) / (n - 1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1.0 - 0.55 * t);
}

}  // namespace artgen::figure
