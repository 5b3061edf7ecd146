// Interface pieces: buttons, panels, bars, card frames, door halves, currencies, icons, the
// results banners and the notification icons.
#include <cmath>
#include <string>

#include "tools/artgen/canvas.hpp"

namespace artgen {
namespace {

// Leaves a top-to-bottom gradient as the current source and draws nothing itself, so the caller
// must fill or paint afterwards. The two y values are in the coordinates in force at the call, and
// beyond them the end colours simply continue.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // Cairo took its own reference to the pattern in cairo_set_source, so dropping this one here
    // frees nothing still in use and prevents a leak on each call.
    cairo_pattern_destroy(g);
}

// A glossy rounded slab: the base of buttons, bars and badges.
void Slab(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double lw = 4) {
    // The dark base must go down first: it reaches y + h while the face stops at y + h - 6, so a 6
    // px strip stays visible below and reads as thickness. For a button at y = 4 with h = 88, the
    // base ends at 92 and the face at 86.
    RoundRectPath(cr, x, y + 4, w, h - 4, r);
    SetColour(cr, Darker(c, 0.55));
    cairo_fill(cr);
    RoundRectPath(cr, x, y, w, h - 6, r);
    VerticalGradient(cr, y, y + h, Lighter(c, 0.25), c);
    // The face path is kept so that the same edge can be stroked. The stroke is centred on that
    // edge, so half of lw falls outside the rectangle, and callers need a margin around the slab:
    // 4 px around a wide button leaves 2 px beyond its outline.
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The gloss strip is inset by half the corner radius on both sides and covers about the top
    // third of the face. With w = 248 and r = 26 it is 222 wide and starts 13 px in.
    RoundRectPath(cr, x + r * 0.5, y + 5, w - r, (h - 6) * 0.32, r * 0.5);
    SetColour(cr, kWhite, 0.28);
    cairo_fill(cr);
}

// Each measure is a fraction of r, so one routine serves the 9 px coin on a card plate and the
// large one on the app icon. The darker disc is drawn first and sits r * 0.1 lower, which leaves a
// thin crescent below the face.
void Coin(cairo_t* cr, double cx, double cy, double r) {
    Disc(cr, cx, cy + r * 0.1, r, Hex(0xB8860B), r * 0.1);
    Disc(cr, cx, cy, r, Hex(0xFFC928), r * 0.1);
    Disc(cr, cx, cy, r * 0.72, Hex(0xF2A900), 0);
    Star(cr, cx, cy, r * 0.45, r * 0.2, 5);
    FillOutline(cr, Hex(0xFFE27A), 0);
    // Starting a new path matters before cairo_arc, which otherwise joins the current point to the
    // arc's start with a straight line. The angles run clockwise on screen because y points down,
    // so 1.05 to 1.45 pi lies at the upper left, in the band between the inner disc and the rim.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.85, kPi * 1.05, kPi * 1.45);
    SetColour(cr, kWhite, 0.85);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    // Polygon takes the number of points, not of array entries: these ten values are five x, y
    // pairs. The two must be changed together when a corner is added or removed.
    const double outer[] = {cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.85, cx + r * 0.5, cy - r * 0.85, cx + r, cy - r * 0.3, cx, cy + r};
    Polygon(cr, outer, 5);
    FillOutline(cr, c, r * 0.1);
    // The lighter crown repeats the first four corners of the outer shape and the facet starts on
    // the same line, cy - r * 0.3. Move that line in all three arrays at once, or the facets will
    // no longer meet.
    const double top[] = {cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.85, cx + r * 0.5, cy - r * 0.85, cx + r, cy - r * 0.3};
    Polygon(cr, top, 4);
    FillOutline(cr, Lighter(c, 0.35), 0);
    const double facet[] = {cx - r * 0.4, cy - r * 0.3, cx + r * 0.4, cy - r * 0.3, cx, cy + r * 0.9};
    Polygon(cr, facet, 3);
    FillOutline(cr, Darker(c, 0.8), 0);
    Limb(cr, cx - r * 0.45, cy - r * 0.6, cx - r * 0.15, cy - r * 0.6, r * 0.1, kWhite, 0);
}

// Spans exactly s above and below the centre and 0.55 s to either side, so s is half the height.
void Bolt(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    const double b[] = {cx + 0.1 * s, cy - s, cx - 0.55 * s, cy + 0.15 * s, cx - 0.05 * s, cy + 0.15 * s,
                        cx - 0.2 * s, cy + s, cx + 0.55 * s, cy - 0.2 * s, cx + 0.05 * s, cy - 0.2 * s};
    Polygon(cr, b, 6);
    FillOutline(cr, c, s * 0.1);
}

void Heart(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.8);
    cairo_curve_to(cr, cx - s * 1.2, cy, cx - s * 0.8, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.8, cy - s * 0.9, cx + s * 1.2, cy, cx, cy + s * 0.8);
    cairo_close_path(cr);
    FillOutline(cr, c, s * 0.1);
    Disc(cr, cx - s * 0.4, cy - s * 0.25, s * 0.13, kWhite, 0);
}

// The blade is laid out along the local y axis and then turned by 45 degrees. With the flip below,
// the tip lands at the upper left and the grip at the lower right: a tip 0.95 s along the axis
// ends about 0.67 s left of and above the centre.
void Sword(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    const double blade[] = {-s * 0.1, -s * 0.3, s * 0.1, -s * 0.3, s * 0.1, s * 0.75, 0, s * 0.95, -s * 0.1, s * 0.75};
    // The last transform set is the first applied to the points, so this flips the local y axis
    // before the rotation and makes positive y point toward the tip. Putting it before the
    // rotation would lean the sword the other way.
    cairo_scale(cr, 1, -1);
    Polygon(cr, blade, 5);
    FillOutline(cr, Hex(0xDDE3EA), s * 0.06);
    Limb(cr, -s * 0.3, -s * 0.3, s * 0.3, -s * 0.3, s * 0.1, Hex(0xC9A44A), s * 0.04);
    Limb(cr, 0, -s * 0.35, 0, -s * 0.6, s * 0.1, Hex(0x6B4226), s * 0.04);
    // The transform must be undone here because StatIcon goes on to draw the enchantment glow and
    // sparkles over the same context in unturned coordinates.
    cairo_restore(cr);
}

// The caller owns the returned picture and hands it to Save, which deletes it. The default size
// has to agree with the 96 that Buttons and Stats pass to the drawing routines, since those scale
// their shapes from that number and not from the picture.
Picture* NewIcon(int size = 96) { return new Picture(size, size); }

// Takes ownership: the picture is gone after this call, so neither it nor its cairo context may be
// used again.
void Save(Output& out, Picture* p, const std::string& path) {
    out.Write(*p, path);
    delete p;
}

void Sparkle(cairo_t* cr, double x, double y, double s) {
    Star(cr, x, y, s, s * 0.25, 4, 0);
    FillOutline(cr, Hex(0xFFF6A0), s * 0.08);
}

// Equipment and gem icons of the unit stats page.
void StatIcon(cairo_t* cr, const std::string& name, double s) {
    const double c = s / 2;
    const Rgb leather = Hex(0x8B5A2B), steel = Hex(0xA8B4C0);
    if (name == "Damage") Sword(cr, c, c, s * 0.42);
    else if (name == "Health") Heart(cr, c, c, s * 0.38, Hex(0xE0392B));
    else if (name == "AttackSpeed") Bolt(cr, c, c, s * 0.38, Hex(0xF4D03F));
    else if (name == "Range") {
        // The rings go from largest to smallest because each disc covers the middle of the one
        // before. At s = 96 the radii are about 37, 25 and 12, coloured red, white and red by the
        // parity of k.
        for (int k = 3; k >= 1; --k) Disc(cr, c, c, s * 0.13 * k, k % 2 ? Hex(0xE0392B) : kWhite, s * 0.03);
        Limb(cr, c, c, c + s * 0.36, c - s * 0.36, s * 0.04, Hex(0x6B4226), s * 0.02);
    } else if (name == "Critical") {
        Star(cr, c, c, s * 0.42, s * 0.2, 8);
        FillOutline(cr, Hex(0xFF7A1A), s * 0.04);
        Label(cr, "!", c, c, s * 0.4, kWhite, s * 0.04);
    } else if (name == "Chest" || name == "ChestEnchant") {
        const double b[] = {c - s * 0.38, c - s * 0.25, c - s * 0.15, c - s * 0.36, c + s * 0.15, c - s * 0.36, c + s * 0.38, c - s * 0.25,
                            c + s * 0.3, c + s * 0.05, c + s * 0.25, c + s * 0.38, c - s * 0.25, c + s * 0.38, c - s * 0.3, c + s * 0.05};
        Polygon(cr, b, 8);
        FillOutline(cr, steel, s * 0.04);
        Limb(cr, c, c - s * 0.3, c, c + s * 0.3, s * 0.04, Darker(steel, 0.7), 0);
    } else if (name == "Pants") {
        const double b[] = {c - s * 0.28, c - s * 0.36, c + s * 0.28, c - s * 0.36, c + s * 0.32, c + s * 0.4, c + s * 0.06, c + s * 0.4,
                            c, c - s * 0.05, c - s * 0.06, c + s * 0.4, c - s * 0.32, c + s * 0.4};
        Polygon(cr, b, 7);
        FillOutline(cr, Hex(0x4A6A9A), s * 0.04);
    } else if (name == "Gloves" || name == "GlovesEnchant") {
        RoundRectPath(cr, c - s * 0.26, c - s * 0.2, s * 0.46, s * 0.5, s * 0.12);
        FillOutline(cr, leather, s * 0.04);
        // Three fingers rise from the top edge of the palm at 0.18 s and 0.03 s left of the centre
        // and 0.12 s right of it. The palm is already drawn, so their lower ends overlap it.
        for (int k = 0; k < 3; ++k) Limb(cr, c - s * 0.18 + k * s * 0.15, c - s * 0.2, c - s * 0.18 + k * s * 0.15, c - s * 0.38, s * 0.1, leather, s * 0.03);
        Limb(cr, c + s * 0.2, c, c + s * 0.34, c - s * 0.14, s * 0.1, leather, s * 0.03);
    } else if (name == "Boots") {
        const double b[] = {c - s * 0.2, c - s * 0.38, c + s * 0.08, c - s * 0.38, c + s * 0.08, c + s * 0.12, c + s * 0.38, c + s * 0.2,
                            c + s * 0.38, c + s * 0.38, c - s * 0.2, c + s * 0.38};
        Polygon(cr, b, 6);
        FillOutline(cr, leather, s * 0.04);
    } else if (name == "Cloak") {
        const double b[] = {c - s * 0.12, c - s * 0.38, c + s * 0.12, c - s * 0.38, c + s * 0.38, c + s * 0.38, c - s * 0.38, c + s * 0.38};
        Polygon(cr, b, 4);
        FillOutline(cr, Hex(0x8E1B1B), s * 0.04);
        Disc(cr, c, c - s * 0.34, s * 0.07, kGold, s * 0.02);
    } else if (name == "Weapon" || name == "WeaponEnchant") {
        Sword(cr, c, c, s * 0.44);
    } else if (name == "Necklace") {
        cairo_new_path(cr);
        // With y pointing down, angles between 0 and pi pass through the bottom, so this is a
        // hanging chain. Its lowest point is c + s * 0.2, and the gem below is centred at c + s *
        // 0.24 to cover it.
        cairo_arc(cr, c, c - s * 0.1, s * 0.3, 0.2, kPi - 0.2);
        SetColour(cr, kGold);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
        Gem(cr, c, c + s * 0.24, s * 0.14, Hex(0x3D7DD8));
    } else if (name == "Ring" || name == "RingEnchant") {
        cairo_new_path(cr);
        cairo_arc(cr, c, c + s * 0.08, s * 0.26, 0, 2 * kPi);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, s * 0.13);
        // The path is stroked twice: a wide ink line, then a narrower gold one on top. The
        // difference forms the outline, 0.03 s on each side, or nearly 3 px at s = 96. The lock,
        // retry arrow and check mark in Pictogram use the same method.
        cairo_stroke_preserve(cr);
        SetColour(cr, kGold);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        Gem(cr, c, c - s * 0.22, s * 0.14, Hex(0xE0392B));
    } else {
        // Purple is the colour for names not tested below, and Amethyst relies on it. Pearl and
        // HeartStone have shapes of their own and return at once, which also skips the enchantment
        // test.
        Rgb g = Hex(0x9B59D0);
        if (name == "Pearl") { Disc(cr, c, c, s * 0.3, Hex(0xF4F1E8), s * 0.04); Disc(cr, c - s * 0.1, c - s * 0.1, s * 0.07, kWhite, 0); return; }
        if (name == "HeartStone") { Heart(cr, c, c, s * 0.36, Hex(0xC2185B)); return; }
        if (name == "Ruby") g = Hex(0xE0243A);
        if (name == "Beryl") g = Hex(0x4FD1C5);
        if (name == "Topaz") g = Hex(0xF2B631);
        if (name == "Emerald") g = Hex(0x1E9E50);
        if (name == "Peridot") g = Hex(0xA5D63A);
        Gem(cr, c, c, s * 0.36, g);
    }
    // The length test must come first: size() is unsigned, so for "Ring" the subtraction 4 - 7
    // would wrap to a huge offset and substr would throw. The glow and sparkles come after the
    // item so that they lie over it.
    if (name.size() > 7 && name.substr(name.size() - 7) == "Enchant") {
        Glow(cr, c, c, s * 0.5, Hex(0xB36BFF), 0.35);
        Sparkle(cr, c + s * 0.3, c - s * 0.3, s * 0.14);
        Sparkle(cr, c - s * 0.32, c + s * 0.28, s * 0.1);
    }
}

// Simple pictograms for buttons and quests, drawn white on transparent.
void Pictogram(cairo_t* cr, const std::string& name, double s) {
    const double c = s / 2;
    const Rgb w = kWhite;
    const double lw = s * 0.05;
    if (name == "Pause") {
        RoundRectPath(cr, c - s * 0.25, c - s * 0.3, s * 0.18, s * 0.6, s * 0.04); FillOutline(cr, w, lw);
        RoundRectPath(cr, c + s * 0.07, c - s * 0.3, s * 0.18, s * 0.6, s * 0.04); FillOutline(cr, w, lw);
    } else if (name == "Play" || name == "Next") {
        const double t[] = {c - s * 0.2, c - s * 0.32, c + s * 0.3, c, c - s * 0.2, c + s * 0.32};
        Polygon(cr, t, 3); FillOutline(cr, w, lw);
        if (name == "Next") { RoundRectPath(cr, c + s * 0.26, c - s * 0.3, s * 0.1, s * 0.6, s * 0.03); FillOutline(cr, w, lw); }
    } else if (name == "Close") {
        Limb(cr, c - s * 0.25, c - s * 0.25, c + s * 0.25, c + s * 0.25, s * 0.12, w, lw);
        Limb(cr, c + s * 0.25, c - s * 0.25, c - s * 0.25, c + s * 0.25, s * 0.12, w, lw);
    } else if (name == "Back") {
        const double t[] = {c - s * 0.32, c, c, c - s * 0.3, c, c - s * 0.12, c + s * 0.3, c - s * 0.12, c + s * 0.3, c + s * 0.12, c, c + s * 0.12, c, c + s * 0.3};
        Polygon(cr, t, 7); FillOutline(cr, w, lw);
    } else if (name == "Settings") {
        Star(cr, c, c, s * 0.36, s * 0.26, 8, 0); FillOutline(cr, w, lw);
        Disc(cr, c, c, s * 0.11, Hex(0x5A6270), lw);
    } else if (name == "Sound" || name == "SoundOff" || name == "Music" || name == "MusicOff") {
        // The outer test has already limited the name to four values, so the first letter is
        // enough to tell the speaker from the notes.
        if (name[0] == 'S') {
            const double t[] = {c - s * 0.32, c - s * 0.12, c - s * 0.16, c - s * 0.12, c + s * 0.05, c - s * 0.32, c + s * 0.05, c + s * 0.32, c - s * 0.16, c + s * 0.12, c - s * 0.32, c + s * 0.12};
            Polygon(cr, t, 6); FillOutline(cr, w, lw);
            if (name == "Sound")
                for (int k = 1; k <= 2; ++k) {
                    cairo_new_path(cr);
                    // Sound waves spread to the right from the front edge of the speaker, about 46
                    // degrees above and below the axis. The radii are 0.17 s and 0.30 s, or about
                    // 16 and 29 px at s = 96. The muted speaker leaves them out.
                    cairo_arc(cr, c + s * 0.05, c, s * 0.13 * k + s * 0.04, -0.8, 0.8);
                    SetColour(cr, w);
                    cairo_set_line_width(cr, s * 0.06);
                    cairo_stroke(cr);
                }
        } else {
            Disc(cr, c - s * 0.16, c + s * 0.2, s * 0.11, w, lw);
            Disc(cr, c + s * 0.18, c + s * 0.12, s * 0.11, w, lw);
            Limb(cr, c - s * 0.08, c + s * 0.2, c - s * 0.08, c - s * 0.28, s * 0.06, w, lw * 0.6);
            Limb(cr, c + s * 0.26, c + s * 0.12, c + s * 0.26, c - s * 0.34, s * 0.06, w, lw * 0.6);
            Limb(cr, c - s * 0.08, c - s * 0.28, c + s * 0.26, c - s * 0.34, s * 0.08, w, lw * 0.6);
        }
        // One red slash serves both muted icons. It comes after the speaker or the notes so that
        // it crosses over them.
        if (name.size() > 3 && name.substr(name.size() - 3) == "Off") Limb(cr, c - s * 0.34, c + s * 0.34, c + s * 0.34, c - s * 0.34, s * 0.07, Hex(0xE0392B), lw * 0.6);
    } else if (name == "Lock") {
        cairo_new_path(cr);
        // From pi to 2 pi is the upper half of the circle. The shackle's ends lie on the line
        // where the body's top edge runs, and the body is drawn afterwards so that it covers the
        // joint.
        cairo_arc(cr, c, c - s * 0.08, s * 0.17, kPi, 2 * kPi);
        SetColour(cr, kInk); cairo_set_line_width(cr, s * 0.13); cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0xC9D2DA)); cairo_set_line_width(cr, s * 0.07); cairo_stroke(cr);
        RoundRectPath(cr, c - s * 0.27, c - s * 0.08, s * 0.54, s * 0.4, s * 0.06); FillOutline(cr, Hex(0xF2B631), lw);
        Disc(cr, c, c + s * 0.1, s * 0.05, kInk, 0);
    } else if (name == "Home") {
        const double t[] = {c, c - s * 0.34, c + s * 0.34, c, c + s * 0.22, c, c + s * 0.22, c + s * 0.32, c - s * 0.22, c + s * 0.32, c - s * 0.22, c, c - s * 0.34, c};
        Polygon(cr, t, 7); FillOutline(cr, w, lw);
    } else if (name == "Retry") {
        cairo_new_path(cr);
        // The arc covers 1.8 pi, or 324 degrees, and leaves a gap of 36 degrees near the top. The
        // arrowhead below is placed by hand over the arc's starting end, at 63 degrees above the
        // right-hand axis, so changing the start angle means moving the triangle too.
        cairo_arc(cr, c, c, s * 0.26, -kPi * 0.35, kPi * 1.45);
        SetColour(cr, kInk); cairo_set_line_width(cr, s * 0.16); cairo_stroke_preserve(cr);
        SetColour(cr, w); cairo_set_line_width(cr, s * 0.09); cairo_stroke(cr);
        const double t[] = {c + s * 0.1, c - s * 0.38, c + s * 0.34, c - s * 0.3, c + s * 0.18, c - s * 0.1};
        Polygon(cr, t, 3); FillOutline(cr, w, lw * 0.6);
    } else if (name == "Plus") {
        Limb(cr, c - s * 0.28, c, c + s * 0.28, c, s * 0.14, w, lw);
        Limb(cr, c, c - s * 0.28, c, c + s * 0.28, s * 0.14, w, lw);
    } else if (name == "Check") {
        cairo_new_path(cr);
        cairo_move_to(cr, c - s * 0.28, c);
        cairo_line_to(cr, c - s * 0.06, c + s * 0.22);
        cairo_line_to(cr, c + s * 0.3, c - s * 0.24);
        SetColour(cr, kInk); cairo_set_line_width(cr, s * 0.2); cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0x6CD44A)); cairo_set_line_width(cr, s * 0.11); cairo_stroke(cr);
    } else if (name == "Shop") {
        RoundRectPath(cr, c - s * 0.3, c - s * 0.1, s * 0.6, s * 0.4, s * 0.06); FillOutline(cr, w, lw);
        cairo_new_path(cr);
        cairo_arc(cr, c, c - s * 0.1, s * 0.16, kPi, 2 * kPi);
        SetColour(cr, w); cairo_set_line_width(cr, s * 0.06); cairo_stroke(cr);
    } else if (name == "Gift") {
        RoundRectPath(cr, c - s * 0.3, c - s * 0.1, s * 0.6, s * 0.42, s * 0.05); FillOutline(cr, Hex(0xE0392B), lw);
        RoundRectPath(cr, c - s * 0.34, c - s * 0.22, s * 0.68, s * 0.14, s * 0.04); FillOutline(cr, Hex(0xF05A4A), lw);
        Limb(cr, c, c - s * 0.22, c, c + s * 0.32, s * 0.1, kGold, 0);
        Disc(cr, c - s * 0.1, c - s * 0.28, s * 0.08, kGold, lw * 0.6);
        Disc(cr, c + s * 0.1, c - s * 0.28, s * 0.08, kGold, lw * 0.6);
    } else if (name == "Info") {
        Disc(cr, c, c, s * 0.36, Hex(0x3D7DD8), lw);
        Label(cr, "i", c, c, s * 0.45, w, s * 0.04);
    } else if (name == "Library") {
        // The comparison k == 1 counts as 0 or 1: the middle book starts 0.06 s lower and is
        // shorter by the same amount, so the three still stand on one line at c + s * 0.3.
        for (int k = 0; k < 3; ++k) { RoundRectPath(cr, c - s * 0.3 + k * s * 0.2, c - s * 0.3 + (k == 1) * s * 0.06, s * 0.17, s * 0.6 - (k == 1) * s * 0.06, s * 0.03); FillOutline(cr, k == 1 ? Hex(0xE0392B) : w, lw); }
    } else if (name == "Hard") {
        Disc(cr, c, c - s * 0.04, s * 0.3, w, lw);
        Disc(cr, c - s * 0.11, c - s * 0.06, s * 0.07, kInk, 0);
        Disc(cr, c + s * 0.11, c - s * 0.06, s * 0.07, kInk, 0);
        RoundRectPath(cr, c - s * 0.14, c + s * 0.18, s * 0.28, s * 0.14, s * 0.04); FillOutline(cr, w, lw);
    } else if (name == "Quest") {
        RoundRectPath(cr, c - s * 0.26, c - s * 0.34, s * 0.52, s * 0.68, s * 0.06); FillOutline(cr, Hex(0xF4E4C0), lw);
        for (int k = 0; k < 3; ++k) Limb(cr, c - s * 0.14, c - s * 0.16 + k * s * 0.15, c + s * 0.14, c - s * 0.16 + k * s * 0.15, s * 0.04, Hex(0x8B5A2B), 0);
    }
}

// Writes the blank button shapes, the icons laid over them, the level buttons and the speed and
// experience badges. Colour and icon names become part of the output paths, so renaming an entry
// renames its picture.
void Buttons(Output& out) {
    const std::pair<const char*, Rgb> colours[] = {{"Green", Hex(0x5CBF3A)}, {"Blue", Hex(0x3D8BE0)}, {"Red", Hex(0xE0493A)},
                                                   {"Yellow", Hex(0xF2B631)}, {"Grey", Hex(0x8A929C)}, {"Purple", Hex(0x9B59D0)}};
    for (const auto& [name, c] : colours) {
        Picture wide(256, 96);
        Slab(wide.cr(), 4, 4, 248, 88, 26, c);
        out.Write(wide, std::string("Textures/UI/Common/Button_") + name);
        Picture round(104, 104);
        Slab(round.cr(), 4, 4, 96, 96, 48, c);
        out.Write(round, std::string("Textures/UI/Common/ButtonRound_") + name);
    }
    const char* icons[] = {"Pause", "Play", "Next", "Close", "Back", "Settings", "Sound", "SoundOff", "Music", "MusicOff", "Lock",
                           "Home", "Retry", "Plus", "Check", "Shop", "Gift", "Info", "Library", "Hard", "Quest"};
    // Each name is both the key that Pictogram looks up and the file name. The 96 passed here must
    // equal the default size of NewIcon, or the drawing would be off-centre or cut off.
    for (const char* n : icons) {
        Picture* p = NewIcon();
        Pictogram(p->cr(), n, 96);
        Save(out, p, std::string("Textures/UI/Icons/") + n);
    }
    // Level buttons on the map: normal and hard.
    for (int hard = 0; hard < 2; ++hard) {
        Picture p(120, 120);
        cairo_t* cr = p.cr();
        Slab(cr, 6, 6, 108, 108, 28, hard ? Hex(0xB02A3A) : Hex(0x3D8BE0), 5);
        if (hard) {
            Star(cr, 20, 20, 14, 6, 5);
            FillOutline(cr, Hex(0xFFD040), 2.5);
        }
        out.Write(p, std::string("Textures/UI/Menu/Buttons/BG_LevelButton") + (hard ? "_hard" : ""));
    }
    // Speed and experience-boost buttons.
    auto badge = [&](const std::string& path, Rgb c, const std::string& text, bool bolt) {
        Picture p(128, 96);
        cairo_t* cr = p.cr();
        Slab(cr, 4, 4, 120, 88, 24, c);
        if (bolt) Bolt(cr, 30, 42, 24, Hex(0xFFE14A));
        Label(cr, text, bolt ? 76 : 64, 42, bolt ? 28 : 34, kWhite, 5);
        out.Write(p, path);
    };
    badge("Textures/UI/x1Speed", Hex(0x3D8BE0), "x1", false);
    badge("Textures/UI/x2Speed", Hex(0xF08A24), "x2", false);
    badge("Textures/UI/EXP_boost", Hex(0x8A929C), "EXP", true);
    badge("Textures/UI/x2EXP", Hex(0x5CBF3A), "x2", true);
    badge("Textures/UI/x3EXP", Hex(0x3D8BE0), "x3", true);
    badge("Textures/UI/x4EXP", Hex(0x9B59D0), "x4", true);
}

// Writes stretchable backgrounds and bar parts. Pieces meant to be stacked share a canvas size and
// are inset by hand, so their edges line up when they are placed at the same position.
void PanelsAndBars(Output& out) {
    auto panel = [&](const std::string& path, Rgb fill, Rgb rim) {
        Picture p(512, 384);
        cairo_t* cr = p.cr();
        // The soft shadow goes first, 2 px right of and 6 px below the rim, so that just its lower
        // right edge stays visible. It ends at 506 by 378, inside the 512 by 384 canvas.
        RoundRectPath(cr, 6, 10, 500, 368, 34);
        SetColour(cr, kInk, 0.35);
        cairo_fill(cr);
        RoundRectPath(cr, 4, 4, 500, 368, 34);
        FillOutline(cr, rim, 5);
        // The inner field leaves a rim 16 px wide on all four sides: the outer rectangle ends at
        // 504 and 372, this one at 488 and 356. The gradient's range is the field's own top and
        // bottom, so change those numbers together.
        RoundRectPath(cr, 20, 20, 468, 336, 24);
        VerticalGradient(cr, 20, 356, Lighter(fill, 0.1), fill);
        cairo_fill(cr);
        out.Write(p, path);
    };
    panel("Textures/UI/Common/Panel", Hex(0xF4E9D4), Hex(0x8B5A2B));
    panel("Textures/UI/Common/Panel_Dark", Hex(0x2E3440), Hex(0x4C566A));
    panel("Textures/UI/Common/Panel_Blue", Hex(0xDCEBFA), Hex(0x2E5E9E));
    {
        Picture p(512, 96);
        cairo_t* cr = p.cr();
        // Both tails are drawn before the slab, which covers their inner ends by 20 px, from 40 to
        // 60 on the left. The right tail is the left one mirrored by taking each x from 512, so 24
        // becomes 488.
        const double rib[] = {4, 20, 60, 20, 60, 84, 4, 84, 24, 52};
        Polygon(cr, rib, 5); FillOutline(cr, Hex(0x9E2A2A), 4);
        const double rib2[] = {508, 20, 452, 20, 452, 84, 508, 84, 488, 52};
        Polygon(cr, rib2, 5); FillOutline(cr, Hex(0x9E2A2A), 4);
        Slab(cr, 40, 6, 432, 80, 16, Hex(0xD93A3A));
        out.Write(p, "Textures/UI/Common/Ribbon");
    }
    // Bars: a dark trough and fills in several colours, stretched by the game.
    {
        Picture p(256, 32);
        RoundRectPath(p.cr(), 2, 2, 252, 28, 14);
        FillOutline(p.cr(), Hex(0x2A2D33), 3);
        out.Write(p, "Textures/UI/Common/Bar_Back");
    }
    // A fill is 2 px smaller on each side than the trough in Bar_Back and has the same 256 by 32
    // canvas, so one laid over the other leaves an even dark border.
    auto fill = [&](const std::string& path, Rgb c, bool stripes) {
        Picture p(256, 32);
        cairo_t* cr = p.cr();
        RoundRectPath(cr, 4, 4, 248, 24, 12);
        VerticalGradient(cr, 4, 28, Lighter(c, 0.3), c);
        cairo_fill(cr);
        if (stripes) {
            cairo_save(cr);
            // Filling has used up the earlier path, so the outline is built again to act as the
            // clip. Without the clip the slanted stripes would run out past the rounded ends.
            RoundRectPath(cr, 4, 4, 248, 24, 12);
            cairo_clip(cr);
            // Stripes are 12 px wide with gaps of 12 and lean 24 px to the right over the height
            // of the bar. The loop starts at -24 so that the first one, whose top spans 0 to 12,
            // fills the corner at the left end.
            for (int x = -24; x < 256; x += 24) {
                const double s[] = {double(x), 28, x + 12.0, 28, x + 24.0, 4, x + 12.0, 4};
                Polygon(cr, s, 4);
                SetColour(cr, kWhite, 0.25);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
        RoundRectPath(cr, 10, 6, 236, 6, 3);
        SetColour(cr, kWhite, 0.35);
        cairo_fill(cr);
        out.Write(p, path);
    };
    fill("Textures/UI/Common/Bar_Green", Hex(0x5CBF3A), false);
    fill("Textures/UI/Common/Bar_Red", Hex(0xE0493A), false);
    fill("Textures/UI/Common/Bar_Blue", Hex(0x3D8BE0), false);
    fill("Textures/UI/Common/Bar_Yellow", Hex(0xF2B631), false);
    fill("Textures/UI/slider_forceground", Hex(0x3D8BE0), false);
    fill("Textures/UI/slider_forceground_increasing", Hex(0x6CD4F0), true);
    // Upgrade progress steps.
    for (int on = 0; on < 2; ++on) {
        Picture p(48, 48);
        Disc(p.cr(), 24, 24, 19, on ? Hex(0x5CBF3A) : Hex(0x5A6270), 4);
        // The size passed matches this 48 px canvas, which centres the check mark on the disc at
        // 24, 24.
        if (on) Pictogram(p.cr(), "Check", 48);
        out.Write(p, std::string("Textures/UI/upgrade_progress_icon_") + (on ? "enable" : "disable"));
    }
    // A white square for tinted fills and overlays.
    {
        Picture p(8, 8);
        cairo_set_source_rgb(p.cr(), 1, 1, 1);
        cairo_paint(p.cr());
        out.Write(p, "Textures/UI/Common/White");
    }
}

void Cards(Output& out) {
    // Battle unit cards: a frame laid over the unit icon, plus selected, disabled and cooldown states.
    auto card = [&](const std::string& path, Rgb rim, Rgb fill, double fillAlpha) {
        Picture p(128, 160);
        cairo_t* cr = p.cr();
        // Both rectangles must be in the current path when it is filled. Under the even-odd rule a
        // point inside both is crossed twice and stays empty, which cuts the window for the unit
        // icon out of the frame. Resetting the path between the two would lose that hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundRectPath(cr, 4, 4, 120, 152, 16);
        RoundRectPath(cr, 14, 14, 100, 100, 10);
        FillOutline(cr, rim, 4);
        // The fill rule stays set on the context until changed, so cairo's default is put back
        // before the other shapes are drawn.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // The wash covers just the window and tints whatever lies beneath. Alpha 0 leaves the
        // normal card clear, 0.25 warms the selected one, and 0.55 of a near-black dims the
        // disabled one.
        RoundRectPath(cr, 14, 14, 100, 100, 10);
        SetColour(cr, fill, fillAlpha);
        cairo_fill(cr);
        // The plate spans y 122 to 148, so the coin at 135 is centred in its height. It sits at
        // the left end, which leaves the rest of the plate free for the number.
        RoundRectPath(cr, 22, 122, 84, 26, 12);
        FillOutline(cr, Darker(rim, 0.6), 2.5);
        Coin(cr, 35, 135, 9);  // the price on the plate is battle gold
        out.Write(p, path);
    };
    card("Textures/UI/Common/CardFrame", Hex(0x8B5A2B), kWhite, 0.0);
    card("Textures/UI/Common/CardFrame_Selected", Hex(0xF2B631), Hex(0xFFF6C8), 0.25);
    card("Textures/UI/Common/CardFrame_Disabled", Hex(0x5A6270), Hex(0x1A1C20), 0.55);
    // Skill cards carry no price: the icon sits in a window in the middle of the card, with a
    // steel plate above and below it.
    {
        Picture p(128, 160);
        cairo_t* cr = p.cr();
        const Rgb rim = Hex(0x8B5A2B);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundRectPath(cr, 4, 4, 120, 152, 16);
        // The window runs from 30 to 130 and the card from 4 to 156, so both are centred on y =
        // 80. The plates at 12 and 136 are each 8 px from the card's edge.
        RoundRectPath(cr, 14, 30, 100, 100, 10);
        FillOutline(cr, rim, 4);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int y : {12, 136}) {
            RoundRectPath(cr, 30, y, 68, 12, 6);
            FillOutline(cr, Darker(rim, 0.6), 2);
            Disc(cr, 40, y + 6, 2.5, Hex(0xC9A44A), 0);
            Disc(cr, 88, y + 6, 2.5, Hex(0xC9A44A), 0);
        }
        out.Write(p, "Textures/UI/Common/CardFrame_Skill");
    }
    {
        Picture p(128, 160);
        // This repeats the outer rectangle of the card frames, including the corner radius, so the
        // shade covers a card exactly. A change to the card shape has to be made here, in both
        // frame drawings and in the jammed cover of BattleMarks.
        RoundRectPath(p.cr(), 4, 4, 120, 152, 16);
        SetColour(p.cr(), Hex(0x101216), 0.6);
        cairo_fill(p.cr());
        out.Write(p, "Textures/UI/Common/CardCooldown");
    }
    // Build spot highlight on a lane cell.
    {
        Picture p(80, 96);
        RoundRectPath(p.cr(), 4, 4, 72, 88, 12);
        SetColour(p.cr(), kWhite, 0.25);
        cairo_fill_preserve(p.cr());
        SetColour(p.cr(), kWhite, 0.8);
        cairo_set_line_width(p.cr(), 3);
        cairo_stroke(p.cr());
        out.Write(p, "Textures/UI/Common/CellHighlight");
    }
}

void Doors(Output& out) {
    // Two halves that meet in the middle of the 1280x720 screen; the right one is the mirror.
    for (int side = 0; side < 2; ++side) {
        Picture p(640, 720);
        cairo_t* cr = p.cr();
        if (side == 1) {
            // For the right half, x becomes 640 - x, so the code below is written for the left
            // door alone. The seam at x = 640 moves to 0, and the hazard band from 590 to 640
            // lands on 0 to 50. Anything drawn later must look right when mirrored, which rules
            // out text.
            cairo_translate(cr, 640, 0);
            cairo_scale(cr, -1, 1);
        }
        VerticalGradient(cr, 0, 720, Hex(0x5E6B78), Hex(0x3A434D));
        cairo_paint(cr);
        for (int y = 0; y < 720; y += 120) {
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, y, 640, 8);
            SetColour(cr, Hex(0x2A3038));
            cairo_fill(cr);
            for (int x = 30; x < 640; x += 90) Disc(cr, x, y + 24, 6, Hex(0x8A96A2), 2);
        }
        // hazard edge where the halves meet
        cairo_save(cr);
        cairo_rectangle(cr, 590, 0, 50, 720);
        // The clip confines the yellow paint and the stripes to the band along the seam, and has
        // to be lifted again before the emblem, which reaches far to the left of it.
        cairo_clip(cr);
        SetColour(cr, Hex(0xF2B631));
        cairo_paint(cr);
        for (int y = -60; y < 760; y += 60) {
            // Each stripe drops 30 px on its way to the seam. On the mirrored door it drops toward
            // the seam as well, so the closed halves show V shapes instead of one continuous
            // slant.
            const double s[] = {590, double(y), 640, y + 30.0, 640, y + 60.0, 590, y + 30.0};
            Polygon(cr, s, 4);
            SetColour(cr, kInk);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // half of the round emblem: a steel cog, the red ring, the gold disc and a star, each
        // symmetric about the seam so the mirrored half completes it
        Star(cr, 640, 360, 138, 124, 24, -kPi / 2);
        FillOutline(cr, Hex(0x8A96A2), 6);
        cairo_new_path(cr);
        // With y pointing down, pi / 2 to 3 pi / 2 goes from the bottom through the left to the
        // top, which is the half on this side of the seam. Closing the path adds the straight edge
        // along the seam.
        cairo_arc(cr, 640, 360, 120, kPi / 2, 3 * kPi / 2);
        cairo_close_path(cr);
        FillOutline(cr, Hex(0x8E1B1B), 8);
        for (int k = 0; k < 6; ++k) {
            // The half step keeps the outer rivets 15 degrees from the seam: the angles are 105,
            // 135 and so on up to 255. Across the joint the gap is 15 + 15 = 30 degrees, the same
            // as the others, so the closed doors show twelve evenly spaced rivets. Radius 102 is
            // midway between the gold disc at 84 and the red edge at 120.
            const double a = kPi / 2 + kPi * (k + 0.5) / 6;
            Disc(cr, 640 + std::cos(a) * 102, 360 + std::sin(a) * 102, 6, Hex(0xC9A44A), 2);
        }
        cairo_new_path(cr);
        cairo_arc(cr, 640, 360, 84, kPi / 2, 3 * kPi / 2);
        cairo_close_path(cr);
        FillOutline(cr, Hex(0xF2B631), 5);
        Star(cr, 640, 366, 62, 26, 5);
        FillOutline(cr, Hex(0x8E1B1B), 5);
        out.Write(p, side == 0 ? "Textures/UI/Common/Door_Left" : "Textures/UI/Common/Door_Right");
    }
    // The lintel that drops over the closed doors: a riveted steel beam across the whole screen
    // with a hazard stripe along its lower edge, and a round emblem hanging from its middle.
    {
        // The beam itself is 100 px tall. The extra 50 px hold the lower part of the emblem, whose
        // cog is centred at y = 96 with radius 54 and so reaches 150.
        Picture p(1280, 150);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 1280, 100);
        VerticalGradient(cr, 0, 100, Hex(0x6E7B88), Hex(0x39424C));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 6, 1280, 5);
        SetColour(cr, kWhite, 0.22);
        cairo_fill(cr);
        // The beam is divided into eight sections of 160 px, with a seam line at the start of
        // each. The rivets at 24 and 136 are equally far from the two ends of a section.
        for (int x = 0; x < 1280; x += 160) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x, 0, 4, 70);
            SetColour(cr, Hex(0x2A3038));
            cairo_fill(cr);
            Disc(cr, x + 24, 22, 6, Hex(0x8A96A2), 2);
            Disc(cr, x + 136, 22, 6, Hex(0x8A96A2), 2);
            Disc(cr, x + 24, 52, 6, Hex(0x8A96A2), 2);
            Disc(cr, x + 136, 52, 6, Hex(0x8A96A2), 2);
        }
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 70, 1280, 24);
        cairo_clip(cr);
        SetColour(cr, Hex(0xF2B631));
        cairo_paint(cr);
        for (int x = -48; x < 1328; x += 48) {
            const double s[] = {double(x), 94, x + 24.0, 94, x + 48.0, 70, x + 24.0, 70};
            Polygon(cr, s, 4);
            SetColour(cr, kInk);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_new_path(cr);
        // These ink edges lie directly above and below the striped strip from 70 to 94. They have
        // to follow the restore, since the strip's clip would cut both away completely.
        cairo_rectangle(cr, 0, 66, 1280, 4);
        cairo_rectangle(cr, 0, 94, 1280, 6);
        SetColour(cr, kInk);
        cairo_fill(cr);
        // emblem: a steel cog, a red disc with a gold ring and a crossed bolt
        cairo_new_path(cr);
        cairo_arc(cr, 640, 112, 34, 0, 2 * kPi);
        SetColour(cr, kInk, 0.35);
        cairo_fill(cr);
        Star(cr, 640, 96, 54, 46, 16, 0);
        FillOutline(cr, Hex(0x8A96A2), 4);
        Disc(cr, 640, 96, 42, Hex(0x8E1B1B), 4);
        cairo_new_path(cr);
        cairo_arc(cr, 640, 96, 32, 0, 2 * kPi);
        SetColour(cr, Hex(0xF2B631));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        Bolt(cr, 640, 96, 22, Hex(0xFFD21F));
        out.Write(p, "Textures/UI/Common/Door_Center");
    }
}

// Writes the single currency symbols and then the frames of the spinning coin. The symbols reuse
// the shared shapes at sizes chosen to fit a 64 or 96 px canvas.
void Currencies(Output& out) {
    {
        Picture p(96, 96);
        Star(p.cr(), 48, 50, 44, 20, 5);
        FillOutline(p.cr(), Hex(0xFFC928), 5);
        Star(p.cr(), 44, 44, 18, 8, 5);
        FillOutline(p.cr(), Hex(0xFFE88A), 0);
        out.Write(p, "Textures/UI/Common/Star");
    }
    {
        Picture p(96, 96);
        // Same centre and radii as the filled star above, so swapping one picture for the other
        // does not make the star jump.
        Star(p.cr(), 48, 50, 44, 20, 5);
        FillOutline(p.cr(), Hex(0x4A4F58), 5);
        out.Write(p, "Textures/UI/Common/Star_Empty");
    }
    {
        Picture p(64, 64);
        Coin(p.cr(), 32, 30, 26);
        out.Write(p, "Textures/UI/Common/Coin");
    }
    {
        Picture p(64, 64);
        Gem(p.cr(), 32, 32, 27, Hex(0x3FC1E0));
        out.Write(p, "Textures/UI/Common/Gem");
    }
    {
        Picture p(64, 64);
        Bolt(p.cr(), 32, 32, 28, Hex(0xFFD21F));
        out.Write(p, "Textures/UI/Common/Energy");
    }
    {
        Picture p(64, 64);
        Heart(p.cr(), 32, 34, 26, Hex(0xE0392B));
        out.Write(p, "Textures/UI/Common/Heart");
    }
    // Coin spin, 8 frames, for the coin a defeated enemy drops: it turns edge-on and back, its
    // rim showing as it turns, a glint sweeps across the face and a sparkle flashes at the top.
    for (int i = 0; i < 8; ++i) {
        Picture p(64, 64);
        cairo_t* cr = p.cr();
        // Eight frames cover half a turn: the cosine goes from 1 at frame 0 through about 0 at
        // frame 4 to -0.92 at frame 7. Its absolute value sets the width, so a ninth frame would
        // look like frame 0 and the loop closes. The floor of 0.12 keeps a visible edge and stops
        // the scale from collapsing to zero, which cairo treats as an error.
        const double turn = std::cos(i * kPi / 8), sx = std::max(0.12, std::fabs(turn));
        // The rim's shift grows as the face narrows and changes side once the turn passes edge-on.
        // Frame 0 gives 0, frame 4 gives (1 - 0.12) * 5 = 4.4 to the right, and frame 5 about 3.1
        // to the left.
        const double rim = (1 - sx) * 5 * (turn < 0 ? -1 : 1);
        cairo_save(cr);
        cairo_translate(cr, 32 + rim, 32);
        cairo_scale(cr, sx, 1);
        Disc(cr, 0, 0, 26, Hex(0xB8860B), 2.6);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_scale(cr, sx, 1);
        Coin(cr, 0, 0, 26);
        cairo_new_path(cr);
        // The clip is set inside the squeezed coordinates, so it narrows with the coin and the
        // glint cannot spill past the face. The restore below lifts it before the sparkle, which
        // is drawn at full width beyond the coin's edge.
        cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_rotate(cr, 0.5);
        // The main band moves from -30 to 22 across the eight frames, measured along the tilted
        // axis from the coin's centre. Since the clip's radius is 24, it starts out of sight and
        // has almost left by the last frame, so the jump back to the start is hard to notice.
        const double band = -30 + 52 * i / 7.0;
        cairo_new_path(cr);
        cairo_rectangle(cr, band, -40, 9, 80);
        SetColour(cr, kWhite, 0.6);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, band + 13, -40, 4, 80);
        SetColour(cr, kWhite, 0.4);
        cairo_fill(cr);
        cairo_restore(cr);
        // Frames 7, 0 and 1 are neighbours once the animation loops. The sparkle therefore grows
        // from 0.6 to full size and shrinks again across the wrap.
        if (i == 0 || i == 1 || i == 7) {
            const double k = i == 0 ? 1.0 : 0.6;
            Star(cr, 46, 14, 9 * k, 2 * k, 4, 0);
            FillOutline(cr, kWhite, 0);
        }
        out.Write(p, "Textures/UI/Common/CoinSpin/" + std::to_string(i));
    }
}

// Both results share one layout, so they can stand in the same place in a dialog. The order is
// glow, ribbon tails, slab, text and stars, each over the last; the slab starts at x = 80 and
// hides the tails' inner ends up to 120.
void Banners(Output& out) {
    for (int win = 0; win < 2; ++win) {
        Picture p(640, 220);
        cairo_t* cr = p.cr();
        const Rgb c = win ? Hex(0xF2B631) : Hex(0x6A7280);
        if (win) Glow(cr, 320, 110, 240, Hex(0xFFF1A8), 0.6);
        const double rib[] = {20, 70, 120, 70, 120, 180, 20, 180, 56, 125};
        Polygon(cr, rib, 5); FillOutline(cr, Darker(c, 0.7), 5);
        const double rib2[] = {620, 70, 520, 70, 520, 180, 620, 180, 584, 125};
        Polygon(cr, rib2, 5); FillOutline(cr, Darker(c, 0.7), 5);
        Slab(cr, 80, 50, 480, 130, 30, c, 6);
        Label(cr, win ? "VICTORY" : "DEFEAT", 320, 110, 70, kWhite, 8);
        if (win)
            for (int k = -1; k <= 1; ++k) {
                // The stars stand at x = 250, 320 and 390, the outer two 10 px lower to form a
                // shallow arch. They come after the slab because their lower parts overlap its top
                // edge at y = 50.
                Star(cr, 320 + k * 70, 30 + std::abs(k) * 10, 26, 11, 5);
                FillOutline(cr, Hex(0xFFD040), 4);
            }
        out.Write(p, win ? "Textures/UI/Dialog/LevelComplete/victory" : "Textures/UI/Dialog/LevelComplete/defeat");
    }
}

void Stats(Output& out) {
    const char* names[] = {"Damage", "Health", "AttackSpeed", "Range", "Critical", "Chest", "Pants", "Gloves", "Boots",
                           "Cloak", "Weapon", "Necklace", "Ring", "Amethyst", "Pearl", "HeartStone", "Ruby", "Beryl",
                           "Topaz", "Emerald", "Peridot", "ChestEnchant", "WeaponEnchant", "GlovesEnchant", "RingEnchant"};
    // The name selects the drawing and also names the file. A name unknown to StatIcon still gives
    // a picture, the purple gem, so check the result when extending the list.
    for (const char* n : names) {
        Picture* p = NewIcon();
        StatIcon(p->cr(), n, 96);
        Save(out, p, std::string("Textures/UI/UnitStats/") + n);
    }
}

// Quest badges: what each quest counts, drawn on a coloured disc. 01 zombies killed, 02 levels won,
// 03-05 mines, freezes and air strikes used, 06 stars held, 07 timed rewards claimed, 08 gems
// earned, 09 stars earned, 10 energy spent.
void QuestZombie(cairo_t* cr) {
    const Rgb skin = Hex(0x8DBF5A);
    Disc(cr, 27, 48, 6, Darker(skin, 0.8), 3);  // ear, behind the head
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 44);
    cairo_curve_to(cr, 24, 20, 72, 18, 70, 44);
    cairo_curve_to(cr, 70, 62, 64, 72, 48, 73);
    cairo_curve_to(cr, 32, 72, 26, 62, 26, 44);
    cairo_close_path(cr);
    FillOutline(cr, skin, 3);
    cairo_new_path(cr);
    cairo_arc(cr, 38, 46, 8, 0, 2 * kPi);
    FillOutline(cr, Hex(0x2C3A1E), 2);
    cairo_new_path(cr);
    cairo_arc(cr, 58, 44, 9, 0, 2 * kPi);
    FillOutline(cr, Hex(0x2C3A1E), 2);
    Disc(cr, 38, 46, 3.5, Hex(0xFF4A3A), 0);
    Disc(cr, 58, 44, 3, Hex(0xF4F1C8), 0);
    RoundRectPath(cr, 36, 58, 24, 8, 3);
    FillOutline(cr, Hex(0x3A2A22), 2);
    // The teeth run from 57 to 67 while the mouth spans 58 to 66, so they cross it completely and
    // divide it like a grille.
    for (int k = 0; k < 4; ++k) Limb(cr, 39 + k * 6, 57, 39 + k * 6, 67, 1.6, Hex(0xF4F1C8), 0);
    Limb(cr, 40, 26, 50, 33, 2.2, Hex(0x5E8A3A), 0);  // scar
    Limb(cr, 43, 27, 42, 31, 1.5, Hex(0x5E8A3A), 0);
    Limb(cr, 47, 29, 46, 33, 1.5, Hex(0x5E8A3A), 0);
}

void QuestFlag(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.4);
    // The ellipse is a circle drawn under a vertical scale of 0.4. Its centre must be divided by
    // the same factor: 72 / 0.4 = 180, which lands back on y = 72. The result is 20 px wide and 8
    // px high, measured from the centre.
    cairo_arc(cr, 44, 72 / 0.4, 20, 0, 2 * kPi);
    // Restoring before the outline is deliberate. Cairo keeps the path, already converted to
    // device coordinates, while the scale goes away, so the pen stays round and the line equally
    // thick all around. QuestGiftClock and the critical-hit marker do the same.
    cairo_restore(cr);
    FillOutline(cr, Hex(0x6B8E3A), 2.5);
    Limb(cr, 34, 22, 34, 72, 4, Hex(0x8B5A2B), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 22);
    cairo_curve_to(cr, 48, 16, 58, 30, 72, 24);
    cairo_line_to(cr, 70, 48);
    cairo_curve_to(cr, 58, 54, 48, 40, 36, 46);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xE0392B), 3);
    Star(cr, 53, 35, 7, 3, 5);
    FillOutline(cr, kWhite, 0);
    Disc(cr, 34, 20, 4, kGold, 2);
}

void QuestMine(cairo_t* cr) {
    // Eight spikes at steps of 45 degrees run from radius 18 to 30. The body of radius 23 is drawn
    // over them and hides their inner ends.
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        Limb(cr, 48 + std::cos(a) * 18, 52 + std::sin(a) * 18, 48 + std::cos(a) * 30, 52 + std::sin(a) * 30, 5, Hex(0x5A6270), 2);
    }
    Disc(cr, 48, 52, 23, Hex(0x3E454E), 3);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 52, 17, kPi * 1.1, kPi * 1.6);
    SetColour(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Glow(cr, 48, 46, 13, Hex(0xFF5A3A), 0.7);
    Disc(cr, 48, 46, 6, Hex(0xFF3B30), 2);
    Disc(cr, 46, 44, 2, kWhite, 0);
}

void QuestSnowflake(cairo_t* cr) {
    const Rgb ice = Hex(0xF2FAFF);
    // The complete flake is drawn in ink first and then again in the light colour, which leaves a
    // 2 px outline. Doing both colours arm by arm would let the ink of a later arm cut across the
    // finished ones at the centre.
    for (int pass = 0; pass < 2; ++pass) {
        const double lw = pass == 0 ? 9 : 5;
        const Rgb c = pass == 0 ? kInk : ice;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 6; ++k) {
            const double a = k * kPi / 3 - kPi / 2;
            const double ex = 48 + std::cos(a) * 30, ey = 48 + std::sin(a) * 30;
            cairo_new_path(cr);
            cairo_move_to(cr, 48, 48);
            cairo_line_to(cr, ex, ey);
            // Two twigs branch off 19 px from the centre, about 43 degrees to either side of the
            // arm. The move to their start opens a new subpath, so one stroke draws arm and twigs
            // together.
            for (int side = -1; side <= 1; side += 2) {
                const double bx = 48 + std::cos(a) * 19, by = 48 + std::sin(a) * 19;
                const double b = a + side * 0.75;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(b) * 10, by + std::sin(b) * 10);
            }
            SetColour(cr, c);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
    }
    Disc(cr, 48, 48, 6, Hex(0x9FD8F5), 2);
}

void QuestPlane(cairo_t* cr) {
    const Rgb body = Hex(0x7A8B5A);
    // Parts are painted from the far side to the near side: this wing first, then the tail and the
    // body, which covers the wing's root, then the canopy, the near wing and the propeller.
    // Changing the order would turn the view inside out.
    const double wingBack[] = {44, 46, 56, 46, 46, 24, 38, 24};
    Polygon(cr, wingBack, 4);
    FillOutline(cr, Darker(body, 0.8), 2.5);
    const double tail[] = {18, 48, 26, 48, 20, 32, 14, 32};
    Polygon(cr, tail, 4);
    FillOutline(cr, body, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 46);
    cairo_curve_to(cr, 30, 40, 60, 38, 74, 44);
    cairo_curve_to(cr, 80, 47, 80, 53, 74, 55);
    cairo_curve_to(cr, 60, 58, 30, 56, 16, 50);
    cairo_close_path(cr);
    FillOutline(cr, body, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 42);
    cairo_curve_to(cr, 60, 34, 68, 36, 70, 44);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0x9FD8F5), 2);
    const double wing[] = {42, 52, 58, 52, 48, 74, 38, 74};
    Polygon(cr, wing, 4);
    FillOutline(cr, body, 2.5);
    Disc(cr, 46, 64, 4, Hex(0xE0392B), 1.5);
    Limb(cr, 81, 38, 81, 62, 3, Hex(0xC9D2DA), 1.5);
    Disc(cr, 79, 50, 3.5, Hex(0x3A2A22), 1.5);
}

// Sized by r because two badges use it: the plain star with 32 and the one with a plus sign with
// 28. The small pale star is shifted up and left to suggest a highlight.
void QuestStar(cairo_t* cr, double cx, double cy, double r) {
    Star(cr, cx, cy, r, r * 0.45, 5);
    FillOutline(cr, Hex(0xFFC928), r * 0.1);
    Star(cr, cx - r * 0.1, cy - r * 0.12, r * 0.42, r * 0.18, 5);
    FillOutline(cr, Hex(0xFFE88A), 0);
}

void QuestGiftClock(cairo_t* cr) {
    RoundRectPath(cr, 20, 42, 44, 32, 4);
    FillOutline(cr, Hex(0xE0392B), 3);
    RoundRectPath(cr, 16, 32, 52, 12, 3);
    FillOutline(cr, Hex(0xF05A4A), 3);
    Limb(cr, 42, 33, 42, 73, 7, kGold, 0);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 36, 27);
    cairo_scale(cr, 1.3, 0.8);
    cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, kGold, 2.5);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 48, 27);
    cairo_scale(cr, 1.3, 0.8);
    cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, kGold, 2.5);
    // The clock is drawn last so that it sits in front of the parcel's lower right corner. Its
    // hands start at the shared centre 64, 62, and the small disc on top hides where they meet.
    Disc(cr, 64, 62, 15, kWhite, 3);
    Disc(cr, 64, 62, 11, Hex(0xF4F1E8), 0);
    Limb(cr, 64, 62, 64, 54, 2.5, kInk, 0);
    Limb(cr, 64, 62, 70, 64, 2.5, kInk, 0);
    Disc(cr, 64, 62, 2, kInk, 0);
}

void QuestStarPlus(cairo_t* cr) {
    QuestStar(cr, 44, 50, 28);
    // The green disc overlaps the star's upper right, so it has to follow the star. The two bars
    // of the plus cross at its centre.
    Disc(cr, 68, 28, 13, Hex(0x5CBF3A), 3);
    Limb(cr, 61, 28, 75, 28, 4, kWhite, 0);
    Limb(cr, 68, 21, 68, 35, 4, kWhite, 0);
}

void Quests(Output& out) {
    // One rim colour for each quest, looked up with q - 1. The array, the loop bound and the
    // switch must grow together: with more quests than colours the lookup would read past the end,
    // and an unlisted number would get the bolt of quest 10.
    const Rgb rims[] = {Hex(0x5E8A3A), Hex(0x3D8BE0), Hex(0x6A7280), Hex(0x6FC3EF), Hex(0x5A7A9A),
                        Hex(0xF2A900), Hex(0xE0493A), Hex(0x2E9EC0), Hex(0x5CBF3A), Hex(0xF08A24)};
    for (int q = 1; q <= 10; ++q) {
        Picture p(96, 96);
        cairo_t* cr = p.cr();
        const Rgb rim = rims[q - 1];
        Disc(cr, 48, 50, 44, Darker(rim, 0.55), 0);
        Disc(cr, 48, 47, 44, rim, 4);
        cairo_new_path(cr);
        cairo_arc(cr, 48, 47, 36, 0, 2 * kPi);
        // The inner circle of the gradient is moved up and left of the disc's centre, which puts
        // the light spot there and gives a domed look. The outer circle equals the arc above, so
        // the darker tone is reached exactly at the edge. Creating the pattern leaves the current
        // path alone, so the arc is still there to be filled.
        cairo_pattern_t* g = cairo_pattern_create_radial(40, 36, 4, 48, 47, 36);
        cairo_pattern_add_color_stop_rgb(g, 0, Lighter(rim, 0.75).r, Lighter(rim, 0.75).g, Lighter(rim, 0.75).b);
        cairo_pattern_add_color_stop_rgb(g, 1, Lighter(rim, 0.35).r, Lighter(rim, 0.35).g, Lighter(rim, 0.35).b);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill(cr);
        switch (q) {
            case 1: QuestZombie(cr); break;
            case 2: QuestFlag(cr); break;
            case 3: QuestMine(cr); break;
            case 4: QuestSnowflake(cr); break;
            case 5: QuestPlane(cr); break;
            case 6: QuestStar(cr, 48, 50, 32); break;
            case 7: QuestGiftClock(cr); break;
            case 8: Gem(cr, 48, 50, 28, Hex(0x3FC1E0)); break;
            case 9: QuestStarPlus(cr); break;
            default: Bolt(cr, 48, 48, 30, Hex(0xFFD21F)); break;
        }
        out.Write(p, "Textures/Quests/quest_icon_" + Id2(q));
    }
}

void AppIcons(Output& out) {
    // The large icon is a coin on a rounded tile, with sizes derived from s. The output names have
    // no folder in front, unlike the other pictures here.
    for (int big = 0; big < 2; ++big) {
        const int s = big ? 192 : 48;
        Picture p(s, s);
        cairo_t* cr = p.cr();
        if (big) {
            RoundRectPath(cr, 4, 4, s - 8, s - 8, s * 0.2);
            FillOutline(cr, Hex(0x3A5A8A), 5);
            Coin(cr, s * 0.5, s * 0.5, s * 0.3);
        } else {
            // small icons are drawn as a single white silhouette
            Star(cr, s / 2.0, s / 2.0 + 2, s * 0.45, s * 0.2, 5);
            FillOutline(cr, kWhite, 0);
        }
        out.Write(p, big ? "notificationicon" : "notificationsmallicon");
    }
}

void Examples(Output& out) {
    {
        Picture p(64, 64);
        Disc(p.cr(), 32, 32, 26, kWhite, 4);
        out.Write(p, "Textures/Examples/Marker");
    }
    {
        Picture p(64, 32);
        cairo_save(p.cr());
        // The scale turns a round glow into a flat one: the centre at y = 32 lands on 16 and the
        // radius of 30 becomes 15 vertically, which fits the 32 px height.
        cairo_scale(p.cr(), 1, 0.5);
        Glow(p.cr(), 32, 32, 30, kInk, 0.5);
        cairo_restore(p.cr());
        out.Write(p, "Textures/Examples/Shadow");
    }
    for (int i = 0; i < 3; ++i) {
        Picture p(64, 64);
        // The radius grows by 6 px per frame, from 18 to 24 to 30. The last one still leaves 2 px
        // on each side of the canvas.
        Glow(p.cr(), 32, 32, 18 + 6 * i, Hex(0xFFD040), 0.9);
        out.Write(p, "Textures/Examples/Pulse/" + std::to_string(i));
    }
}

void BattleMarks(Output& out) {
    // Cover of a unit card while a jammer blocks the bar: the card's shape, red and see-through,
    // with crossed-out signal rings. Its look is in its pixels: a card tints its pictures white.
    {
        Picture p(128, 160);
        cairo_t* cr = p.cr();
        RoundRectPath(cr, 4, 4, 120, 152, 16);
        SetColour(cr, Hex(0xB01E1E), 0.55);
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0xFF5A4A), 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            // The arcs open upward from the dot at 64, 84, spanning 144 to 36 degrees above the
            // right-hand axis, with radii of 14, 28 and 42. The slash follows them so that it
            // strikes through the whole symbol.
            cairo_arc(cr, 64, 84, 14 + 14 * k, -kPi * 0.8, -kPi * 0.2);
            SetColour(cr, kWhite, 0.9);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        Disc(cr, 64, 84, 6, kWhite, 0);
        Limb(cr, 30, 28, 98, 100, 9, Hex(0xFF3B30), 3);
        out.Write(p, "Textures/UI/Battle/CardJammed");
    }
    // Marker over an enemy struck by a critical hit.
    {
        Picture p(128, 64);
        cairo_t* cr = p.cr();
        cairo_save(cr);
        cairo_translate(cr, 64, 32);
        // The burst is stretched to 1.8 times its height, so an outer radius of 30 reaches 54 px
        // to each side, from x = 10 to 118. The stretch is undone before the outline is drawn.
        cairo_scale(cr, 1.8, 1);
        Star(cr, 0, 0, 30, 20, 12, 0.1);
        cairo_restore(cr);
        FillOutline(cr, Hex(0xFF8A1F), 3);
        Label(cr, "CRIT!", 64, 33, 26, Hex(0xFFF06A), 4);
        out.Write(p, "Textures/UI/Battle/Critical");
    }
    // Upgrade offer over a unit: a gold disc with an arrow up.
    {
        Picture p(64, 64);
        cairo_t* cr = p.cr();
        Disc(cr, 32, 32, 27, kGold, 3.5);
        // Seven points clockwise from the tip. The x values mirror around 32, as in 50 and 14 or
        // 39 and 25, which keeps the arrow centred on the disc.
        const double a[] = {32, 12, 50, 32, 39, 32, 39, 52, 25, 52, 25, 32, 14, 32};
        Polygon(cr, a, 7);
        FillOutline(cr, Hex(0x3FA34D), 3);
        out.Write(p, "Textures/UI/Battle/UpgradeArrow");
    }
}

}  // namespace

// Appends the drawing functions to the job list and runs none of them. They share no state, since
// each creates its own pictures and gives them to the Output it receives, so no job depends on
// another having run.
void DrawInterface(Jobs& jobs) {
    // The braced list works because the functions have the same signature, taking an Output
    // reference and returning nothing. One with other parameters would stop the type from being
    // deduced, and a new function draws nothing until it is listed here.
    for (auto* job : {Buttons, PanelsAndBars, Cards, Doors, Currencies, Banners, Stats, Quests, AppIcons,
                      Examples, BattleMarks})
        jobs.push_back(job);
}

}  // namespace artgen
