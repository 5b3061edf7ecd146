// balanceplot: draws the difficulty curve of a campaign report as a PNG.
// Input: a tab-separated file, one line per level:
//   level  normal_score  hard_score  normal_growth  hard_growth  normal_deepest  hard_deepest
//   normal_wear  hard_wear
// where a score is what the built-in player paid for the level (lost battles + share of the
// allowed unit losses used in the battle it won; empty when the level was not played), a
// growth is the enemy health factor at the level's first wave (drawn on a log scale) and a
// deepest is how far the closest enemy of the deciding battle came, 0 to 1 (1: it escaped), and a
// wear the share of the fielded units' health lost in that battle.
// Usage: balanceplot DATA.tsv OUT.png
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One input line. NAN marks a missing value: the scaling loop in main skips it and Line breaks the
// curve there, so an unplayed level is not drawn as a score of zero.
struct Row {
    int level = 0;
    double normal = NAN, hard = NAN, normalGrowth = NAN, hardGrowth = NAN, normalDeepest = NAN, hardDeepest = NAN,
           normalWear = NAN, hardWear = NAN;
};

// Turns a cell into a number, or NAN when it is empty, not numeric or out of range for a double.
// std::stod stops at the first character it cannot use, so "3x" still yields 3.
double Field(const std::string& s) {
    if (s.empty()) return NAN;
    try {
        return std::stod(s);
    } catch (...) {
        return NAN;
    }
}

// Keeps the rows in file order, which is also the order in which Line joins the points. A file
// that cannot be opened gives an empty vector, the same as a file without data, and main reports
// both with one message.
std::vector<Row> Read(const char* path) {
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        // Short lines are legal: getline yields no cell after a final tab, so a row whose last
        // columns are empty arrives with fewer than nine. Padding with empty strings makes f[0] to
        // f[8] valid and turns the gaps into NAN; extra columns are dropped.
        f.resize(9);
        Row r;
        r.level = static_cast<int>(Field(f[0]));
        r.normal = Field(f[1]);
        r.hard = Field(f[2]);
        r.normalGrowth = Field(f[3]);
        r.hardGrowth = Field(f[4]);
        r.normalDeepest = Field(f[5]);
        r.hardDeepest = Field(f[6]);
        r.normalWear = Field(f[7]);
        r.hardWear = Field(f[8]);
        rows.push_back(r);
    }
    return rows;
}

// Image size and the margins around the plot, in pixels. The plot area is 1200 - 80 - 90 = 1030
// wide and 700 - 60 - 70 = 570 high.
constexpr double kW = 1200, kH = 700, kLeft = 80, kRight = 90, kTop = 60, kBottom = 70;

// Draws s with its baseline at y. align is the share of the text width that lies left of x: 0
// starts at x, 0.5 centres on it, 1 ends there. The font size must be set before measuring, since
// the extents depend on it.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, double align = 0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - align * e.width, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: balanceplot DATA.tsv OUT.png\n");
        return 2;
    }
    const std::vector<Row> rows = Read(argv[1]);
    if (rows.empty()) {
        std::fprintf(stderr, "balanceplot: no rows in %s\n", argv[1]);
        return 1;
    }
    int levels = 0;
    // Lower bounds for the two scales. A score axis of at least 1 leaves room for the 0 to 1
    // deepest and wear curves, which share it but are not scanned below; a growth of at least 10
    // keeps decades at 1 or more, so G never divides by zero.
    double maxScore = 1, maxGrowth = 10;
    for (const Row& r : rows) {
        levels = std::max(levels, r.level);
        for (double v : {r.normal, r.hard})
            if (!std::isnan(v)) maxScore = std::max(maxScore, v);
        for (double v : {r.normalGrowth, r.hardGrowth})
            if (!std::isnan(v)) maxGrowth = std::max(maxGrowth, v);
    }
    // Rounding up makes the top edge a whole grid line: a highest score of 2.3 gives an axis to 3.
    // Growth is rounded up to a full power of ten likewise, so 250 gives 3 decades.
    maxScore = std::ceil(maxScore);
    const double decades = std::ceil(std::log10(maxGrowth));
    const double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
    // Level 1 sits on the left edge and the highest level on the right. The max avoids dividing by
    // zero when level 1 is the only one.
    const auto X = [&](double level) { return kLeft + (level - 1) / std::max(1, levels - 1) * plotW; };
    // Cairo's y grows downwards, so values are subtracted from the bottom edge: score 0 lands at
    // 630 and maxScore at 60.
    const auto Y = [&](double score) { return kTop + plotH - score / maxScore * plotH; };
    // Log scale with growth 1 on the bottom edge; with 3 decades, a growth of 10 lies 190 pixels
    // above it.
    const auto G = [&](double growth) { return kTop + plotH - std::log10(growth) / decades * plotH; };

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kW), static_cast<int>(kH));
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // A new image surface starts out black, so the background is painted before anything else.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Grid and axes.
    cairo_set_line_width(cr, 1);
    for (int s = 0; s <= static_cast<int>(maxScore); ++s) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, Y(s));
        cairo_line_to(cr, kLeft + plotW, Y(s));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, kLeft - 10, Y(s) + 5, std::to_string(s), 14, 1);
    }
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        Text(cr, kLeft + plotW + 10, G(std::pow(10.0, d)) + 5, "1e" + std::to_string(d), 13);
    }
    for (int l = 1; l <= levels; ++l) {
        // Stage starts get a darker line than the multiples of five, but a number only if they are
        // 1 or also a multiple of five, such as 35.
        const bool stage = l == 1 || l == 8 || l == 14 || l == 21 || l == 29 || l == 35 || l == 42 || l == 49;
        if (l % 5 != 0 && !stage) continue;
        cairo_set_source_rgb(cr, stage ? 0.75 : 0.92, stage ? 0.75 : 0.92, stage ? 0.75 : 0.92);
        cairo_move_to(cr, X(l), kTop);
        cairo_line_to(cr, X(l), kTop + plotH);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        if (l % 5 == 0 || l == 1) Text(cr, X(l), kTop + plotH + 20, std::to_string(l), 14, 0.5);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, kLeft, kTop, plotW, plotH);
    cairo_stroke(cr);
    Text(cr, kLeft + plotW / 2, kH - 20, "level (grey lines: the eight stages)", 15, 0.5);
    Text(cr, kLeft, 30, "Difficulty for the built-in player: lost battles + share of allowed unit losses used", 17);
    Text(cr, kLeft, 50,
         "thin: how far the closest enemy came (1: it escaped); dotted: share of unit health lost; dashed: enemy "
         "health growth (log, right)",
         13);

    // Draws one curve: value picks the column from a row and y is the scale, Y or G. width applies
    // only when dashed is false, and dotted takes precedence over the dash pattern.
    const auto Line = [&](auto value, auto y, double r, double g, double b, bool dashed, bool dots,
                          double width = 2.5, bool dotted = false) {
        cairo_set_source_rgb(cr, r, g, b);
        cairo_set_line_width(cr, dashed ? 1.5 : width);
        const double dash[] = {6, 4};
        const double dot[] = {2, 3};
        if (dotted)
            cairo_set_dash(cr, dot, 2, 0);
        else
            cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
        // True while the previous row had a value. After a NAN the next point starts a new
        // subpath, so no segment bridges the gap.
        bool open = false;
        for (const Row& row : rows) {
            const double v = value(row);
            if (std::isnan(v)) {
                open = false;
                continue;
            }
            if (open)
                cairo_line_to(cr, X(row.level), y(v));
            else
                cairo_move_to(cr, X(row.level), y(v));
            open = true;
        }
        cairo_stroke(cr);
        // A dash count of 0 restores solid strokes, so the pattern does not leak into later
        // drawing.
        cairo_set_dash(cr, dash, 0, 0);
        if (!dots) return;
        // Dots also show a level whose neighbours are both missing, for which the stroke above has
        // no segment to draw.
        for (const Row& row : rows) {
            const double v = value(row);
            if (std::isnan(v)) continue;
            cairo_arc(cr, X(row.level), y(v), 3.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    };
    // Later curves cover earlier ones, so the two main scores come last. Blue shades are normal
    // and red shades hard, which lets the legend explain just two colours.
    Line([](const Row& r) { return r.normalGrowth; }, G, 0.2, 0.4, 0.8, true, false);
    Line([](const Row& r) { return r.hardGrowth; }, G, 0.85, 0.3, 0.1, true, false);
    Line([](const Row& r) { return r.normalDeepest; }, Y, 0.55, 0.68, 0.92, false, false, 1.2);
    Line([](const Row& r) { return r.hardDeepest; }, Y, 0.95, 0.62, 0.5, false, false, 1.2);
    Line([](const Row& r) { return r.normalWear; }, Y, 0.1, 0.25, 0.6, false, false, 1.8, true);
    Line([](const Row& r) { return r.hardWear; }, Y, 0.7, 0.2, 0.05, false, false, 1.8, true);
    Line([](const Row& r) { return r.normal; }, Y, 0.2, 0.4, 0.8, false, true);
    Line([](const Row& r) { return r.hard; }, Y, 0.85, 0.3, 0.1, false, true);

    // Legend.
    const double lx = kLeft + plotW * 0.16, ly = kTop + 25;
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_rectangle(cr, lx, ly - 10, 24, 4);
    cairo_fill(cr);
    Text(cr, lx + 32, ly - 3, "normal", 14);
    cairo_set_source_rgb(cr, 0.85, 0.3, 0.1);
    cairo_rectangle(cr, lx, ly + 10, 24, 4);
    cairo_fill(cr);
    Text(cr, lx + 32, ly + 17, "hard", 14);

    // The status is kept so that cairo's objects are released on success and failure alike before
    // the result is reported.
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "balanceplot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
