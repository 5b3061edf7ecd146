// Enemies (facing left) as parametric figures, their portraits and cards, and what they throw.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"
#include "tools/artgen/figure.hpp"

namespace artgen {
namespace {
using namespace figure;

// -------------------------------------------------------------------------------- enemies --

enum class Extra { None, Crust, Barrels, Keg, Antenna, Bloated, Stone, Hood, Frame, Molten };

struct EnemyLook {
    Rgb skin, shirt, pants;
    double scale = 1.0, width = 1.0, hunch = 0.3, legLen = 40;
    bool crawl = false, longArms = false, thrower = false;
    Extra extra = Extra::None;
    Rgb accent{1, 1, 1};
};

EnemyLook LookOfEnemy(int id) {
    EnemyLook e;
    switch (id) {
        case 1: e = {Hex(0x8FA37E), Hex(0x6E5A44), Hex(0x4A4F5C)}; e.hunch = 0.35; break;
        case 2: e = {Hex(0xA4B88F), Hex(0xB0524A), Hex(0x3E4A5E)}; e.width = 0.72; e.hunch = 0.6; e.legLen = 46; break;
        case 3: e = {Hex(0xCFE8F7), Hex(0x7FB7E0), Hex(0x5479A8)}; e.extra = Extra::Crust; e.accent = Hex(0x9AD8F5); break;
        case 4: e = {Hex(0x7F9A6A), Hex(0x5C6E8C), Hex(0x3B3B45)}; e.scale = 1.25; e.width = 1.5; e.hunch = 0.2; break;
        case 5: e = {Hex(0x97A886), Hex(0x7A6A50), Hex(0x4A4F5C)}; e.extra = Extra::Barrels; e.accent = Hex(0xD93A2B); break;
        case 6: e = {Hex(0x7A8F6A), Hex(0x4C5A3C), Hex(0x3A3A3A)}; e.crawl = true; break;
        case 7: e = {Hex(0x94A27C), Hex(0x5E5E4A), Hex(0x444444)}; e.extra = Extra::Keg; e.accent = Hex(0xFFB020); break;
        case 8: e = {Hex(0x8C9C6F), Hex(0x8A7F5A), Hex(0x4F4A40)}; e.longArms = true; e.thrower = true; break;
        case 9: e = {Hex(0x8BC34A), Hex(0x5D7A2A), Hex(0x3F4A2A)}; e.extra = Extra::Bloated; e.width = 1.35; e.accent = Hex(0xB6FF5A); break;
        case 10: e = {Hex(0x90A083), Hex(0x4E5D6C), Hex(0x30363E)}; e.extra = Extra::Antenna; e.accent = Hex(0x35E0FF); break;
        case 11: e = {Hex(0x8E8E8A), Hex(0x6A665E), Hex(0x4A4844)}; e.extra = Extra::Stone; e.thrower = true; e.longArms = true; e.scale = 1.12; e.width = 1.25; break;
        case 12: e = {Hex(0x7FA060), Hex(0x4E6B2A), Hex(0x35452A)}; e.extra = Extra::Hood; e.accent = Hex(0x9CFF3A); break;
        case 13: e = {Hex(0x8FA37E), Hex(0x6B5A3C), Hex(0x4A4F5C)}; e.extra = Extra::Frame; e.thrower = true; e.accent = Hex(0x9C6B3A); break;
        default: e = {Hex(0x5A4A42), Hex(0x3A2E2A), Hex(0x2A2220)}; e.extra = Extra::Molten; e.scale = 1.6; e.width = 1.5; e.hunch = 0.15; e.accent = Hex(0xFF6A00); break;
    }
    return e;
}

struct EnemyPose {
    double bob = 0, lean = 0, front = 0.2, back = 0.35, legF = 0.05, legB = -0.05, headFwd = 0;
    bool rock = false;      // rock in the throwing hand
    double spit = 0;        // poison cloud 0..1
    double signal = 0;      // jammer rings 0..1
    double flashRed = 0;    // bomber fuse flash
};

void DrawEnemy(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
    cairo_save(cr);
    cairo_scale(cr, e.scale, e.scale);
    const double w = 30 * e.width;
    const double lean = p.lean + (e.crawl ? 1.15 : e.hunch);
    const double hipH = e.crawl ? 18 : e.legLen;
    const Point hip{e.crawl ? -14.0 : 0.0, -hipH + p.bob};
    const double torso = e.crawl ? 38 : 34;
    const Point neck{hip.x + torso * std::sin(lean), hip.y - torso * std::cos(lean)};
    const Point head{neck.x + 13 * std::sin(lean + 0.3) + p.headFwd, neck.y - 13 * std::cos(lean + 0.3)};
    const Point shoulder{neck.x, neck.y + 4};
    const double armLen = e.longArms ? 40 : 28;
    const Rgb dark = Darker(e.skin, 0.75);

    if (e.extra == Extra::Molten) Glow(cr, hip.x, hip.y - 20, 60, e.accent, 0.25);
    // On the back: keg, catapult frame.
    if (e.extra == Extra::Keg) {
        RoundRectPath(cr, neck.x - w / 2 - 26, neck.y - 6, 26, 36, 8);
        FillOutline(cr, Hex(0x8B5A2B), 3);
        Limb(cr, neck.x - w / 2 - 26, neck.y + 4, neck.x - w / 2, neck.y + 4, 3, Hex(0x555555), 0);
        Limb(cr, neck.x - w / 2 - 26, neck.y + 20, neck.x - w / 2, neck.y + 20, 3, Hex(0x555555), 0);
        Limb(cr, neck.x - w / 2 - 13, neck.y - 6, neck.x - w / 2 - 18, neck.y - 18, 2, Hex(0x333333), 0);
        Glow(cr, neck.x - w / 2 - 18, neck.y - 20, 7 + 3 * p.bob, e.accent, 1);
    }
    if (e.extra == Extra::Frame) {
        Limb(cr, neck.x - 18, neck.y + 30, neck.x - 18, neck.y - 34, 5, e.accent, 2);
        Limb(cr, neck.x - 30, neck.y + 20, neck.x - 6, neck.y + 20, 5, e.accent, 2);
        Limb(cr, neck.x - 18, neck.y - 30, neck.x + 14, neck.y - 46, 4, Darker(e.accent, 0.8), 2);
        Disc(cr, neck.x + 16, neck.y - 48, 6, Hex(0x8A8A8A), 2);
    }

    // Back leg and arm.
    const double legLen = e.crawl ? 26 : e.legLen;
    const double legBase = e.crawl ? -1.3 : 0;
    {
        const Point f = Down({hip.x - 3, hip.y}, legBase + p.legB, legLen);
        Limb(cr, hip.x - 3, hip.y, f.x, f.y, 10, Darker(e.pants, 0.8));
        Limb(cr, f.x - 2, f.y, f.x + 3, f.y, 7, Darker(e.skin, 0.6));
    }
    const Point bh = Along(shoulder, p.back, armLen);
    Limb(cr, shoulder.x - 2, shoulder.y, bh.x, bh.y, 8, dark);
    Disc(cr, bh.x, bh.y, 5, dark, 2);
    {
        const Point f = Down({hip.x + 3, hip.y}, legBase + p.legF, legLen);
        Limb(cr, hip.x + 3, hip.y, f.x, f.y, 10, e.pants);
        Limb(cr, f.x - 1, f.y, f.x + 4, f.y, 7, Darker(e.skin, 0.7));
    }

    // Torso with a torn shirt.
    cairo_save(cr);
    cairo_translate(cr, hip.x, hip.y);
    cairo_rotate(cr, lean);
    if (e.extra == Extra::Bloated) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 6, -18);
        cairo_scale(cr, 1.0, 1.15);
        cairo_arc(cr, 0, 0, w * 0.62, 0, 2 * kPi);
        cairo_restore(cr);
        FillOutline(cr, e.skin, 3);
        Disc(cr, 12, -18, 6, e.accent, 0);
        Glow(cr, 8, -18, 22, e.accent, 0.45);
    }
    RoundRectPath(cr, -w / 2, -34, w, e.extra == Extra::Bloated ? 24 : 38, 7);
    FillOutline(cr, e.shirt, 3);
    {
        // ragged hem
        std::vector<double> c;
        for (int i = 0; i <= 6; ++i) {
            c.push_back(-w / 2 + w * i / 6.0);
            c.push_back(i % 2 ? 10.0 : 2.0);
        }
        c.push_back(w / 2);
        c.push_back(-2);
        c.push_back(-w / 2);
        c.push_back(-2);
        Polygon(cr, c.data(), int(c.size() / 2));
        FillOutline(cr, e.shirt, 0);
        Disc(cr, w * 0.15, -20, 4, e.skin, 0);  // tear
    }
    if (e.extra == Extra::Barrels) {
        for (int i = 0; i < 2; ++i) {
            RoundRectPath(cr, -w / 2 - 4 + i * (w / 2 + 2), -28, w / 2 + 2, 26, 5);
            FillOutline(cr, Hex(0xA0522D), 2.5);
            Limb(cr, -w / 2 - 2 + i * (w / 2 + 2), -15, -4 + i * (w / 2 + 2), -15, 3, e.accent, 0);
        }
        Glow(cr, w / 2, -34, 8 + 10 * p.flashRed, Hex(0xFF3A1A), 0.9);
    }
    if (e.extra == Extra::Crust)
        for (int i = 0; i < 4; ++i) {
            const double x = -w / 2 + 3 + i * (w - 6) / 3;
            const double c[] = {x - 4, -34, x, -46.0 - (i % 2) * 5, x + 4, -34};
            Polygon(cr, c, 3);
            FillOutline(cr, e.accent, 2);
        }
    if (e.extra == Extra::Stone || e.extra == Extra::Molten) {
        const Rgb crack = e.extra == Extra::Molten ? e.accent : Hex(0x55534E);
        Limb(cr, -w / 3, -28, 0, -16, 2, crack, 0);
        Limb(cr, 0, -16, w / 4, -8, 2, crack, 0);
        Limb(cr, w / 5, -30, w / 3, -20, 2, crack, 0);
    }
    cairo_restore(cr);

    // Head.
    const double hr = e.extra == Extra::Molten ? 13 : 15;
    if (e.extra == Extra::Hood) {
        cairo_new_path(cr);
        cairo_arc(cr, head.x - 2, head.y, hr + 6, kPi * 0.5, kPi * 2.2);
        cairo_line_to(cr, head.x - hr - 14, head.y + hr + 8);
        cairo_close_path(cr);
        FillOutline(cr, e.shirt, 3);
        Disc(cr, head.x + 4, head.y + 2, hr * 0.7, Hex(0x1E2A12), 0);
        Disc(cr, head.x + 8, head.y, 2.4, e.accent, 0);
        for (int i = 0; i < 3; ++i) Disc(cr, head.x - 8 + i * 8, head.y + hr + 10 + (i % 2) * 6 + p.bob * 2, 2.5, e.accent, 0);
    } else {
        Disc(cr, head.x, head.y, hr, e.skin, 3);
        Disc(cr, head.x + hr * 0.45, head.y - 2, 3.2, Hex(0xF4F0D0), 1.5);
        Disc(cr, head.x + hr * 0.5, head.y - 2, 1.3, e.extra == Extra::Molten ? e.accent : Hex(0xD02020), 0);
        Limb(cr, head.x + hr * 0.2, head.y + 6, head.x + hr * 0.85, head.y + 5, 2, kInk, 0);  // mouth
    }
    if (e.extra == Extra::Crust) {
        const double c[] = {head.x - hr, head.y - 4, head.x - 6, head.y - hr - 10, head.x, head.y - hr + 1, head.x + 6, head.y - hr - 8, head.x + hr, head.y - 3};
        Polygon(cr, c, 5);
        FillOutline(cr, e.accent, 2);
    }
    if (e.extra == Extra::Antenna) {
        cairo_new_path(cr);
        cairo_arc(cr, head.x, head.y, hr + 2, kPi, 2 * kPi);
        cairo_close_path(cr);
        FillOutline(cr, Hex(0x607D8B), 3);
        Limb(cr, head.x - 2, head.y - hr, head.x - 6, head.y - hr - 22, 2.5, Hex(0x37474F), 1);
        Disc(cr, head.x - 6, head.y - hr - 24, 4, e.accent, 2);
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, head.x - 6, head.y - hr - 24, (6 + 6 * i) * (0.6 + 0.6 * p.signal), -kPi * 0.9, -kPi * 0.1);
            SetColour(cr, e.accent, 1.0 - 0.35 * i);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }

    // Front arm.
    const Point fh = Along(shoulder, p.front, armLen);
    Limb(cr, shoulder.x + 2, shoulder.y, fh.x, fh.y, 8, e.skin);
    if (e.extra == Extra::Molten) {
        Glow(cr, fh.x, fh.y, 16, e.accent, 0.8);
        Disc(cr, fh.x, fh.y, 8, Hex(0xFF8A1F), 2.5);
    } else {
        Disc(cr, fh.x, fh.y, 5, e.skin, 2);
    }
    if (e.extra == Extra::Molten) Disc(cr, bh.x, bh.y, 7, Hex(0xD35400), 2);
    if (p.rock) Disc(cr, fh.x + 2, fh.y - 7, e.extra == Extra::Stone ? 10 : 8, Hex(0x8A8A8A), 2.5);
    if (p.spit > 0) {
        for (int i = 0; i < 3; ++i)
            Disc(cr, head.x + 14 + 12 * i * p.spit, head.y + 4 - 2 * i, (5 + 3 * i) * p.spit, Mix(e.accent, Hex(0x5AA02A), i / 3.0), 0);
    }
    cairo_restore(cr);
}

EnemyPose EnemyRest(const EnemyLook& e, int i, int n) {
    EnemyPose p;
    p.bob = 1.5 * Wave(i, n);
    p.front = (e.crawl ? 0.9 : 0.15) + 0.1 * Wave(i, n, 0.25);
    p.back = (e.crawl ? 1.2 : 0.3) + 0.1 * Wave(i, n, 0.75);
    p.signal = 0.5 + 0.5 * Wave(i, n);
    p.flashRed = 0.5 + 0.5 * Wave(i, n);
    p.rock = e.thrower;
    return p;
}

EnemyPose EnemyWalk(const EnemyLook& e, int i, int n) {
    EnemyPose p = EnemyRest(e, i, n);
    const double s = Wave(i, n);
    p.legF = 0.42 * s;
    p.legB = -0.42 * s;
    // The hip dips as the legs spread so both feet stay on the ground line.
    p.bob = e.crawl ? 1.5 * s : e.legLen * (1 - std::cos(0.42 * s));
    p.front += 0.25 * s;
    p.back -= 0.25 * s;
    return p;
}

EnemyPose EnemyAttack(const EnemyLook& e, int i, int n) {
    EnemyPose p = EnemyRest(e, 0, n);
    static const double blow[] = {0.1, -0.9, -1.5, 0.6, 0.4, 0.15};
    static const double thr[] = {0.3, -1.8, -2.6, -0.3, 0.4, 0.3};
    const int k = i % 6;
    p.front = e.thrower ? thr[k] : blow[k];
    if (e.crawl) p.front += 0.7;
    p.lean = (k == 3 || k == 4) ? 0.18 : -0.05;
    p.rock = e.thrower && (k < 3 || k == 5);
    if (e.extra == Extra::Bloated || e.extra == Extra::Hood) {
        static const double spit[] = {0, 0, 0.4, 1, 0.7, 0.2};
        p.spit = spit[k];
        p.headFwd = 4 * spit[k];
        p.front = 0.2;
    }
    p.flashRed = k % 2 ? 1 : 0.2;
    p.signal = double(k) / 5;
    return p;
}

void EnemyFrame(Output& out, const std::string& folder, const EnemyLook& e, const EnemyPose& pose, bool dead, int i, int n) {
    const bool big = e.scale > 1.4;
    const int w = big ? 288 : 208, h = big ? 256 : 184;
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    cairo_translate(cr, w / 2.0, h - kEnemyFeet);
    cairo_scale(cr, -1, 1);  // enemies face left
    cairo_save(cr);
    cairo_scale(cr, 1, 0.22);
    Glow(cr, 0, 0, 46 * e.scale, kInk, 0.35);
    cairo_restore(cr);
    if (dead) {
        if (e.crawl) {
            // A crawler flattens onto the ground instead of toppling.
            const double t = Ease(double(i) / (n - 1));
            cairo_push_group(cr);
            cairo_scale(cr, 1 + 0.15 * t, 1 - 0.45 * t);
        } else {
            BeginFall(cr, i, n, 96 * e.scale);
        }
    }
    DrawEnemy(cr, e, pose);
    if (dead) EndFall(cr, i, n);
    out.Write(pic, folder + "/" + std::to_string(i));
}

void EnemyPortrait(Output& out, const std::string& path, const EnemyLook& e, int w, int h, bool locked, bool card) {
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    RoundRectPath(cr, 4, 4, w - 8, h - 8, 16);
    const Rgb top = locked ? Hex(0x4A4F58) : Lighter(e.shirt, 0.2), bottom = locked ? Hex(0x2A2D33) : Darker(e.shirt, 0.45);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, card ? Hex(0xC9A44A) : kInk);
    cairo_set_line_width(cr, card ? 6 : 4);
    cairo_stroke(cr);
    cairo_save(cr);
    RoundRectPath(cr, 7, 7, w - 14, h - 14, 14);
    cairo_clip(cr);
    const double s = (card ? 1.9 : 1.35) / std::max(1.0, e.scale * 0.85);
    cairo_translate(cr, w / 2.0 + 6, card ? h - 22.0 : h + 40.0);
    cairo_scale(cr, -s, s);
    if (locked) {
        cairo_push_group(cr);
        DrawEnemy(cr, e, EnemyRest(e, 0, 4));
        cairo_pop_group_to_source(cr);
        cairo_pattern_t* shape = cairo_get_source(cr);
        cairo_pattern_reference(shape);
        SetColour(cr, Hex(0x15171B));
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    } else {
        DrawEnemy(cr, e, EnemyRest(e, 0, 4));
    }
    cairo_restore(cr);
    if (locked) Label(cr, "?", w / 2.0, h * 0.42, h * 0.3, Hex(0xE0E0E0), 5);
    out.Write(pic, path);
}

void Projectiles(Output& out) {
    // Thrown rock, frames 0-5: tumbling.
    for (int i = 0; i < 6; ++i) {
        Picture pic(48, 48);
        cairo_t* cr = pic.cr();
        cairo_translate(cr, 24, 24);
        cairo_rotate(cr, i * kPi / 3);
        const double c[] = {-14, -6, -6, -15, 8, -13, 15, -2, 10, 12, -4, 14, -15, 6};
        Polygon(cr, c, 7);
        FillOutline(cr, Hex(0x8A8580), 3);
        Limb(cr, -6, -4, 4, 2, 2, Hex(0x6A6560), 0);
        Disc(cr, 5, -7, 3, Hex(0xB0ABA5), 0);
        out.Write(pic, "Textures/Characters/Enemies/Enemy_08/Attack/Rocks/" + std::to_string(i));
    }
    // Meteor, frames 0-21: a molten rock with a flickering tail (diagonal fall toward the lower left).
    for (int i = 0; i < 22; ++i) {
        Picture pic(160, 160);
        cairo_t* cr = pic.cr();
        cairo_translate(cr, 64, 96);
        const double f = 0.8 + 0.2 * std::sin(i * 1.7);
        for (int k = 5; k >= 1; --k) {
            const double d = k * 14.0;
            Glow(cr, d * 0.9, -d * 0.9, (26 - k * 2.5) * f, Mix(Hex(0xFFE14A), Hex(0xFF3A00), k / 5.0), 0.8);
        }
        cairo_save(cr);
        cairo_rotate(cr, i * 0.35);
        const double c[] = {-22, -8, -10, -22, 10, -20, 22, -4, 16, 16, -4, 22, -20, 10};
        Polygon(cr, c, 7);
        FillOutline(cr, Hex(0x4A3A32), 3);
        Limb(cr, -10, -6, 6, 4, 3, Hex(0xFF7A1A), 0);
        Limb(cr, 6, 4, 12, -10, 3, Hex(0xFF7A1A), 0);
        cairo_restore(cr);
        Glow(cr, 0, 0, 34 * f, Hex(0xFF6A00), 0.35);
        out.Write(pic, "Textures/Characters/Enemies/Enemy_14/Attack/Meteor/" + std::to_string(i));
    }
    // Jammer signal rings, frames 0-9, looping.
    for (int i = 0; i < 10; ++i) {
        Picture pic(128, 128);
        cairo_t* cr = pic.cr();
        for (int k = 0; k < 3; ++k) {
            const double t = std::fmod(i / 10.0 + k / 3.0, 1.0);
            cairo_new_path(cr);
            cairo_arc(cr, 64, 96, 10 + 50 * t, -kPi * 0.85, -kPi * 0.15);
            SetColour(cr, Hex(0x35E0FF), 1.0 - t);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        Disc(cr, 64, 96, 7, Hex(0x35E0FF), 3);
        out.Write(pic, "Textures/Characters/Enemies/Enemy_10/Wifi/" + std::to_string(i));
    }
}

}  // namespace

void DrawEnemies(Jobs& jobs) {
    for (int id = 1; id <= 14; ++id) jobs.push_back([id](Output& out) {
        const EnemyLook e = LookOfEnemy(id);
        const std::string base = "Textures/Characters/Enemies/Enemy_" + Id2(id);
        for (int i = 0; i < kEnemyIdleFrames; ++i) EnemyFrame(out, base + "/Idle", e, EnemyRest(e, i, kEnemyIdleFrames), false, i, kEnemyIdleFrames);
        for (int i = 0; i < kEnemyWalkFrames; ++i) EnemyFrame(out, base + "/Walk", e, EnemyWalk(e, i, kEnemyWalkFrames), false, i, kEnemyWalkFrames);
        for (int i = 0; i < kEnemyAttackFrames; ++i) EnemyFrame(out, base + "/Attack", e, EnemyAttack(e, i, kEnemyAttackFrames), false, i, kEnemyAttackFrames);
        for (int i = 0; i < kEnemyDeadFrames; ++i) EnemyFrame(out, base + "/Dead", e, EnemyRest(e, 0, kEnemyDeadFrames), true, i, kEnemyDeadFrames);
        EnemyPortrait(out, base + "/Icon", e, 128, 128, false, false);
        EnemyPortrait(out, base + "/Card", e, 180, 240, false, true);
        EnemyPortrait(out, base + "/Card_Lock", e, 180, 240, true, true);
    });
    jobs.push_back(Projectiles);
}

}  // namespace artgen
