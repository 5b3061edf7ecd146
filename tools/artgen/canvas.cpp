/*
 * Supplies the colour arithmetic, cairo shapes, PNG saving and repeatable random numbers that
 * pictures are built from. A Picture owns a surface and its context; helpers such as Polygon and
 * Star leave a path on that context, and FillOutline or the caller's own fill or stroke then
 * consumes it. The context is shared state: colours, line widths and caps set by one helper stay
 * in force for the next, except in Label, which saves and restores them. When the drawing is done,
 * Output::Write flushes the surface and stores it.
 */
#include "tools/artgen/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace artgen {

// Takes 0xRRGGBB and scales the channels to 0..1; 0xF2C9A0 gives 242/255, 201/255 and 160/255.
// Bits above the low 24 are ignored.
Rgb Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Darker(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb Lighter(Rgb c, double f) { return Mix(c, kWhite, f); }

Picture::Picture(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Picture::~Picture() {
    // The context goes first, then the surface it draws on; these drop the references taken in the
    // constructor.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Output::Write(const Picture& picture, const std::string& path) {
    const std::filesystem::path file = std::filesystem::path(root_) / (path + ".png");
    {
        // One lock for the whole process, so jobs on different threads don't create the same
        // folders at the same moment.
        static std::mutex folders;
        const std::lock_guard<std::mutex> lock(folders);
        std::filesystem::create_directories(file.parent_path());
    }
    cairo_surface_flush(picture.surface());
    const cairo_status_t status = cairo_surface_write_to_png(picture.surface(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
        std::exit(1);
    }
    ++count_;
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap, so it is cut: w =
    // 16, h = 8, r = 6 gives r = 4.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void FillOutline(cairo_t* cr, Rgb fill, double lw, Rgb line, double alpha) {
    SetColour(cr, fill, alpha);
    if (lw <= 0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    SetColour(cr, line, alpha);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb fill, double outline) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (outline > 0) {
        SetColour(cr, kInk);
        cairo_set_line_width(cr, width + 2 * outline);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    }
    SetColour(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void Disc(cairo_t* cr, double x, double y, double r, Rgb fill, double lw, Rgb line) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    FillOutline(cr, fill, lw, line);
}

void Polygon(cairo_t* cr, const double* xy, int points) {
    cairo_new_path(cr);
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Star(cairo_t* cr, double x, double y, double outer, double inner, int points, double rotation) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation + i * kPi / points;
        // Even steps land on the outer radius and odd ones on the inner, so points = 5 gives ten
        // vertices, 36 degrees apart.
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, double outline) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_new_path(cr);
    // Centres the inked box rather than the advance width; the bearings are subtracted because the
    // box need not start at the pen position.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        SetColour(cr, kInk);
        cairo_set_line_width(cr, outline);
        // The stroke straddles the glyph edge and the fill then covers its inner half, so about
        // outline / 2 of ink shows.
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

double Scatter::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Drops the low 8 bits and divides the remaining 24-bit number by 2^24, so 1 is never reached.
    return (state_ >> 8) / 16777216.0;
}

std::string Id2(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

}  // namespace artgen
