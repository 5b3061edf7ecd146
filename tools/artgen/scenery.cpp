// Battle backgrounds, level-select pictures, effects, skills and bullets.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"
#include "tools/artgen/figure.hpp"

namespace artgen {
namespace {

// Draws scenery pictures with cairo and writes each one through Output: battle backdrops, map
// pages, effect frames, projectiles, skill art and menu images. DrawScenery at the end only queues
// the drawing jobs. Stage art starts from a Stage palette, and StagePicture paints it back to
// front: sky, skyline, verge, five lanes, barricade, haze. One seeded Scatter passes through those
// layers, so an added or removed random draw shifts everything drawn after it. The map instead
// derives region borders, road and props from the level positions. Shapes are laid out in fixed
// design coordinates and scaled or moved by the caller.
struct Stage {
    // The initialisers in StageLook depend on this order. skyTop and skyBottom are the ends of the
    // sky gradient, far tints the skyline, and ground fills the verge. laneA colours even lanes
    // counted from 0 and laneB odd ones. accent is used for details such as fences, the strip
    // behind the barricade and the map flags.
    Rgb skyTop, skyBottom, far, ground, laneA, laneB, accent;
};

// One look per stage: 1 town edge, 2 park, 3 farmland, 4 snowfield, 5 docks, 6 swamp, 7 volcano,
// 8 citadel ruins at night.
Stage StageLook(int s) {
    // Stage 8 has no case of its own and is served by default, as in the other stage switches
    // here. A number outside 1 to 8 therefore gets the night palette instead of failing.
    switch (s) {
        case 1: return {Hex(0x6CB8EE), Hex(0xCFEBFA), Hex(0x8C9DB4), Hex(0x7E9A5C), Hex(0x93BA62), Hex(0x86AE57), Hex(0x8A6A4A)};
        case 2: return {Hex(0x7DCBF0), Hex(0xE3F6D6), Hex(0x4F9550), Hex(0x4E8A3C), Hex(0x6CBF4E), Hex(0x5EB044), Hex(0x7A4E2A)};
        case 3: return {Hex(0xF3A95E), Hex(0xFBE1A8), Hex(0xB47A48), Hex(0xB88A4E), Hex(0xDDB36E), Hex(0xD2A762), Hex(0x7A5A34)};
        case 4: return {Hex(0x9DBFE6), Hex(0xEEF5FC), Hex(0x8FA7C4), Hex(0xC4D6E8), Hex(0xF2F7FC), Hex(0xE3ECF6), Hex(0x5E7E9E)};
        case 5: return {Hex(0xA8C4D8), Hex(0xE8E0CE), Hex(0x5E6E7E), Hex(0x6A5A4A), Hex(0xA67C52), Hex(0x9A7048), Hex(0x3E6E8E)};
        case 6: return {Hex(0x8AA88A), Hex(0xD2E0C0), Hex(0x3E5A44), Hex(0x4A5E38), Hex(0x6E8448), Hex(0x62783E), Hex(0x4A3A2A)};
        case 7: return {Hex(0x3A1A1E), Hex(0xC4562E), Hex(0x2A1618), Hex(0x3A2A28), Hex(0x5A4844), Hex(0x50403C), Hex(0xFF6A1A)};
        default: return {Hex(0x151230), Hex(0x4A3470), Hex(0x2A2446), Hex(0x3A3650), Hex(0x6A667E), Hex(0x5E5A72), Hex(0xB36BFF)};
    }
}

// The battle's lane block (top-down, on the 1280x720 picture): five rows of 96 px whose middle
// lines are the lanes of the battle scene (lane 1 at 302 from the top), so the last row runs past
// the bottom edge. Above the rows a strip of back ground where the top lane's heads stand; the
// HUD and the card bar cover the top 156 px.
constexpr double kLaneMid1 = 302, kLaneHeight = 96;
// 302 - 96 / 2 = 254, so the rows start at 254, 350, 446, 542 and 638. The last one ends at 734,
// 14 px below the 720 px picture.
constexpr double kLaneTop = kLaneMid1 - kLaneHeight / 2;
// The skyline stands on this line and the verge fills the 28 px from here down to kLaneTop at 254.
// Skyline shapes reach a few pixels lower, and the verge, painted later, covers their feet so that
// no sky shows between them.
constexpr double kHorizon = 226;
constexpr int kLanes = 5;
// Sixteen cells of 80 px fill the 1280 px width exactly, which is what LaneRow's loop over 16
// columns counts on.
constexpr double kCell = 80;

// Starts from a new path because cairo_rectangle adds to the current one, so outlines left by an
// earlier call would be filled as well. The coordinates are in the caller's current transform, so
// this also serves inside scaled props.
void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}

// Fills the full 1280 px design width between y0 and y1. cairo_set_source takes its own reference
// to the pattern, so the destroy at the end only gives up the one held here.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y0, 1280, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Cloud(cairo_t* cr, double x, double y, double k, Rgb c, double alpha) {
    // The three discs and the bar overlap. They are drawn opaque into a group that is then painted
    // once with alpha; giving each shape its own alpha would show the overlaps as denser patches.
    cairo_push_group(cr);
    Disc(cr, x, y, 20 * k, c, 0);
    Disc(cr, x + 24 * k, y - 12 * k, 26 * k, c, 0);
    Disc(cr, x + 52 * k, y - 2 * k, 20 * k, c, 0);
    RoundRectPath(cr, x - 4 * k, y - 4 * k, 62 * k, 24 * k, 12 * k);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void Sky(cairo_t* cr, int s, const Stage& st, Scatter& rnd) {
    // The gradient runs to kLaneTop, not to the horizon, so the last 28 px of it are later covered
    // by the verge. The sky colour behind the skyline is thus not quite skyBottom yet.
    VerticalGradient(cr, 0, kLaneTop, st.skyTop, st.skyBottom);
    if (s == 8) {
        for (int i = 0; i < 70; ++i) Disc(cr, rnd.Range(0, 1280), rnd.Range(0, 200), rnd.Range(0.8, 2.2), kWhite, 0);
        Glow(cr, 1060, 120, 90, Hex(0xE8E0FF), 0.35);
        Disc(cr, 1060, 120, 40, Hex(0xF4F0DC), 0);
        Disc(cr, 1046, 110, 8, Hex(0xDCD6C0), 0);
        Disc(cr, 1072, 132, 6, Hex(0xDCD6C0), 0);
    } else if (s == 7) {
        // The glow is centred on x = 980, the middle of the crater rim that Skyline draws from 930
        // to 1030. Moving the volcano means moving this as well.
        Glow(cr, 980, 200, 320, st.accent, 0.45);
        for (int i = 0; i < 30; ++i) Disc(cr, rnd.Range(0, 1280), rnd.Range(60, 220), rnd.Range(1, 2.5), Hex(0xFFB060), 0);
    } else {
        const Rgb sun = s == 3 ? Hex(0xFFE08A) : s == 4 ? Hex(0xFFFFFF) : Hex(0xFFF3B0);
        Glow(cr, 1090, 150, 110, sun, 0.5);
        Disc(cr, 1090, 150, 38, sun, 0);
        for (int i = 0; i < 5; ++i) Cloud(cr, rnd.Range(40, 1180), rnd.Range(150, 200), rnd.Range(0.7, 1.2), kWhite, s == 6 ? 0.5 : 0.85);
    }
}

// The far band on the horizon: each stage's own skyline.
void Skyline(cairo_t* cr, int s, const Stage& st, Scatter& rnd) {
    // farBack is the far colour mixed towards the lower sky, which makes the rear layer look more
    // distant. Scenes with two layers draw farBack first and far over it.
    const Rgb far = st.far, farBack = Mix(st.far, st.skyBottom, 0.45);
    // Walks from left of the picture to past its right edge, advancing by w but drawing w - 6,
    // which leaves a 6 px gap between blocks. With x = 100, w = 80 and h = 60 the block covers x
    // 100 to 174 and y 166 to 230, and the next starts at 180.
    auto blocks = [&](Rgb c, double lo, double hi, bool windows) {
        for (double x = -20; x < 1300;) {
            const double w = rnd.Range(50, 110), h = rnd.Range(lo, hi);
            Rect(cr, x, kHorizon - h, w - 6, h + 4, c);
            // The tests run left to right, so a random number is drawn here only for stage 1's
            // front row. Reordering them would change the picture, since later draws would shift.
            // The roof overhangs the wall by 4 px on either side and rises 22 px.
            if (s == 1 && windows && rnd.Next() < 0.6) {  // gabled houses in front of the blocks
                const double roof[] = {x - 4, kHorizon - h, x + (w - 6) / 2, kHorizon - h - 22, x + w - 2, kHorizon - h};
                Polygon(cr, roof, 3);
                SetColour(cr, Mix(Hex(0xB0503A), c, 0.45));
                cairo_fill(cr);
            }
            if (s == 8 && rnd.Next() < 0.5) {  // battlements
                // Teeth 9 px wide every 16 px, sunk 1 px into the block so that no seam shows. The
                // bound stops the last tooth at about the block's right edge, which is at x + w -
                // 6.
                for (double bx = x; bx < x + w - 14; bx += 16) Rect(cr, bx, kHorizon - h - 8, 9, 9, c);
            }
            // Only front rows pass windows = true. The grid starts 10 px below the roof and 8 px
            // in from the left, and its bounds keep the 7x9 panes inside the wall. Each position
            // is lit with its own draw, so about 55 percent show.
            if (windows)
                for (double wy = kHorizon - h + 10; wy < kHorizon - 12; wy += 18)
                    for (double wx = x + 8; wx < x + w - 18; wx += 16)
                        if (rnd.Next() < 0.55) Rect(cr, wx, wy, 7, 9, s == 8 ? Hex(0xFFD860) : Lighter(c, 0.35), s == 8 ? 0.8 : 0.7);
            x += w;
        }
    };
    // Each hill is one Bezier curve that starts where the last one ended. The curve does not reach
    // its control points: it peaks at about three quarters of h, so h = 40 gives a hill roughly 30
    // px high. The loop goes on past 1280 so that the closing edge falls outside the picture.
    auto hills = [&](Rgb c, double lo, double hi, double step) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, kHorizon + 4);
        for (double x = 0; x < 1280 + step; x += step) {
            const double h = rnd.Range(lo, hi);
            cairo_curve_to(cr, x + step * 0.25, kHorizon - h, x + step * 0.75, kHorizon - h, x + step, kHorizon + 2);
        }
        cairo_line_to(cr, 1280 + step, kHorizon + 4);
        cairo_close_path(cr);
        SetColour(cr, c);
        cairo_fill(cr);
    };
    // Each peak starts 0.7 w after the one before, so neighbours overlap: with w = 200 the next
    // begins 140 px on and hides the last 60 px of the foot.
    auto peaks = [&](Rgb c, double lo, double hi, bool snow) {
        for (double x = -60; x < 1300;) {
            const double w = rnd.Range(140, 260), h = rnd.Range(lo, hi);
            const double p[] = {x, kHorizon + 4, x + w / 2, kHorizon - h, x + w, kHorizon + 4};
            Polygon(cr, p, 3);
            SetColour(cr, c);
            cairo_fill(cr);
            if (snow) {
                // The outer corners of the snow cap sit at 34 and 66 percent of the width and 66
                // percent of the height. The slope there is at about 68 percent, so the cap stays
                // just inside the mountain. The points between make the ragged lower edge.
                const double cap[] = {x + w / 2, kHorizon - h, x + w * 0.34, kHorizon - h * 0.66, x + w * 0.44, kHorizon - h * 0.72,
                                      x + w * 0.52, kHorizon - h * 0.62, x + w * 0.66, kHorizon - h * 0.66};
                Polygon(cr, cap, 5);
                SetColour(cr, Hex(0xFFFFFF), 0.9);
                cairo_fill(cr);
            }
            x += w * 0.7;
        }
    };
    // The gap to the next tree is drawn after the tree itself, in the loop header. A pine is one
    // triangle. A leafy tree is a trunk up to 0.5 h and a crown centred at 0.62 h with radius 0.36
    // h, so its top is at 0.98 h and the crown hides the trunk's end.
    auto trees = [&](Rgb c, double lo, double hi, bool pine) {
        for (double x = -10; x < 1300; x += rnd.Range(26, 54)) {
            const double h = rnd.Range(lo, hi);
            if (pine) {
                const double p[] = {x - h * 0.28, kHorizon + 2, x, kHorizon - h, x + h * 0.28, kHorizon + 2};
                Polygon(cr, p, 3);
                SetColour(cr, c);
                cairo_fill(cr);
            } else {
                Rect(cr, x - 3, kHorizon - h * 0.5, 6, h * 0.5 + 2, Darker(c, 0.8));
                Disc(cr, x, kHorizon - h * 0.62, h * 0.36, c, 0);
            }
        }
    };
    switch (s) {
        case 1:
            blocks(farBack, 80, 140, false);
            blocks(far, 40, 90, true);
            break;
        case 2:
            hills(farBack, 40, 70, 220);
            trees(far, 50, 84, false);
            break;
        case 3: {
            hills(farBack, 24, 44, 260);
            // a barn and a windmill on the fields
            Rect(cr, 300, kHorizon - 44, 70, 46, far);
            const double roof[] = {294, kHorizon - 44, 335, kHorizon - 70, 376, kHorizon - 44};
            Polygon(cr, roof, 3);
            SetColour(cr, far);
            cairo_fill(cr);
            Rect(cr, 860, kHorizon - 80, 16, 82, far);
            for (int k = 0; k < 4; ++k) {
                // Four sails a quarter turn apart. The 0.4 radian offset tilts them so that they
                // do not stand as an upright cross.
                const double a = k * kPi / 2 + 0.4;
                Limb(cr, 868, kHorizon - 80, 868 + 40 * std::cos(a), kHorizon - 80 + 40 * std::sin(a), 6, far, 0);
            }
            trees(Darker(far, 0.85), 24, 40, false);
            break;
        }
        case 4:
            peaks(farBack, 110, 170, true);
            trees(far, 34, 64, true);
            break;
        case 5:
            // sea, containers and cranes
            Rect(cr, 0, kHorizon - 26, 1280, 30, Mix(st.accent, st.skyBottom, 0.3));
            for (int k = 0; k < 3; ++k) {
                // Cranes at x = 140, 560 and 980: a mast, a jib reaching 40 px left and 110 px
                // right of the mast's left side, and a cable near the jib's end. They come before
                // the containers, which then hide the mast feet.
                const double x = 140 + k * 420;
                Rect(cr, x, kHorizon - 150, 10, 150, far);
                Rect(cr, x - 40, kHorizon - 150, 150, 10, far);
                Limb(cr, x + 100, kHorizon - 140, x + 100, kHorizon - 90, 2, far, 0);
            }
            for (double x = 0; x < 1280; x += rnd.Range(60, 90)) {
                const Rgb box[] = {Hex(0xB0522D), Hex(0x3E6E8E), Hex(0xC9A23A), Hex(0x5A7A4A)};
                // Truncation turns the draw into an index from 0 to 3, which needs Range to stay
                // below 4. Mixing in some farBack dulls the paint so that the containers recede.
                const Rgb c = Mix(box[int(rnd.Range(0, 4))], farBack, 0.35);
                const double h = rnd.Next() < 0.5 ? 30 : 58;
                // Containers are 54 px wide and start 60 to 90 px apart, so at least 6 px of the
                // view stays open between them. The vertical ribs that follow are spaced 8 px
                // apart.
                Rect(cr, x, kHorizon - h, 54, h + 4, c);
                for (double vx = x + 6; vx < x + 50; vx += 8) Rect(cr, vx, kHorizon - h + 3, 2, h - 4, Darker(c, 0.8));
            }
            break;
        case 6:
            hills(farBack, 20, 40, 200);
            for (double x = 20; x < 1280; x += rnd.Range(90, 170)) {
                const double h = rnd.Range(60, 110);
                Limb(cr, x, kHorizon + 2, x + 4, kHorizon - h, 8, far, 0);
                Limb(cr, x + 3, kHorizon - h * 0.6, x + 30, kHorizon - h * 0.85, 4, far, 0);
                Limb(cr, x + 2, kHorizon - h * 0.75, x - 24, kHorizon - h, 4, far, 0);
            }
            break;
        case 7: {
            // A trapezoid with a flat crater rim 100 px wide. Glow and lava streaks go over it,
            // then the low black peaks are drawn last so that they stand in front of the volcano's
            // foot.
            const double v[] = {760, kHorizon + 4, 930, kHorizon - 170, 1030, kHorizon - 170, 1220, kHorizon + 4};
            Polygon(cr, v, 4);
            SetColour(cr, farBack);
            cairo_fill(cr);
            Glow(cr, 980, kHorizon - 172, 70, Hex(0xFFA040), 0.8);
            Limb(cr, 960, kHorizon - 168, 940, kHorizon - 110, 7, Hex(0xFF7A20), 0);
            Limb(cr, 1000, kHorizon - 168, 1016, kHorizon - 96, 6, Hex(0xFF7A20), 0);
            peaks(far, 40, 90, false);
            break;
        }
        default:
            blocks(farBack, 70, 150, false);
            blocks(far, 30, 80, true);
            break;
    }
}

// The strip of ground between the skyline and the top lane, with a low fence, hedge or wall.
void Verge(cairo_t* cr, int s, const Stage& st, Scatter& rnd) {
    // Painted after the skyline on purpose: starting at the horizon, it trims the feet of
    // everything that was drawn a few pixels too low.
    VerticalGradient(cr, kHorizon, kLaneTop, Darker(st.ground, 0.9), st.ground);
    const Rgb d = Darker(st.ground, 0.7);
    // Fences stand 2 px above the first lane. Shapes that reach below kLaneTop are cut off by the
    // lane rows, which are drawn next. A snow disc centred at 248 with radius 26 would reach 274,
    // but only the part above 254 survives.
    const double base = kLaneTop - 2;
    switch (s) {
        case 1:  // picket fence
            Rect(cr, 0, base - 24, 1280, 5, Lighter(st.accent, 0.5));
            for (double x = 6; x < 1280; x += 22) {
                // Each picket is 12 px wide in a 22 px pitch, so 10 px gaps show the rail drawn
                // before it. The tips rise 36 px above base to y = 216, which is 10 px above the
                // horizon and in front of the skyline.
                const double p[] = {x, base, x, base - 30, x + 6, base - 36, x + 12, base - 30, x + 12, base};
                Polygon(cr, p, 5);
                FillOutline(cr, Hex(0xF4EEE2), 2, Darker(Hex(0xF4EEE2), 0.7));
            }
            break;
        case 2:  // hedge
            for (double x = -10; x < 1290; x += 34) Disc(cr, x, base - 10, rnd.Range(16, 22), Darker(st.laneB, 0.78), 0);
            for (double x = 10; x < 1290; x += 90) Disc(cr, x, base - 20, 5, Hex(0xFF8AB0), 0);
            break;
        case 3:  // wooden rail fence
            Rect(cr, 0, base - 26, 1280, 5, st.accent);
            Rect(cr, 0, base - 14, 1280, 5, st.accent);
            for (double x = 20; x < 1280; x += 90) Rect(cr, x, base - 34, 8, 34, Darker(st.accent, 0.8));
            break;
        case 4:  // snow bank
            for (double x = -10; x < 1290; x += 44) Disc(cr, x, base - 4, rnd.Range(18, 26), Hex(0xFFFFFF), 0);
            break;
        case 5:  // bollards and a rope along the quay
            for (double x = 30; x < 1280; x += 120) {
                RoundRectPath(cr, x, base - 28, 18, 28, 6);
                FillOutline(cr, Hex(0x3A3A40), 2);
                // The rope runs from the middle of this bollard at x + 9 to the middle of the next
                // at x + 129. The last bollard, at 1230, has no neighbour inside the picture and
                // gets no rope.
                if (x + 120 < 1280) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x + 9, base - 22);
                    cairo_curve_to(cr, x + 50, base - 8, x + 80, base - 8, x + 129, base - 22);
                    SetColour(cr, Hex(0xC9A46A));
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                }
            }
            break;
        case 6:  // reeds
            for (double x = 0; x < 1280; x += rnd.Range(8, 20)) {
                const double h = rnd.Range(14, 34);
                Limb(cr, x, base, x + rnd.Range(-5, 5), base - h, 3, d, 0);
                // The comma joins the path and its fill into one statement, so both depend on the
                // if. About one reed in five gets a brown head.
                if (rnd.Next() < 0.2) RoundRectPath(cr, x - 3, base - h - 4, 6, 12, 3), FillOutline(cr, Hex(0x6A4A2A), 0);
            }
            break;
        case 7:  // black rocks
            for (double x = -10; x < 1290; x += rnd.Range(40, 80)) {
                const double r = rnd.Range(10, 20);
                const double p[] = {x - r, base, x - r * 0.6, base - r * 1.2, x + r * 0.5, base - r * 1.4, x + r, base};
                Polygon(cr, p, 4);
                FillOutline(cr, Hex(0x1E1414), 0);
            }
            break;
        default:  // broken wall
            for (double x = 0; x < 1280; x += 40) {
                // The sine varies the height slowly along the wall and the random part roughens
                // each block. At x = 120 the sine is close to 1, giving 32 to 40 px; at x = 0 it
                // is 0, giving 14 to 22 px.
                const double h = 14 + 18 * std::fabs(std::sin(x * 0.013)) + rnd.Range(0, 8);
                RoundRectPath(cr, x + 1, base - h, 38, h, 3);
                FillOutline(cr, Mix(st.far, st.laneA, 0.5), 2, Darker(st.far, 0.7));
            }
            break;
    }
}

// One lane row: the ground of the stage, faint build cells, texture kept small and low in
// contrast so characters stay the clearest thing on it.
void LaneRow(cairo_t* cr, int s, const Stage& st, int lane, Scatter& rnd) {
    // lane counts from 0 at the top. Everything below is placed relative to y, so a row can be
    // drawn without knowing the others apart from the even or odd choice of shade.
    const double y = kLaneTop + lane * kLaneHeight, h = kLaneHeight;
    const Rgb base = lane % 2 ? st.laneB : st.laneA;
    Rect(cr, 0, y, 1280, h, base);
    // Adding lane to the column shifts the lighter cells by one in every other row, which makes a
    // checkerboard. Column 0 stays plain in lane 0 and is lightened in lane 1.
    for (int c = 0; c < 16; ++c)
        if ((c + lane) % 2) Rect(cr, c * kCell, y, kCell, h, Lighter(base, 0.07));
    const Rgb dark = Darker(base, 0.82), light = Lighter(base, 0.25);
    switch (s) {
        case 1: case 2:
            for (int i = 0; i < 46; ++i) {
                // The margins keep each tuft in its own row: blades rise up to 8 px from py, and
                // py is at least 10 px below the row's top.
                const double px = rnd.Range(0, 1280), py = rnd.Range(y + 10, y + h - 8);
                Limb(cr, px - 3, py, px - 5, py - 7, 2, dark, 0);
                Limb(cr, px + 1, py, px + 2, py - 8, 2, dark, 0);
            }
            if (s == 2)
                for (int i = 0; i < 8; ++i) {
                    const double px = rnd.Range(40, 1260), py = rnd.Range(y + 12, y + h - 10);
                    Disc(cr, px, py, 3, i % 2 ? Hex(0xFFF06A) : Hex(0xFFFFFF), 0);
                }
            break;
        case 3:
            for (int k = 1; k < 4; ++k) Rect(cr, 0, y + k * h / 4, 1280, 2, dark, 0.5);
            for (int i = 0; i < 30; ++i) Disc(cr, rnd.Range(0, 1280), rnd.Range(y + 6, y + h - 6), rnd.Range(2, 4), dark, 0);
            break;
        case 4:
            for (int i = 0; i < 14; ++i) {
                // The scale turns the disc into a flat ellipse around the translated origin. Save
                // and restore keep these transforms from adding up over the loop. The largest
                // drift is 34 * 0.35 = 11.9 px half height, just within the 12 px margin at the
                // bottom of the row.
                cairo_save(cr);
                cairo_translate(cr, rnd.Range(0, 1280), rnd.Range(y + 14, y + h - 12));
                cairo_scale(cr, 1, 0.35);
                Disc(cr, 0, 0, rnd.Range(16, 34), Hex(0xD4E2F2), 0);
                cairo_restore(cr);
            }
            for (int i = 0; i < 16; ++i) Star(cr, rnd.Range(0, 1280), rnd.Range(y + 8, y + h - 8), 4, 1.2, 4), FillOutline(cr, kWhite, 0);
            break;
        case 5: {
            // Staggers the plank joints. Taken modulo 120, even lanes have them at 60, 20 and 100
            // and odd lanes at 0, 80 and 40, so no two neighbouring plank rows share a joint.
            // Starting at or below zero fills the left edge too.
            const double offset = lane % 2 ? 0 : 60;
            for (int k = 1; k < 3; ++k) Rect(cr, 0, y + k * h / 3, 1280, 2, dark);
            for (int row = 0; row < 3; ++row)
                for (double x = -offset - row * 40; x < 1280; x += 120) {
                    Rect(cr, x, y + row * h / 3, 2, h / 3, dark);
                    Disc(cr, x + 8, y + row * h / 3 + 8, 1.6, Darker(base, 0.55), 0);
                }
            break;
        }
        case 6:
            for (int i = 0; i < 6; ++i) {
                cairo_save(cr);
                cairo_translate(cr, rnd.Range(60, 1240), rnd.Range(y + 20, y + h - 16));
                cairo_scale(cr, 1, 0.32);
                Disc(cr, 0, 0, rnd.Range(18, 34), Hex(0x3E5A3A), 0);
                Disc(cr, -6, -6, 8, Hex(0x8AAA8A), 0);
                cairo_restore(cr);
            }
            for (int i = 0; i < 30; ++i) Disc(cr, rnd.Range(0, 1280), rnd.Range(y + 6, y + h - 6), rnd.Range(1.5, 3), dark, 0);
            break;
        case 7:
            for (int i = 0; i < 5; ++i) {
                double px = rnd.Range(0, 1240), py = rnd.Range(y + 16, y + h - 16);
                cairo_new_path(cr);
                cairo_move_to(cr, px, py);
                for (int k = 0; k < 4; ++k) {
                    px += rnd.Range(14, 30);
                    py += rnd.Range(-8, 8);
                    // Only the drawn point is clamped, to 8 px inside the row; py itself keeps
                    // wandering. A crack that drifts out therefore runs flat along the limit until
                    // py comes back.
                    cairo_line_to(cr, px, std::clamp(py, y + 8, y + h - 8));
                }
                SetColour(cr, Hex(0xFF7A1A), 0.85);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            break;
        default: {
            // Two courses of 80 px slabs per lane. The row * 40 term moves the lower course by
            // half a slab, so joints within a lane are staggered like masonry.
            const double offset = lane % 2 ? 0 : 40;
            for (int row = 0; row < 2; ++row) {
                Rect(cr, 0, y + row * h / 2, 1280, 2, dark);
                for (double x = -offset - row * 40; x < 1280; x += 80) Rect(cr, x, y + row * h / 2, 2, h / 2, dark);
            }
            for (int i = 0; i < 10; ++i) {
                const double px = rnd.Range(0, 1280), py = rnd.Range(y + 8, y + h - 8);
                Limb(cr, px, py, px + rnd.Range(-12, 12), py + rnd.Range(-8, 8), 2, dark, 0);
            }
            break;
        }
    }
    // The row's edges: a light lip on top and a dark seam at the bottom.
    Rect(cr, 0, y, 1280, 3, light, 0.6);
    // The edges go on after the texture, which would otherwise break the lines. For the lowest row
    // this seam lies at 729 to 734, outside the picture.
    Rect(cr, 0, y + h - 5, 1280, 5, Darker(base, 0.7), 0.8);
}

// The defenders' wall at the left edge, in front of every row: sandbags, snow-packed bags on the
// snowfield, crates on the docks, stone blocks in the volcano and the ruins.
void Barricade(cairo_t* cr, int s, const Stage& st) {
    // These two flags choose corner radius, colour and surface marks below: sharp corners with
    // crossed boards for crates, small corners with a short crack for stone, and round bags with a
    // seam for the rest. The later colour assignments override the default bag colour.
    const bool crates = s == 5, stone = s >= 7;
    Rgb bag = Mix(Hex(0xC8B07A), st.ground, 0.25);
    if (s == 4) bag = Hex(0xE4EEF8);
    if (crates) bag = Hex(0xB07A44);
    if (stone) bag = s == 7 ? Hex(0x6A5A54) : Hex(0x7A768E);
    // A dark strip from 224 down to 720, painted first so that it shows through the 4 px gaps
    // between the blocks and continues below the last one.
    Rect(cr, 0, kLaneTop - 30, 30, 720 - kLaneTop + 30, Darker(st.accent, 0.7));
    for (int k = 0; k < 14; ++k) {
        // Blocks are 30 px high in a 34 px pitch, starting at 226. Odd ones move 6 px right, so
        // the wall's front edge alternates between 44 and 50.
        const double y = kLaneTop - 28 + k * 34, x = (k % 2) * 6;
        RoundRectPath(cr, x, y, 44, 30, crates ? 2 : stone ? 5 : 12);
        FillOutline(cr, bag, 3, Darker(bag, 0.5));
        if (crates) {
            Limb(cr, x + 5, y + 5, x + 39, y + 25, 2, Darker(bag, 0.7), 0);
            Limb(cr, x + 5, y + 25, x + 39, y + 5, 2, Darker(bag, 0.7), 0);
        } else if (stone) {
            Limb(cr, x + 8, y + 9, x + 18, y + 14, 1.5, Darker(bag, 0.75), 0);
        } else {
            Limb(cr, x + 10, y + 15, x + 34, y + 15, 1.5, Darker(bag, 0.75), 0);
        }
    }
}

void StagePicture(cairo_t* cr, int s, double w, double h) {
    const Stage st = StageLook(s);
    cairo_save(cr);
    // From here on everything is in 1280x720 design coordinates, whatever size was asked for. At w
    // = 480 and h = 270 both factors are 0.375. Outline widths shrink with the shapes.
    cairo_scale(cr, w / 1280.0, h / 720.0);
    // The seed depends on the stage alone, so the full background and its thumbnail go through the
    // same draws and show the same houses, trees and clouds.
    Scatter rnd(s * 977u);
    // The order is back to front and each layer relies on the next to cover its rough lower edge.
    // The same generator is passed along, so swapping two calls changes both the overlap and the
    // random details.
    Sky(cr, s, st, rnd);
    Skyline(cr, s, st, rnd);
    Verge(cr, s, st, rnd);
    for (int l = 0; l < kLanes; ++l) LaneRow(cr, s, st, l, rnd);
    // A soft shade under the verge so the top row reads as the far one.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kLaneTop, 0, kLaneTop + 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, kLaneTop, 1280, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Barricade(cr, s, st);
    // Road haze at the right edge where enemies come in.
    g = cairo_pattern_create_linear(1150, 0, 1280, 0);
    // The two dark stages fade to black; the others fade to their own lower sky mixed with ink.
    // Alpha rises from 0 at x = 1150 to 0.35 at the right edge, and the band starts at the horizon
    // so that the sky stays clear.
    const Rgb haze = s >= 7 ? Hex(0x000000) : Mix(st.skyBottom, kInk, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, haze.r, haze.g, haze.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, haze.r, haze.g, haze.b, 0.35);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 1150, kHorizon, 130, 720 - kHorizon);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Backgrounds(Output& out) {
    for (int s = 1; s <= 8; ++s) {
        Picture bg(1280, 720);
        StagePicture(bg.cr(), s, 1280, 720);
        out.Write(bg, "Textures/Background/bg_stage_" + std::to_string(s));
        Picture thumb(400, 225);
        cairo_t* cr = thumb.cr();
        cairo_save(cr);
        // The rounded clip is set between save and restore, so it trims the scene but no longer
        // applies when the border is stroked.
        RoundRectPath(cr, 0, 0, 400, 225, 18);
        cairo_clip(cr);
        // The thumbnail shows the skyline and the lanes, a little closer than the battle does.
        cairo_translate(cr, -20, -28);
        // At scale 0.375 and moved by -20, -28, the 400x225 thumbnail shows roughly x 53 to 1120
        // and y 75 to 675 of the full picture, which crops all four sides.
        StagePicture(cr, s, 480, 270);
        cairo_restore(cr);
        // A stroke is centred on its path. Inset by 2 with a width of 4, it covers the outer 4 px,
        // and its outer corner radius of 16 + 2 = 18 matches the clip above.
        RoundRectPath(cr, 2, 2, 396, 221, 16);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        out.Write(thumb, "Textures/UI/Dialog/LevelSelect/" + std::to_string(s));
    }
}

// The world map: one strip 3980 px wide (four pages of 995) seen from above, a region per stage
// with a road through every level button. The menu's map places level n at
// x = -560 + 69.5 (n - 1) from the middle of its first page and y in a zigzag of -150, 0, 150, 0;
// here x runs from the strip's left edge and y from the top.
constexpr int kMapLevels = 56;
constexpr double kMapPage = 995, kMapHeight = 720;
constexpr int kMapPages = 4;

struct MapPoint {
    double x, y;
};
// n counts from 1; 0 would give the table a negative index. The zigzag is subtracted because the
// menu's y grows upwards and the picture's downwards. Level 1 is at (80, 510), level 2 at (149.5,
// 360), level 3 at (219, 210) and level 56 at (3902.5, 360).
MapPoint LevelOnMap(int n) {
    static constexpr double kZig[] = {-150, 0, 150, 0};
    return {640 + -560 + 69.5 * (n - 1), 360 - kZig[(n - 1) % 4]};
}
// kLast holds the last level of stages 1 to 7, and what lies beyond belongs to stage 8. So 7 gives
// 1, 8 gives 2, 48 gives 7 and 49 gives 8. The result never exceeds 8, which StageLeft has to
// respect.
int StageOfLevel(int n) {
    static constexpr int kLast[] = {7, 13, 20, 28, 34, 41, 48};
    int s = 1;
    for (int last : kLast) {
        if (n <= last) return s;
        ++s;
    }
    return s;
}
// The left edge of stage s's region on the strip (stage 1 starts at 0).
double StageLeft(int s) {
    // Stage 1 must return here: its first level is 1, and the midpoint below would ask LevelOnMap
    // for level 0.
    if (s <= 1) return 0;
    // Finds the stage's first level, then puts the border halfway between it and the level before.
    // For stage 2 that is level 8, so the border is (497 + 566.5) / 2 = 531.75. s must not exceed
    // 8, since no level belongs to a later stage and the search would not end.
    int first = 1;
    while (StageOfLevel(first) < s) ++first;
    return (LevelOnMap(first - 1).x + LevelOnMap(first).x) / 2;
}
// Each region ends exactly where the next begins. The last one ends with the strip at 3980, which
// also keeps StageLeft from being asked for a ninth stage.
double StageRight(int s) { return s >= 8 ? kMapPage * kMapPages : StageLeft(s + 1); }

// The road passes through every level slot and the two road dots the map puts a third and two
// thirds of the way to the next slot, as one smooth curve through them all.
void RoadPath(cairo_t* cr) {
    std::vector<MapPoint> p;
    // An extra point 60 px outside the strip at either end, level with the nearest slot, makes the
    // road run off the picture instead of stopping with a visible cap.
    p.push_back({-60, LevelOnMap(1).y});
    for (int n = 1; n <= kMapLevels; ++n) {
        const MapPoint a = LevelOnMap(n);
        p.push_back(a);
        // The last level has no next slot, so this leaves before LevelOnMap is asked for level 57.
        if (n == kMapLevels) break;
        const MapPoint b = LevelOnMap(n + 1);
        // The dots lie on the straight line between two slots. From (80, 510) to (149.5, 360) they
        // fall at about (103, 460) and (126, 410), which keeps the curve close to that line
        // between the bends.
        p.push_back({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
        p.push_back({a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3});
    }
    p.push_back({kMapPage * kMapPages + 60, LevelOnMap(kMapLevels).y});
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    // A Catmull-Rom spline written as Bezier pieces: the tangent at a point is taken from its two
    // neighbours, and a sixth of their difference places the control point, so pieces join without
    // a kink. At the ends the missing neighbour is replaced by the end point itself. The path is
    // left unstroked for the caller.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const MapPoint& p0 = p[i == 0 ? 0 : i - 1];
        const MapPoint& p1 = p[i];
        const MapPoint& p2 = p[i + 1];
        const MapPoint& p3 = p[std::min(i + 2, p.size() - 1)];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6,
                       p2.x, p2.y);
    }
}

// Tests five points on the straight line between each pair of levels, not the smooth curve.
// Neighbouring levels are about 165 px apart, so samples are about 41 px apart. With a clearance
// of 62, a point that passes is still at least 58 px from the line, well outside the road's 22 px
// half width.
bool NearRoad(double x, double y, double clearance) {
    for (int n = 1; n < kMapLevels; ++n) {
        const MapPoint a = LevelOnMap(n), b = LevelOnMap(n + 1);
        for (int k = 0; k <= 4; ++k) {
            const double t = k / 4.0;
            if (std::hypot(a.x + (b.x - a.x) * t - x, a.y + (b.y - a.y) * t - y) < clearance) return true;
        }
    }
    return false;
}

// The origin is near the foot of the prop, and k scales shape and outline together around it. Some
// kinds draw from rnd to choose a variant and others do not, so changing one also changes the
// props placed after it.
void MapProp(cairo_t* cr, int s, double x, double y, double k, Scatter& rnd) {
    const Stage st = StageLook(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    // a soft shadow under every prop
    cairo_save(cr);
    // Flattens only the shadow. The circle at (4, 10) with radius 22 becomes an ellipse at y = 3.5
    // about 7.7 px high to each side, lying under the prop's foot and a little to the right.
    cairo_scale(cr, 1, 0.35);
    cairo_new_path(cr);
    cairo_arc(cr, 4, 10, 22, 0, 2 * kPi);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    switch (s) {
        case 1: {  // a house
            const Rgb wall = rnd.Next() < 0.5 ? Hex(0xF2E2C4) : Hex(0xDCE6F0);
            RoundRectPath(cr, -18, -22, 36, 28, 3);
            FillOutline(cr, wall, 2.5);
            const double roof[] = {-24, -20, 0, -42, 24, -20};
            Polygon(cr, roof, 3);
            FillOutline(cr, Hex(0xC0503A), 2.5);
            Rect(cr, -5, -8, 10, 14, Hex(0x7A4E2A));
            break;
        }
        case 2: case 6: {  // a tree (dead in the swamp)
            if (s == 2) {
                Limb(cr, 0, 6, 0, -14, 6, Hex(0x7A4E2A), 2);
                Disc(cr, 0, -26, 20, Lighter(st.laneA, 0.05), 2.5);
                Disc(cr, -6, -32, 7, Lighter(st.laneA, 0.35), 0);
            } else {
                Limb(cr, 0, 6, 0, -30, 5, Hex(0x4A3A2A), 2);
                Limb(cr, 0, -16, 12, -28, 3, Hex(0x4A3A2A), 1.5);
                Limb(cr, 0, -22, -11, -34, 3, Hex(0x4A3A2A), 1.5);
            }
            break;
        }
        case 3: {  // a wheat field or a barn
            if (rnd.Next() < 0.7) {
                RoundRectPath(cr, -24, -14, 48, 26, 4);
                FillOutline(cr, Hex(0xE8C060), 2.5, Hex(0x9A7030));
                for (int row = -8; row <= 6; row += 7) Limb(cr, -19, row, 19, row, 2, Hex(0xC89A40), 0);
            } else {
                RoundRectPath(cr, -20, -26, 40, 32, 3);
                FillOutline(cr, Hex(0xB0402A), 2.5);
                Limb(cr, -12, -20, 12, 2, 2, kWhite, 0);
                Limb(cr, 12, -20, -12, 2, 2, kWhite, 0);
            }
            break;
        }
        case 4: {  // a snowy pine
            const double p[] = {-16, 4, 0, -40, 16, 4};
            Polygon(cr, p, 3);
            FillOutline(cr, Hex(0x3E6E5A), 2.5);
            // The cap's lower corners at x = -7 and 7 lie just inside the tree, whose edge at that
            // height is about 7.3 from the middle. The fourth point at y = -24 cuts a notch into
            // the lower edge of the snow.
            const double cap[] = {-7, -20, 0, -40, 7, -20, 0, -24};
            Polygon(cr, cap, 4);
            FillOutline(cr, kWhite, 0);
            break;
        }
        case 5: {  // a container
            const Rgb box[] = {Hex(0xB0522D), Hex(0x3E6E8E), Hex(0xC9A23A), Hex(0x5A7A4A)};
            const Rgb c = box[int(rnd.Range(0, 4))];
            RoundRectPath(cr, -22, -18, 44, 22, 2);
            FillOutline(cr, c, 2.5);
            for (int v = -16; v <= 16; v += 8) Rect(cr, v, -15, 2, 16, Darker(c, 0.75));
            break;
        }
        case 7: {  // a lava pool or a black rock
            if (rnd.Next() < 0.5) {
                cairo_save(cr);
                cairo_scale(cr, 1, 0.5);
                Disc(cr, 0, 0, 20, Hex(0xFF7A1A), 2.5);
                Disc(cr, -4, -3, 8, Hex(0xFFD060), 0);
                cairo_restore(cr);
            } else {
                const double p[] = {-16, 4, -10, -18, 6, -24, 16, 4};
                Polygon(cr, p, 4);
                FillOutline(cr, Hex(0x2A1C1C), 2.5);
            }
            break;
        }
        default: {  // a ruined tower
            RoundRectPath(cr, -12, -40, 24, 46, 2);
            FillOutline(cr, Hex(0x6A667E), 2.5);
            for (int b = -12; b < 12; b += 8) Rect(cr, b, -46, 5, 7, Hex(0x6A667E));
            Rect(cr, -4, -28, 8, 10, Hex(0xFFD860));
            break;
        }
    }
    cairo_restore(cr);
}

void MapStrip(cairo_t* cr) {
    // A fixed seed is essential: MapPages calls this once per page and cuts a different window
    // from each run. If two runs differed, patches and props crossing a page border would not
    // meet.
    Scatter rnd(31337);
    // Stage regions, each blending into the next.
    for (int s = 1; s <= 8; ++s) {
        const Stage st = StageLook(s);
        const double x0 = StageLeft(s), x1 = StageRight(s);
        Rgb ground = Mix(st.laneA, st.ground, 0.3);
        if (s == 7) ground = Hex(0x5A3A30);
        if (s == 8) ground = Hex(0x4A4664);
        cairo_new_path(cr);
        // One extra pixel on each side makes neighbours overlap. Borders fall on fractions of a
        // pixel, such as 531.75, and edges that only touched would leave a faint antialiased line.
        cairo_rectangle(cr, x0 - 1, 0, x1 - x0 + 2, kMapHeight);
        SetColour(cr, ground);
        cairo_fill(cr);
        // light and dark patches of the same ground
        for (int i = 0; i < 14; ++i) {
            // A patch is centred inside its region but may reach up to 90 px beyond it. What
            // spills to the right is covered when the next region is painted; what spills to the
            // left stays on the previous ground.
            cairo_save(cr);
            cairo_translate(cr, rnd.Range(x0, x1), rnd.Range(0, kMapHeight));
            cairo_scale(cr, 1, 0.6);
            Disc(cr, 0, 0, rnd.Range(40, 90), i % 2 ? Lighter(ground, 0.12) : Darker(ground, 0.9), 0);
            cairo_restore(cr);
        }
        if (s == 5) {  // the harbour water along the top
            cairo_new_path(cr);
            cairo_move_to(cr, x0, 0);
            cairo_line_to(cr, x0, 120);
            // Waves of 40 px, of which the last may overshoot. This region is 417 px wide, so
            // eleven waves reach 23 px past x1. Stage 6's ground is painted afterwards and hides
            // the excess.
            for (double x = x0; x < x1; x += 40) cairo_curve_to(cr, x + 10, 132, x + 30, 108, x + 40, 120);
            cairo_line_to(cr, x1, 0);
            cairo_close_path(cr);
            FillOutline(cr, Hex(0x3E7EA8), 3);
        }
    }
    // Soft seams between regions.
    for (int s = 2; s <= 8; ++s) {
        // The seams need their own loop after all the ground is down, because each one lies over
        // both regions and would otherwise be half covered by the next.
        const double x = StageLeft(s);
        cairo_pattern_t* g = cairo_pattern_create_linear(x - 30, 0, x + 30, 0);
        const Rgb a = StageLook(s - 1).laneA, b = StageLook(s).laneA;
        cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0);
        // The mixed lane colour is strongest on the border at alpha 0.6 and fades to nothing 30 px
        // to either side, so the seam has no edges of its own.
        cairo_pattern_add_color_stop_rgba(g, 0.5, Mix(a, b, 0.5).r, Mix(a, b, 0.5).g, Mix(a, b, 0.5).b, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, x - 30, 0, 60, kMapHeight);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Props, clear of the road, the page titles at the bottom and the top edge.
    for (int s = 1; s <= 8; ++s) {
        const double x0 = StageLeft(s) + 20, x1 = StageRight(s) - 20;
        // This is a number of attempts, not of props. Stage 1 offers 491.75 px after the 20 px
        // insets, so it gets 40 tries, and those that fall too close to the road or flag are
        // dropped without a replacement.
        const int count = int((x1 - x0) / 12);
        for (int i = 0; i < count; ++i) {
            // Stage 5 starts at y = 150, below the waves of the harbour at about 120.
            const double x = rnd.Range(x0, x1), y = rnd.Range(s == 5 ? 150 : 70, 600);
            // Position and scale are drawn before the test below, so a rejected attempt consumes
            // these draws too.
            const double k = rnd.Range(0.8, 1.25);
            if (NearRoad(x, y, 62) || std::hypot(x - StageLeft(s) - 40, y - 120) < 56) continue;  // clear of the flag
            MapProp(cr, s, x, y, k, rnd);
        }
    }
    // The road: an ink edge, a sandy bed and a dashed middle line.
    RoadPath(cr);
    SetColour(cr, kInk, 0.85);
    cairo_set_line_width(cr, 44);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the road is built anew for every pass. Passes go from wide
    // to narrow: 36 over 44 leaves 4 px of ink along each side.
    RoadPath(cr);
    SetColour(cr, Hex(0xE8D2A0));
    cairo_set_line_width(cr, 36);
    cairo_stroke(cr);
    RoadPath(cr);
    // This pass is one continuous 20 px band down the middle, leaving 8 px of the lighter sand on
    // each side.
    SetColour(cr, Hex(0xD2B47A));
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    // A numbered flag where each stage begins, above the road's highest bends.
    for (int st = 1; st <= 8; ++st) {
        const double fx = StageLeft(st) + 34, fy = 136;
        Limb(cr, fx, fy + 26, fx, fy - 26, 4, Hex(0x6A4A2A), 2);
        const double flag[] = {fx + 2, fy - 26, fx + 34, fy - 17, fx + 2, fy - 8};
        Polygon(cr, flag, 3);
        FillOutline(cr, StageLook(st).accent, 2.5);
        Label(cr, std::to_string(st), fx + 13, fy - 17, 12, kWhite, 2.5);
    }
}

void MapPages(Output& out) {
    for (int page = 0; page < kMapPages; ++page) {
        // Draws the whole strip each time and lets the page's own size cut it. For page index 1
        // the origin moves 995 px left, so strip x 995 to 1990 lands on the picture. File names
        // count from 1.
        Picture pic{int(kMapPage), int(kMapHeight)};
        cairo_t* cr = pic.cr();
        cairo_translate(cr, -kMapPage * page, 0);
        MapStrip(cr);
        out.Write(pic, "Textures/UI/Map/Page_" + std::to_string(page + 1));
    }
}

void Burst(cairo_t* cr, double cx, double cy, double t, double size) {
    // t 0..1: a white flash, a ring of fire puffs that swell, rise and turn to smoke, a shock
    // ring and flying sparks.
    const double grow = std::sqrt(t);
    if (t < 0.35) Glow(cr, cx, cy, size * (0.7 + grow), Hex(0xFFF6C0), 0.9 * (1 - t / 0.35));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, size * (0.35 + 0.75 * grow), 0, 2 * kPi);
    SetColour(cr, kWhite, 0.75 * (1 - t));
    cairo_set_line_width(cr, 2 + 7 * (1 - t));
    cairo_stroke(cr);
    // The fire reaches its deepest orange at t = 0.625. Smoke starts to mix in at 0.45 with weight
    // 0, so the colour does not jump there, and the puffs are fully grey from 0.85 on.
    const Rgb fire = Mix(Hex(0xFFE14A), Hex(0xFF5A1F), std::min(1.0, t * 1.6));
    const Rgb puff = t < 0.45 ? fire : Mix(fire, Hex(0x5E5A5A), std::min(1.0, (t - 0.45) / 0.4));
    const double rise = size * 0.25 * t;
    struct P {
        double x, y, r;
    } puffs[8];
    for (int k = 0; k < 7; ++k) {
        const double a = k * 2 * kPi / 7 + 0.3, d = size * 0.5 * grow;
        // Seven puffs in a ring flattened to 0.8, every second one smaller so that the outline is
        // uneven. The eighth sits in the middle and rises a little faster.
        puffs[k] = {cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8 - rise, size * (0.2 + 0.22 * grow) * (k % 2 ? 0.82 : 1.0)};
    }
    puffs[7] = {cx, cy - rise * 1.2, size * (0.3 + 0.18 * grow)};
    // Three passes over all the puffs. Drawing every dark rim before any body leaves ink only
    // around the outside of the cloud; finishing one puff at a time would put rims across its
    // neighbours.
    for (const P& p : puffs) Disc(cr, p.x, p.y, p.r + 3, kInk, 0);
    for (const P& p : puffs) Disc(cr, p.x, p.y, p.r, puff, 0);
    for (const P& p : puffs) Disc(cr, p.x - p.r * 0.25, p.y - p.r * 0.3, p.r * 0.45, Lighter(puff, 0.3), 0);
    if (t < 0.6) Disc(cr, cx, cy - rise, size * 0.3 * (1 - t / 0.6), Hex(0xFFF6C0), 0);
    for (int k = 0; k < 9; ++k) {
        const double a = k * 2 * kPi / 9 + 0.15, d = size * (0.55 + 0.75 * grow), len = 16 * (1 - t) + 2;
        // t is the same for the whole loop, so late frames leave at the first pass and have no
        // sparks at all.
        if (t > 0.85) break;
        Limb(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, cx + std::cos(a) * (d + len), cy + std::sin(a) * (d + len), 3,
             Hex(0xFFD24A), 0);
    }
}

// A burst drawn as one group so that its layers fade together.
void FadedBurst(cairo_t* cr, double cx, double cy, double t, double size, double alpha) {
    cairo_push_group(cr);
    Burst(cr, cx, cy, t, size);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void Effects(Output& out) {
    for (int i = 0; i < 12; ++i) {
        Picture pic(256, 256);
        cairo_t* cr = pic.cr();
        // Frames 0 to 8 are opaque, then 9, 10 and 11 have alpha 0.75, 0.5 and 0.25. Dividing by
        // 11 lets the last frame reach t = 1 exactly.
        FadedBurst(cr, 128, 128, i / 11.0, 90, i < 9 ? 1.0 : 1.0 - (i - 8) / 4.0);
        out.Write(pic, "Textures/Effects/Explosion/" + std::to_string(i));
    }
    // Small hit spark on a struck enemy.
    for (int i = 0; i < 6; ++i) {
        Picture pic(64, 64);
        cairo_t* cr = pic.cr();
        const double t = i / 5.0;
        Star(cr, 32, 32, 10 + 20 * t, 5 + 6 * t, 6, t);
        FillOutline(cr, Mix(Hex(0xFFFFFF), Hex(0xFFB020), t), 0);
        cairo_new_path(cr);
        // With this operator the disc erases instead of painting, so the spark opens from the
        // middle as the hole grows from 0 to 14 px. It has to follow the star, and it ends with
        // this frame because each frame has its own picture.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        Disc(cr, 32, 32, 14 * t, kInk, 0);
        out.Write(pic, "Textures/Effects/Hit/" + std::to_string(i));
    }
    // Poison swirling round a poisoned defender: toxic puffs that bob and breathe, bubbles rising.
    // The clip loops, so frame 5 leads back into frame 0.
    for (int i = 0; i < 6; ++i) {
        Picture pic(128, 96);
        cairo_t* cr = pic.cr();
        // Divided by 6, not 5: t = 1 would look the same as t = 0, so a frame for it would make
        // the loop pause. The sines complete whole turns over the clip for the same reason, with a
        // phase per puff so that they do not move in step.
        const double t = i / 6.0;
        cairo_push_group(cr);
        struct P {
            double x, y, r;
        } puffs[5];
        for (int k = 0; k < 5; ++k)
            puffs[k] = {26 + k * 19 + 3 * std::sin(2 * kPi * (t + k * 0.2)), 58 - (k % 2) * 12 + 4 * std::sin(2 * kPi * (t + k * 0.3)),
                        (k == 2 ? 23.0 : 18.0) + 3 * std::sin(2 * kPi * (t + k * 0.45))};
        for (const P& q : puffs) Disc(cr, q.x, q.y, q.r + 2.5, Hex(0x2E5A12), 0);
        for (const P& q : puffs) Disc(cr, q.x, q.y, q.r, Hex(0x8BDB3A), 0);
        for (const P& q : puffs) Disc(cr, q.x - q.r * 0.3, q.y - q.r * 0.35, q.r * 0.4, Hex(0xC4F07A), 0);
        for (int k = 0; k < 4; ++k) {
            // Bubbles are a quarter of a cycle apart and wrap round. For i = 3 and k = 3, 0.5 +
            // 0.75 wraps to 0.25, which puts the bubble at y = 27.5 with alpha 0.75. Because it
            // fades out towards the top, its jump back to the bottom goes unnoticed.
            const double rise = std::fmod(t + k * 0.25, 1.0);
            const double bx = 30 + k * 22 + 3 * std::sin(2 * kPi * rise), by = 34 - 26 * rise;
            // A group inside the group: this one fades the bubble with its rim as a whole, and the
            // outer one then makes the complete cloud slightly transparent.
            cairo_push_group(cr);
            Disc(cr, bx, by, 3 + (k % 2), Hex(0xB4F060), 1.5, Hex(0x2E5A12));
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 1 - rise);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.85);
        out.Write(pic, "Textures/Effects/Poison/" + std::to_string(i));
    }
    // Frozen overlay: an ice block laid over a frozen enemy, faceted, with frost at its foot.
    {
        Picture pic(128, 160);
        cairo_t* cr = pic.cr();
        const double block[] = {14, 30, 34, 8, 100, 12, 118, 36, 114, 146, 92, 152, 22, 150, 10, 130};
        Polygon(cr, block, 8);
        SetColour(cr, Hex(0xBFEFFF), 0.5);
        // The fill keeps the path so that the same outline can be stroked next. The two facets
        // below reuse corners of this block, so they must move with it.
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x4FA8DF));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        const double facet[] = {34, 8, 100, 12, 84, 40, 40, 36};
        Polygon(cr, facet, 4);
        SetColour(cr, kWhite, 0.45);
        cairo_fill(cr);
        const double side[] = {100, 12, 118, 36, 114, 146, 96, 120, 84, 40};
        Polygon(cr, side, 5);
        SetColour(cr, Hex(0x6FC3EF), 0.35);
        cairo_fill(cr);
        Limb(cr, 26, 56, 44, 42, 5, kWhite, 0);
        Limb(cr, 26, 74, 56, 50, 4, kWhite, 0);
        Limb(cr, 98, 110, 104, 96, 3, kWhite, 0);
        for (int k = 0; k < 6; ++k) Disc(cr, 18 + k * 18, 150 - (k % 2) * 4, 9, Hex(0xEAFAFF), 2, Hex(0x4FA8DF));
        out.Write(pic, "Textures/Effects/Frozen");
    }
    // Smoke puff when a defender falls: soft grey puffs that rise, swell and fade.
    for (int i = 0; i < 6; ++i) {
        Picture pic(96, 96);
        cairo_t* cr = pic.cr();
        const double t = i / 5.0;
        cairo_push_group(cr);
        // Rims, bodies and highlights are separate passes over the same four puffs, which merges
        // them into one cloud with a single outer rim. The comparison k == 1 counts as 0 or 1 and
        // makes only the second puff 3 px larger.
        for (int pass = 0; pass < 3; ++pass)
            for (int k = 0; k < 4; ++k) {
                const double x = 28 + k * 13, y = 62 - 22 * t - (k % 2) * 9, r = 12 + 9 * t + (k == 1) * 3;
                if (pass == 0) Disc(cr, x, y, r + 2.5, Hex(0x6A6A72), 0);
                if (pass == 1) Disc(cr, x, y, r, Hex(0xDADAE0), 0);
                if (pass == 2) Disc(cr, x - r * 0.3, y - r * 0.3, r * 0.4, kWhite, 0);
            }
        cairo_pop_group_to_source(cr);
        // Alpha falls from 0.9 to 0.18, so the last frame is faint but not empty.
        cairo_paint_with_alpha(cr, 0.9 * (1 - 0.8 * t));
        out.Write(pic, "Textures/Effects/Smoke/" + std::to_string(i));
    }
}

// A fading trail of discs behind a shot (to its left).
void Trail(cairo_t* cr, double x, double y, double r, Rgb c, int n, double gap) {
    // Goes from the farthest disc to the nearest so that the denser ones lie on top. With n = 4
    // the alpha falls from 0.44 beside the shot to 0.11 at the end. The radius shrinks by 0.15 r
    // per step, so it stays positive only up to n = 6.
    for (int k = n; k >= 1; --k) {
        cairo_new_path(cr);
        cairo_arc(cr, x - k * gap, y, r * (1 - 0.15 * k), 0, 2 * kPi);
        SetColour(cr, c, 0.55 * (1 - double(k) / (n + 1)));
        cairo_fill(cr);
    }
}

// Each defender's projectile, drawn flying right around the middle of a 96x48 frame. Upgraded
// shots are bigger, brighter and carry a golden glint.
void Bullets(Output& out) {
    for (int id = 1; id <= 14; ++id) {
        for (int up = 0; up < 2; ++up) {
            Picture pic(96, 48);
            cairo_t* cr = pic.cr();
            // Puts the origin in the middle of the frame, so shapes are given around (0, 0). With
            // the upgrade scale of 1.25 the frame shows only x from -38.4 to 38.4 and y from -19.2
            // to 19.2, and what lies beyond is cut off.
            cairo_translate(cr, 48, 24);
            const double k = up ? 1.25 : 1.0;
            cairo_scale(cr, k, k);
            switch (id) {
                case 1: {  // Mage: a violet orb with a sparkling tail
                    Trail(cr, -4, 0, 7, Hex(0xC9A2FF), 4, 7);
                    Glow(cr, 0, 0, 18, Hex(0xC9A2FF), 0.9);
                    Disc(cr, 0, 0, 8, Hex(0x8A5AE6), 2);
                    Disc(cr, -2.5, -2.5, 3, Hex(0xF0E4FF), 0);
                    if (up) Star(cr, -16, -8, 5, 1.5, 4, 0), FillOutline(cr, kGold, 0);
                    break;
                }
                case 2: case 11: {  // Blacksmith's shock-wave and Samurai's sword slash
                    const Rgb edge = id == 2 ? Hex(0xE0A050) : Hex(0xFF5A5A);
                    const Rgb core = id == 2 ? Hex(0xFFE0A0) : kWhite;
                    cairo_new_path(cr);
                    cairo_arc(cr, -14, 0, 20, -1.2, 1.2);
                    cairo_arc_negative(cr, -20, 0, 18, 1.05, -1.05);
                    cairo_close_path(cr);
                    Glow(cr, 0, 0, 22, edge, 0.5);
                    // The crescent: the outer arc runs one way and cairo_arc_negative brings the
                    // inner edge back, so closing the path encloses only the sickle between them.
                    // In the middle it reaches from x = -2 to 6, which makes it 8 px thick there.
                    cairo_new_path(cr);
                    cairo_arc(cr, -14, 0, 20, -1.2, 1.2);
                    cairo_arc_negative(cr, -20, 0, 18, 1.05, -1.05);
                    cairo_close_path(cr);
                    FillOutline(cr, core, 2, edge);
                    if (id == 2)
                        for (int d = -1; d <= 1; d += 2) Disc(cr, -18, d * 14, 3, Hex(0xC8B090), 0);
                    else
                        Limb(cr, -30, 0, -8, 0, 1.5, Lighter(edge, 0.5), 0);
                    break;
                }
                case 3: {  // Ranger: an arrow with green fletching
                    Limb(cr, -26, 0, 14, 0, 2.5, Hex(0xB08850), 1.2);
                    const double fl[] = {-28, 0, -20, -6, -12, -6, -18, 0, -12, 6, -20, 6};
                    Polygon(cr, fl, 6);
                    FillOutline(cr, up ? Hex(0x9AF07A) : Hex(0x4E9A3A), 1.5);
                    const double head[] = {12, -5, 24, 0, 12, 5};
                    Polygon(cr, head, 3);
                    FillOutline(cr, Hex(0xC8D2DC), 1.5);
                    break;
                }
                case 4: {  // Rogue: a thrown dagger
                    RoundRectPath(cr, -18, -3, 12, 6, 2);
                    FillOutline(cr, Hex(0x5A4A5A), 1.5);
                    Limb(cr, -6, -6, -6, 6, 2.5, Hex(0x9AA0A8), 1);
                    const double blade[] = {-5, -4, 14, -2, 20, 0, 14, 2, -5, 4};
                    Polygon(cr, blade, 5);
                    FillOutline(cr, Hex(0xE4E8EE), 1.5);
                    Limb(cr, -3, -1, 12, -1, 1, kWhite, 0);
                    break;
                }
                case 5: {  // Boomer: a grenade with an orange band
                    Disc(cr, 0, 2, 9, Hex(0x5E7A3A), 2);
                    Rect(cr, -9, 0, 18, 3, Hex(0xFF8A2A));
                    RoundRectPath(cr, -3, -11, 6, 5, 1.5);
                    FillOutline(cr, Hex(0x9AA0A8), 1.5);
                    Limb(cr, 3, -9, 9, -4, 2, Hex(0x9AA0A8), 1);
                    Disc(cr, -3, -1, 2.5, Lighter(Hex(0x5E7A3A), 0.4), 0);
                    break;
                }
                case 6: {  // Fire: a flame puff, its tail licking back
                    Glow(cr, 0, 0, 20, Hex(0xFF7A1A), 0.8);
                    // Two curves meet at the tail point on the left, giving a rounded front and a
                    // pointed end. The yellow flame inside repeats the form at a smaller size, and
                    // both are drawn over the glow.
                    cairo_new_path(cr);
                    cairo_move_to(cr, -26, 0);
                    cairo_curve_to(cr, -12, -14, 10, -14, 12, 0);
                    cairo_curve_to(cr, 10, 14, -12, 14, -26, 0);
                    FillOutline(cr, Hex(0xFF5A1F), 0);
                    cairo_new_path(cr);
                    cairo_move_to(cr, -16, 0);
                    cairo_curve_to(cr, -6, -8, 6, -8, 8, 0);
                    cairo_curve_to(cr, 6, 8, -6, 8, -16, 0);
                    FillOutline(cr, Hex(0xFFD24A), 0);
                    Disc(cr, 2, 0, 3.5, Hex(0xFFF6C0), 0);
                    break;
                }
                case 7: {  // Ice: a faceted frost shard
                    Trail(cr, -8, 0, 4, kWhite, 3, 7);
                    Glow(cr, 2, 0, 16, Hex(0xBFEFFF), 0.7);
                    const double c[] = {-16, 0, -4, -7, 18, 0, -4, 7};
                    Polygon(cr, c, 4);
                    FillOutline(cr, Hex(0xBFEFFF), 2, Hex(0x3F8FC0));
                    const double f[] = {-4, -7, 18, 0, -2, 0};
                    Polygon(cr, f, 3);
                    FillOutline(cr, kWhite, 0, kInk, 0.7);
                    break;
                }
                case 8: {  // Lightning: a forked spark bolt
                    Glow(cr, 0, 0, 20, Hex(0xFFF06A), 0.6);
                    const double b[] = {-22, -3, -6, -8, -4, -2, 20, 2, 4, 8, 2, 2};
                    Polygon(cr, b, 6);
                    FillOutline(cr, Hex(0xFFF06A), 1.8, Hex(0xB08000));
                    Limb(cr, -6, -4, 8, 1, 1.5, kWhite, 0);
                    break;
                }
                case 9: {  // Flame: a fire bomb with a burning wick
                    Trail(cr, -10, -4, 5, Hex(0xFF7A1A), 3, 6);
                    Disc(cr, 2, 2, 10, Hex(0x8E1B1B), 2);
                    Disc(cr, -1, -1, 3, Hex(0xD25A4A), 0);
                    Limb(cr, 2, -8, -2, -13, 2, Hex(0xC8B090), 1);
                    Glow(cr, -3, -15, 8, Hex(0xFFB020), 0.9);
                    Disc(cr, -3, -15, 2.5, Hex(0xFFF6C0), 0);
                    break;
                }
                case 10: {  // Ninja: a shuriken with a teal core
                    Star(cr, 0, 0, 13, 4, 4, 0.4);
                    FillOutline(cr, Hex(0xC9D2DA), 2);
                    Disc(cr, 0, 0, 3.5, Hex(0x2AA8A0), 1.5);
                    cairo_new_path(cr);
                    // An open arc on the left side only, from 2.2 to 3.4 radians, so it reads as a
                    // motion streak behind the star instead of a ring.
                    cairo_arc(cr, 0, 0, 17, 2.2, 3.4);
                    SetColour(cr, kWhite, 0.5);
                    cairo_set_line_width(cr, 2);
                    cairo_stroke(cr);
                    break;
                }
                case 12: {  // Dark: a shadow bolt trailing wisps
                    Trail(cr, -6, 0, 7, Hex(0x6A2A9A), 4, 6);
                    Glow(cr, 0, 0, 18, Hex(0xB36BFF), 0.85);
                    Disc(cr, 0, 0, 8, Hex(0x2A0F40), 2, Hex(0xB36BFF));
                    Disc(cr, 1, 0, 3, Hex(0xE0B0FF), 0);
                    break;
                }
                case 13: {  // Elite: a rifle round with a tracer streak
                    // The streak is transparent at x = -34 and reaches alpha 0.9 at x = 6. The
                    // round's casing, which starts at x = 0, is drawn afterwards and covers the
                    // bright end.
                    cairo_pattern_t* g = cairo_pattern_create_linear(-34, 0, 6, 0);
                    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.5, 0);
                    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0.9);
                    cairo_set_source(cr, g);
                    RoundRectPath(cr, -34, -2, 40, 4, 2);
                    cairo_fill(cr);
                    cairo_pattern_destroy(g);
                    RoundRectPath(cr, 0, -3.5, 10, 7, 2);
                    FillOutline(cr, Hex(0xD0A040), 1.5);
                    const double tip[] = {10, -3.5, 16, 0, 10, 3.5};
                    Polygon(cr, tip, 3);
                    FillOutline(cr, Hex(0xB87A3A), 1.5);
                    break;
                }
                default: {  // Light: a ray of gold-white light
                    Glow(cr, 8, 0, 22, Hex(0xFFE07A), 0.6);
                    RoundRectPath(cr, -30, -4, 52, 8, 4);
                    FillOutline(cr, Hex(0xFFE07A), 0);
                    RoundRectPath(cr, -24, -2, 44, 4, 2);
                    FillOutline(cr, Hex(0xFFFDF0), 0);
                    Star(cr, 20, 0, 8, 2, 4, 0);
                    FillOutline(cr, kWhite, 0);
                    break;
                }
            }
            if (up) {
                // Drops the centring and the scale, so the glint is at (84, 10) in the frame's
                // corner with the same size for each upgraded shot.
                cairo_identity_matrix(cr);
                Star(cr, 84, 10, 6, 1.8, 4, 0);
                FillOutline(cr, kGold, 0);
            }
            out.Write(pic, "Textures/Bullets/Bullet_" + Id2(id) + (up ? "_Upgrade" : ""));
        }
    }
}

// The two piercing shots: a beam along x, soft at both ends, that the shot stretches across the
// field.
void Beams(Output& out) {
    struct Beam {
        const char* path;
        std::uint32_t glow, core;
    };
    for (const Beam& b : {Beam{"Textures/Bullets/Beam_03", 0x7FD36B, 0xF4FFE8},
                          Beam{"Textures/Bullets/Beam_14", 0xFFD24A, 0xFFFDF0}}) {
        Picture pic(256, 32);
        cairo_t* cr = pic.cr();
        // Used only as a mask, where its alpha counts and its white does not. It fades in over the
        // first 6 percent, about 15 px, and out over the last 10 percent, about 26 px.
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 256, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0.06, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.9, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
        cairo_push_group(cr);
        for (int k = 0; k < 3; ++k) {
            // Three bars around the same middle line y = 16, with heights 24, 16 and 8. Each is
            // more opaque than the last, which gives a soft glow with a solid core.
            RoundRectPath(cr, 0, 4 + 4 * k, 256, 24 - 8 * k, 12 - 4 * k);
            SetColour(cr, k == 2 ? Hex(b.core) : Hex(b.glow), k == 0 ? 0.35 : k == 1 ? 0.7 : 1.0);
            cairo_fill(cr);
        }
        // two threads of energy twisting round the core
        for (int thread = 0; thread < 2; ++thread) {
            cairo_new_path(cr);
            for (int x = 0; x <= 256; x += 4) {
                // One wave is 64 px long, so a thread makes four turns over the 256 px. The second
                // is half a turn behind, which mirrors it and makes the two cross at the core.
                const double y = 16 + 7 * std::sin(x * 2 * kPi / 64 + thread * kPi);
                if (x == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            SetColour(cr, thread ? kWhite : Lighter(Hex(b.glow), 0.5), 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        cairo_pop_group_to_source(cr);
        // The group holding bars and threads is now the source, and masking it softens the ends of
        // both together. The mask pattern must live until this call.
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
        out.Write(pic, b.path);
    }
}

// The mine: a flat olive disc with a ring of bolts, a dome and a red light (k scales it).
void Mine(cairo_t* cr, double cx, double cy, bool lit, double k = 1) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_new_path(cr);
    // The squeeze applies only while the arc is added. cairo keeps the path across restore, so the
    // outline is then stroked with an even width; stroking inside the scaled state would make it
    // thinner at the top and bottom.
    cairo_save(cr);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 4, 31, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, Hex(0x343A2C), 3);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 30, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, Hex(0x5A6448), 3);
    for (int b = 0; b < 8; ++b) {
        const double a = b * kPi / 4;
        // 22 by 11 has the same 2:1 flattening as the disc, so the bolts follow its rim.
        Disc(cr, 22 * std::cos(a), 11 * std::sin(a), 2.2, Hex(0xA8AE98), 1);
    }
    cairo_new_path(cr);
    // With y pointing down, pi to 2 pi is the upper half of the circle, and closing the path adds
    // the flat base of the dome.
    cairo_arc(cr, 0, -2, 14, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0x7A8462), 3);
    Limb(cr, -6, -12, -4, -8, 2.5, Hex(0xC8CCBE), 0);
    Limb(cr, 0, -16, 0, -22, 3, Hex(0x8A8E80), 1.5);
    if (lit) Glow(cr, 0, -24, 14, Hex(0xFF3A1A), 0.8);
    Disc(cr, 0, -24, 4, lit ? Hex(0xFF3A1A) : Hex(0x7A2A20), 2);
    cairo_restore(cr);
}

// Nose to the right, centred on (cx, cy). prop scales the blade length from the hub: 1 draws 16 px
// to each side, and a small value looks like a blade seen edge on.
void Plane(cairo_t* cr, double cx, double cy, double prop) {
    RoundRectPath(cr, cx - 50, cy - 9, 100, 18, 9);
    FillOutline(cr, Hex(0x6B7B2F), 3);
    const double wing[] = {cx - 8, cy - 2, cx + 14, cy - 2, cx - 4, cy + 26, cx - 22, cy + 26};
    Polygon(cr, wing, 4);
    FillOutline(cr, Hex(0x56652A), 3);
    const double tail[] = {cx - 50, cy - 4, cx - 44, cy - 26, cx - 34, cy - 26, cx - 36, cy - 6};
    Polygon(cr, tail, 4);
    FillOutline(cr, Hex(0x56652A), 3);
    Disc(cr, cx + 24, cy - 6, 6, Hex(0x9EE8FF), 2);
    Limb(cr, cx + 52, cy - 16 * prop, cx + 52, cy + 16 * prop, 3, Hex(0x333333), 1);
    Disc(cr, cx + 50, cy, 4, Hex(0xD93A2B), 2);
}

// An air-strike rocket, nose at +x, its exhaust flame flickering with frame i.
void Rocket(cairo_t* cr, double nose, double cy, int i) {
    const double len = 120, r = 13, tail = nose - len;
    // i * 7 % 4 runs through 0, 3, 2, 1, so the flame is 26, 36, about 32.7 and about 29.3 px
    // long. The jumps look like flicker, and the pattern repeats after four frames.
    const double flame = 26 + 10 * ((i * 7) % 4) / 3.0;
    Glow(cr, tail - flame * 0.5, cy, flame, Hex(0xFFB020), 0.8);
    const double f[] = {tail + 2, cy - 8, tail - flame, cy, tail + 2, cy + 8};
    Polygon(cr, f, 3);
    FillOutline(cr, Hex(0xFFE14A), 0);
    const double fins[] = {tail + 4, cy - r, tail - 8, cy - r - 12, tail + 24, cy - r, tail + 24, cy + r, tail - 8, cy + r + 12,
                           tail + 4, cy + r};
    // The fins are one shape crossing the whole body, drawn first so that the hull hides
    // everything but the tips.
    Polygon(cr, fins, 6);
    FillOutline(cr, Hex(0xB8302A), 3);
    // The hull ends at nose - 22 while the tip starts at nose - 24, and this 2 px overlap leaves
    // no gap between them.
    RoundRectPath(cr, tail, cy - r, len - 22, 2 * r, 5);
    FillOutline(cr, Hex(0xE4E8EC), 3);
    const double tip[] = {nose - 24, cy - r, nose, cy, nose - 24, cy + r};
    Polygon(cr, tip, 3);
    FillOutline(cr, Hex(0xD93A2B), 3);
    Rect(cr, tail + 30, cy - r + 1.5, 8, 2 * r - 3, Hex(0xD93A2B));
    Limb(cr, tail + 10, cy - r * 0.45, nose - 30, cy - r * 0.45, 2.5, kWhite, 0);
}

void Skills(Output& out) {
    const Rgb colours[3] = {Hex(0x7A8A5A), Hex(0x6FC3EF), Hex(0xD9822B)};
    for (int s = 1; s <= 3; ++s) {
        Picture pic(128, 128);
        cairo_t* cr = pic.cr();
        Disc(cr, 64, 64, 58, colours[s - 1], 5);
        Disc(cr, 64, 64, 48, Lighter(colours[s - 1], 0.3), 0);
        if (s == 1) {
            Mine(cr, 64, 80, true, 1.4);
        } else if (s == 2) {
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, 64, 64);
                // Three bars turned by 60 degrees each make a six-armed flake. Save and restore
                // give every bar its own rotation from the centre.
                cairo_rotate(cr, k * kPi / 3);
                Limb(cr, -34, 0, 34, 0, 6, kWhite, 2.5);
                Limb(cr, 20, 0, 30, -9, 4, kWhite, 0);
                Limb(cr, 20, 0, 30, 9, 4, kWhite, 0);
                Limb(cr, -20, 0, -30, -9, 4, kWhite, 0);
                Limb(cr, -20, 0, -30, 9, 4, kWhite, 0);
                cairo_restore(cr);
            }
        } else {
            cairo_save(cr);
            cairo_translate(cr, 64, 56);
            cairo_scale(cr, 0.62, 0.62);
            Plane(cr, 0, 0, 1);
            cairo_restore(cr);
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, 42 + k * 20, 94 + (k % 2) * 6);
                cairo_rotate(cr, kPi * 0.38);
                cairo_scale(cr, 0.22, 0.22);
                // The rocket is 120 long, so a nose at 60 puts its middle on the origin, and the
                // rotation turns it in place. The angle of 0.38 pi, about 68 degrees, points it
                // steeply down to the right.
                Rocket(cr, 60, 0, k);
                cairo_restore(cr);
            }
        }
        out.Write(pic, "Textures/Skills/Skill_" + Id2(s) + "/Skill_" + Id2(s) + "_Icon");
    }
    {
        Picture pic(128, 128);
        cairo_t* cr = pic.cr();
        Disc(cr, 64, 64, 58, Hex(0x4A4F58), 5);
        Label(cr, "?", 64, 64, 60, Hex(0xBFC5CC), 5);
        out.Write(pic, "Textures/Skills/skill_locked");
    }
    // Mine: frames 0-4 its light blinking (played looping), 5-18 the blast.
    for (int i = 0; i < 19; ++i) {
        Picture pic(256, 256);
        cairo_t* cr = pic.cr();
        if (i < 5) {
            Mine(cr, 128, 200, i < 2, 1.8);
        } else {
            const double t = (i - 5) / 13.0;
            // Keeps the mine visible under the first blast frames, 5 to 8, where t is at most 3/13
            // = 0.23. The burst is drawn after it and grows over it.
            if (t < 0.25) Mine(cr, 128, 200, true, 1.8);
            // The blast stays opaque up to t = 0.7 and then fades. At t = 1 the alpha is 1 - 0.3 /
            // 0.35, about 0.14.
            FadedBurst(cr, 128, 160, t, 80, t < 0.7 ? 1.0 : 1.0 - (t - 0.7) / 0.35);
        }
        out.Write(pic, "Textures/Skills/Skill_01/SkillAnimation/" + std::to_string(i));
    }
    // Freeze: a frosty circle that spreads to its full size, crystals on its rim and snowflakes
    // turning inside.
    for (int i = 0; i < 12; ++i) {
        Picture pic(320, 320);
        cairo_t* cr = pic.cr();
        // The radius goes from 45 where Ease gives 0 to 150 where it gives 1. Gradient, rim,
        // crystals and flakes are all placed from r, so they spread together.
        const double t = i / 11.0, r = 150 * (0.3 + 0.7 * figure::Ease(t));
        cairo_pattern_t* g = cairo_pattern_create_radial(160, 160, 0, 160, 160, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.96, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 0.8, 0.7, 0.92, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.98, 1, 0.75);
        cairo_set_source(cr, g);
        cairo_new_path(cr);
        cairo_arc(cr, 160, 160, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_new_path(cr);
        cairo_arc(cr, 160, 160, r, 0, 2 * kPi);
        SetColour(cr, Hex(0x4FA8DF), 0.9);
        cairo_set_line_width(cr, 7);
        // Keeps the circle for the second stroke. White at 3.5 over blue at 7 leaves a blue edge
        // of 1.75 px on either side.
        cairo_stroke_preserve(cr);
        SetColour(cr, kWhite);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6 + 0.3 * t, len = (k % 2 ? 14 : 22) * (0.5 + 0.5 * t);
            // A narrow triangle whose base lies 4 px inside the rim, so no gap opens between
            // crystal and ring. The angle includes 0.3 t, which turns the crown slightly over the
            // clip.
            const double c[] = {160 + (r - 4) * std::cos(a - 0.05), 160 + (r - 4) * std::sin(a - 0.05),
                                160 + (r + len) * std::cos(a), 160 + (r + len) * std::sin(a),
                                160 + (r - 4) * std::cos(a + 0.05), 160 + (r - 4) * std::sin(a + 0.05)};
            Polygon(cr, c, 3);
            FillOutline(cr, Hex(0xEAFAFF), 2, Hex(0x4FA8DF));
        }
        for (int k = 0; k < 3; ++k) {
            const double a = k * 2 * kPi / 3 + t * 0.8, d = r * 0.45;
            cairo_save(cr);
            cairo_translate(cr, 160 + d * std::cos(a), 160 + d * std::sin(a));
            cairo_rotate(cr, t * 1.5 + k);
            const double f = r / 150 * 18;
            for (int arm = 0; arm < 3; ++arm) {
                // Rotations add up within the flake: each bar is drawn 60 degrees after the last,
                // which gives six arms. The size f follows the circle and is 18 when r is 150.
                cairo_rotate(cr, kPi / 3);
                Limb(cr, -f, 0, f, 0, 3, kWhite, 0);
            }
            cairo_restore(cr);
        }
        out.Write(pic, "Textures/Skills/Skill_02/SkillAnimation/" + std::to_string(i));
    }
    // Air strike, the frames the rocket plays: 0-3 a rocket in flight drawn nose to the right
    // (the rocket turns it to dive), 4 the flash of impact, 5-16 the blast, filling the frame.
    for (int i = 0; i < 17; ++i) {
        Picture pic(256, 160);
        cairo_t* cr = pic.cr();
        if (i < 4) {
            // With the nose at 176 the tail is at 56, and the longest flame, 36 px, ends at x =
            // 20, inside the frame.
            Rocket(cr, 176, 80, i);
        } else if (i == 4) {
            Glow(cr, 128, 80, 76, Hex(0xFFF6C0), 1.0);
            Star(cr, 128, 80, 56, 22, 8, 0.2);
            FillOutline(cr, Hex(0xFFE14A), 0);
        } else {
            // The twelve blast frames 5 to 16 map to t from 0 to 1. Frame 4 stands apart as a
            // bright star so that the hit reads before the puffs appear.
            const double t = (i - 5) / 11.0;
            FadedBurst(cr, 128, 82, t, 70, t < 0.7 ? 1.0 : 1.0 - (t - 0.7) / 0.35);
        }
        out.Write(pic, "Textures/Skills/Skill_03/SkillAnimation/" + std::to_string(i));
    }
    // The airplane that carries the rockets: four frames of its turning propeller.
    for (int i = 0; i < 4; ++i) {
        Picture pic(256, 160);
        cairo_t* cr = pic.cr();
        // The sine gives heights 40, 42, 40 and 38, so the plane bobs and the fourth frame leads
        // back into the first. The propeller alternates between full and 0.3 length.
        Plane(cr, 128, 40 + 2 * std::sin(i * kPi / 2), i % 2 ? 0.3 : 1.0);
        out.Write(pic, "Textures/Skills/Skill_03/Airplane/" + std::to_string(i));
    }
}

// Menu and Headquarters backdrops (no lanes) and the game's title logo.
void Backdrops(Output& out) {
    {
        Picture p(1280, 720);
        cairo_t* cr = p.cr();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 720);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.12, 0.30);
        cairo_pattern_add_color_stop_rgb(g, 0.7, 0.85, 0.42, 0.30);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.62, 0.35);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        Scatter rnd(4242);
        for (int i = 0; i < 80; ++i) Disc(cr, rnd.Range(0, 1280), rnd.Range(0, 300), rnd.Range(1, 2.2), kWhite, 0);
        // The sun comes before the city so that the buildings can cut into it.
        Disc(cr, 980, 430, 120, Hex(0xFFD27A), 0);
        for (int layer = 0; layer < 2; ++layer) {
            const Rgb c = layer == 0 ? Hex(0x5A3A5E) : Hex(0x2A1E36);
            // The back layer stands on y = 560 and the front one on 720, with heights reduced to
            // 0.7. Front roofs therefore lie between 538 and 657, below the back row's 300 to 470,
            // and both stay visible.
            const double base = layer == 0 ? 560 : 720;
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 720);
            // Builds the roofs as one stepped outline. The last building may run past 1280, and
            // the way back to the bottom corner then lies outside the picture.
            for (double x = 0; x < 1280;) {
                const double bw = rnd.Range(50, 110), bh = rnd.Range(90, 260) * (layer == 0 ? 1.0 : 0.7);
                cairo_line_to(cr, x, base - bh);
                cairo_line_to(cr, x + bw, base - bh);
                x += bw;
            }
            cairo_line_to(cr, 1280, 720);
            cairo_close_path(cr);
            SetColour(cr, c);
            cairo_fill(cr);
            // Lit windows go on right after the back layer, so the front buildings drawn next can
            // cover the lower ones.
            if (layer == 0)
                for (int i = 0; i < 50; ++i) {
                    cairo_new_path(cr);
                    cairo_rectangle(cr, rnd.Range(0, 1270), rnd.Range(360, 540), 8, 10);
                    SetColour(cr, Hex(0xFFD860), 0.7);
                    cairo_fill(cr);
                }
        }
        out.Write(p, "Textures/Background/bg_menu");
    }
    {
        Picture p(1280, 720);
        cairo_t* cr = p.cr();
        SetColour(cr, Hex(0x4E6A7E));
        cairo_paint(cr);
        for (int x = 0; x < 1280; x += 160) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x, 0, 6, 520);
            SetColour(cr, Hex(0x435C6E));
            cairo_fill(cr);
        }
        for (int shelf = 0; shelf < 2; ++shelf) {
            const double y = 170 + shelf * 150;
            RoundRectPath(cr, 80, y, 420, 16, 4);
            FillOutline(cr, Hex(0x8B5A2B), 3);
            for (int k = 0; k < 6; ++k) {
                const Rgb liquid[] = {Hex(0x7CFFB0), Hex(0xFF7A7A), Hex(0x7FD4F7), Hex(0xF4D03F), Hex(0xB36BFF), Hex(0xFF9E2C)};
                const double bx = 110 + k * 64;
                // Bottles are 50 px high and their base is on the shelf's top edge y. The cap
                // overlaps the bottle by 2 px so that they join.
                RoundRectPath(cr, bx, y - 50, 34, 50, 10);
                // Adding shelf shifts the colours by one, so a bottle differs from the one above
                // it.
                FillOutline(cr, Mix(liquid[(k + shelf) % 6], kWhite, 0.2), 3);
                RoundRectPath(cr, bx + 10, y - 64, 14, 16, 3);
                FillOutline(cr, Hex(0xDDE3EA), 3);
            }
        }
        // a big monitor on the right wall
        RoundRectPath(cr, 760, 110, 400, 250, 18);
        FillOutline(cr, Hex(0x2A3038), 6);
        RoundRectPath(cr, 780, 130, 360, 210, 10);
        FillOutline(cr, Hex(0x1E5A4A), 0);
        // The screen's bars get uneven lengths from k * 7 % 5, which gives 0, 2, 4, 1, 3 and so
        // 60, 160, 260, 110 and 210 px.
        for (int k = 0; k < 5; ++k) Limb(cr, 800, 160 + k * 36, 800 + 60 + 50 * ((k * 7) % 5), 160 + k * 36, 8, Hex(0x7CFFB0), 0);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 520, 1280, 200);
        SetColour(cr, Hex(0x9AA5AE));
        cairo_fill(cr);
        for (int x = 0; x < 1280; x += 80) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x, 520, 4, 200);
            SetColour(cr, Hex(0x8A949C));
            cairo_fill(cr);
        }
        // Comes after wall and floor and covers their joint at y = 520 with a band from 510 to
        // 528.
        RoundRectPath(cr, 0, 510, 1280, 18, 4);
        FillOutline(cr, Hex(0x6E7A84), 0);
        out.Write(p, "Textures/Background/bg_headquarters");
    }
    {
        Picture p(720, 240);
        cairo_t* cr = p.cr();
        Glow(cr, 360, 120, 330, Hex(0xFFD27A), 0.35);
        RoundRectPath(cr, 150, 176, 420, 50, 25);
        FillOutline(cr, Hex(0x8E1B1B), 5);
        Label(cr, "KORVANE", 360, 100, 120, Hex(0xF2B631), 12);
        Label(cr, "HOLD THE LANES", 360, 201, 30, kWhite, 5);
        out.Write(p, "Textures/UI/Common/Logo");
    }
}

}  // namespace

// Only adds the functions to the list; nothing is drawn here. Each job creates its own pictures
// and, where needed, its own seeded generator, so none depends on another having run before it. A
// new group of pictures has to be added here to be produced.
void DrawScenery(Jobs& jobs) {
    jobs.push_back(Backdrops);
    jobs.push_back(Backgrounds);
    jobs.push_back(MapPages);
    jobs.push_back(Effects);
    jobs.push_back(Bullets);
    jobs.push_back(Beams);
    jobs.push_back(Skills);
}

}  // namespace artgen
