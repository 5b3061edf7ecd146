// Drawing helpers shared by every artgen picture family: colours, a picture that owns its cairo
// surface, outlined shapes in the game's flat style, and the writer into the resource root.
#pragma once

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb Hex(std::uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Darker(Rgb c, double f = 0.6);
Rgb Lighter(Rgb c, double f = 0.4);

inline const Rgb kInk = {0.12, 0.10, 0.14};  // outline colour of every figure
inline const Rgb kGold = {0.98, 0.78, 0.20};
inline const Rgb kWhite = {1, 1, 1};

constexpr double kPi = 3.14159265358979323846;

// One ARGB picture. Drawing goes through cr().
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Writes pictures under one resource root as <path>.png, creating folders on the way.
class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}
    void Write(const Picture& picture, const std::string& path);
    int count() const { return count_; }

private:
    std::string root_;
    std::atomic<int> count_{0};
};

// Independent pieces of work; artgen runs them on a few threads (each job draws whole pictures,
// so the files do not depend on the order the jobs run in).
using Jobs = std::vector<std::function<void(Output&)>>;

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path and strokes it with an ink outline (the outline is skipped when lw <= 0).
void FillOutline(cairo_t* cr, Rgb fill, double lw = 3.0, Rgb line = kInk, double alpha = 1.0);
// A round-capped limb: an ink stroke with the fill colour on top.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb fill,
          double outline = 3.0);
void Disc(cairo_t* cr, double x, double y, double r, Rgb fill, double lw = 3.0, Rgb line = kInk);
void Polygon(cairo_t* cr, const double* xy, int points);
// A radial glow of colour c fading out at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);
void Star(cairo_t* cr, double x, double y, double outer, double inner, int points, double rotation = -kPi / 2);
// Bold centred label (DejaVu Sans Bold) with an ink outline.
void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           double outline = 4.0);

// Deterministic pseudo-random numbers for scenery scatter (same seed, same picture).
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double Next();  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state_;
};

// Two-digit id "01".."14".
std::string Id2(int n);

// Picture families, each in its own source file.
void DrawUnits(Jobs& jobs);
void DrawEnemies(Jobs& jobs);
void DrawScientist(Jobs& jobs);
void DrawScenery(Jobs& jobs);    // backgrounds, level pictures, effects, skills, bullets
void DrawInterface(Jobs& jobs);  // buttons, panels, bars, icons, cards, doors, currencies

}  // namespace artgen
