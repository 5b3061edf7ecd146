// Battle backgrounds, level-select pictures, effects, skills and bullets.
#include <cmath>
#include <string>

#include "tools/artgen/canvas.hpp"

namespace artgen {
namespace {

struct Stage {
    Rgb skyTop, skyBottom, far, ground, laneA, laneB, accent;
};

Stage StageLook(int s) {
    switch (s) {
        case 1: return {Hex(0x7EC8F2), Hex(0xCDEBFA), Hex(0x8A97A8), Hex(0x6F7F5E), Hex(0x8FA66E), Hex(0x83995F), Hex(0x5E6B78)};  // city edge
        case 2: return {Hex(0x8FD3F0), Hex(0xE6F6D8), Hex(0x5E9E58), Hex(0x4E8A3C), Hex(0x79B85A), Hex(0x6DAA4F), Hex(0x8B5A2B)};  // park
        case 3: return {Hex(0xF6C77A), Hex(0xFBE7B8), Hex(0xC98F4E), Hex(0xB8894F), Hex(0xE0BD7E), Hex(0xD6B070), Hex(0x8A6A3A)};  // outskirts
        case 4: return {Hex(0xAFC9E6), Hex(0xEAF2FA), Hex(0x9FB4CC), Hex(0xC9D8E6), Hex(0xEEF4FA), Hex(0xE0EAF4), Hex(0x6F8FB0)};  // snow
        case 5: return {Hex(0xC9A27E), Hex(0xE8D2B8), Hex(0x7A6A5E), Hex(0x6E625A), Hex(0x9A8C80), Hex(0x8E8074), Hex(0xB0522D)};  // works
        case 6: return {Hex(0x7A9A7E), Hex(0xC7D8B8), Hex(0x4E6B4A), Hex(0x41573A), Hex(0x6E8A4E), Hex(0x627E44), Hex(0x3A5A3A)};  // swamp
        case 7: return {Hex(0x5A2A2A), Hex(0xC0603A), Hex(0x3A2222), Hex(0x4A3030), Hex(0x7A5A4E), Hex(0x6E5046), Hex(0xFF6A1A)};  // volcano
        default: return {Hex(0x221A3E), Hex(0x5A3E7A), Hex(0x2E2A44), Hex(0x3A3650), Hex(0x5E5A72), Hex(0x555168), Hex(0xB36BFF)};  // ruins at night
    }
}

// Lanes: five rows, 96 px each, from y = 192 to y = 672 on the 1280x720 picture (top-down).
constexpr double kLaneTop = 192, kLaneHeight = 96;
constexpr int kLanes = 5;

void StagePicture(cairo_t* cr, int s, double w, double h) {
    const Stage st = StageLook(s);
    cairo_save(cr);
    cairo_scale(cr, w / 1280.0, h / 720.0);
    Scatter rnd(s * 977u);
    // Sky.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kLaneTop);
    cairo_pattern_add_color_stop_rgb(g, 0, st.skyTop.r, st.skyTop.g, st.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, st.skyBottom.r, st.skyBottom.g, st.skyBottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (s == 8) {
        for (int i = 0; i < 60; ++i) Disc(cr, rnd.Range(0, 1280), rnd.Range(0, 150), rnd.Range(1, 2.5), kWhite, 0);
        Disc(cr, 1080, 60, 34, Hex(0xF4F0D8), 0);
    } else if (s == 7) {
        Glow(cr, 1000, 170, 260, st.accent, 0.5);
    } else {
        Disc(cr, 1100, 62, 36, s == 4 ? Hex(0xFFFFFF) : Hex(0xFFF1A8), 0);
        for (int i = 0; i < 4; ++i) {
            const double x = rnd.Range(60, 1200), y = rnd.Range(30, 110);
            for (int k = 0; k < 3; ++k) Disc(cr, x + k * 26, y - (k == 1) * 12, 22, kWhite, 0);
        }
    }
    // Far silhouette band: buildings, trees, dunes, peaks.
    SetColour(cr, st.far);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kLaneTop);
    double x = 0;
    while (x < 1280) {
        const double bw = rnd.Range(50, 120), bh = rnd.Range(40, 110);
        if (s == 1 || s == 5 || s == 8) {
            cairo_line_to(cr, x, kLaneTop - bh);
            cairo_line_to(cr, x + bw, kLaneTop - bh);
        } else if (s == 2 || s == 6) {
            cairo_curve_to(cr, x, kLaneTop - bh, x + bw, kLaneTop - bh, x + bw, kLaneTop - 10);
        } else {
            cairo_line_to(cr, x + bw / 2, kLaneTop - bh);
            cairo_line_to(cr, x + bw, kLaneTop - 10);
        }
        x += bw;
    }
    cairo_line_to(cr, 1280, kLaneTop);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (s == 1 || s == 5 || s == 8) {
        // lit windows
        for (int i = 0; i < 40; ++i) {
            cairo_new_path(cr);
            cairo_rectangle(cr, rnd.Range(0, 1270), rnd.Range(kLaneTop - 90, kLaneTop - 14), 8, 10);
            SetColour(cr, s == 8 ? Hex(0xFFD860) : Lighter(st.far, 0.35), s == 8 ? 0.8 : 0.6);
            cairo_fill(cr);
        }
    }
    // Ground behind and below the lanes.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, kLaneTop - 14, 1280, 720 - kLaneTop + 14);
    SetColour(cr, st.ground);
    cairo_fill(cr);
    // Lanes: alternating rows with a darker edge line, checkered cells that read as build spots.
    for (int l = 0; l < kLanes; ++l) {
        const double y = kLaneTop + l * kLaneHeight;
        for (int c = 0; c < 16; ++c) {
            cairo_new_path(cr);
            cairo_rectangle(cr, c * 80, y, 80, kLaneHeight);
            SetColour(cr, (l + c) % 2 ? st.laneA : st.laneB);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, y + kLaneHeight - 4, 1280, 4);
        SetColour(cr, Darker(st.laneB, 0.8));
        cairo_fill(cr);
    }
    // Scattered ground detail (tufts, stones, cracks) kept small so lanes stay clear.
    for (int i = 0; i < 70; ++i) {
        const double px = rnd.Range(0, 1280), py = rnd.Range(kLaneTop + 6, 712);
        const double r = rnd.Range(2, 5);
        cairo_new_path(cr);
        cairo_arc(cr, px, py, r, 0, 2 * kPi);
        SetColour(cr, i % 2 ? Darker(st.laneA, 0.85) : Lighter(st.laneA, 0.2), 0.7);
        cairo_fill(cr);
    }
    // The defenders' barricade at the left edge.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, kLaneTop - 24, 34, 720 - kLaneTop + 24);
    FillOutline(cr, st.accent, 0);
    for (int k = 0; k < 12; ++k) {
        RoundRectPath(cr, 4, kLaneTop - 22 + k * 44, 40, 36, 6);
        FillOutline(cr, Lighter(st.accent, 0.15), 3, Darker(st.accent, 0.5));
    }
    // Road fog at the right edge where enemies enter.
    g = cairo_pattern_create_linear(1180, 0, 1280, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 1180, kLaneTop, 100, 720 - kLaneTop);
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
        RoundRectPath(cr, 0, 0, 400, 225, 18);
        cairo_clip(cr);
        StagePicture(cr, s, 400, 225);
        cairo_restore(cr);
        RoundRectPath(cr, 2, 2, 396, 221, 16);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Label(cr, std::to_string(s), 40, 40, 40, kWhite, 5);
        out.Write(thumb, "Textures/UI/Dialog/LevelSelect/" + std::to_string(s));
    }
}

void Burst(cairo_t* cr, double cx, double cy, double t, double size) {
    // t 0..1: a flash that grows into a fireball and leaves smoke.
    const double r = size * (0.3 + 0.7 * std::sqrt(t));
    const double fade = 1.0 - t;
    Glow(cr, cx, cy, r * 1.3, Hex(0xFFB020), 0.8 * fade);
    Star(cr, cx, cy, r, r * 0.6, 9, t * 2);
    FillOutline(cr, Mix(Hex(0xFFE14A), Hex(0xFF5A1F), t), 0);
    cairo_new_path(cr);
    Star(cr, cx, cy, r, r * 0.6, 9, t * 2);
    SetColour(cr, Hex(0xFF5A1F), fade);
    cairo_fill(cr);
    Disc(cr, cx, cy, r * 0.45 * fade, Hex(0xFFF6C0), 0);
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5 + 0.4;
        Disc(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9, r * 0.25 * t, Hex(0x6A6A6A), 0);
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
        FadedBurst(cr, 128, 128, i / 11.0, 110, i < 9 ? 1.0 : 1.0 - (i - 8) / 4.0);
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
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        Disc(cr, 32, 32, 14 * t, kInk, 0);
        out.Write(pic, "Textures/Effects/Hit/" + std::to_string(i));
    }
    // Poison cloud left by spitters.
    for (int i = 0; i < 6; ++i) {
        Picture pic(128, 96);
        cairo_t* cr = pic.cr();
        const double t = i / 5.0;
        for (int k = 0; k < 5; ++k)
            Glow(cr, 30 + k * 17 + 4 * std::sin(i + k), 56 - (k % 2) * 12 - 10 * t, 22 + 8 * t, Hex(0x8BDB3A), 0.75 * (1 - 0.5 * t));
        out.Write(pic, "Textures/Effects/Poison/" + std::to_string(i));
    }
    // Frozen overlay: an ice block laid over a frozen enemy.
    {
        Picture pic(128, 160);
        cairo_t* cr = pic.cr();
        RoundRectPath(cr, 10, 10, 108, 140, 14);
        SetColour(cr, Hex(0xBFEFFF), 0.55);
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x6FC3EF));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Limb(cr, 28, 30, 48, 20, 5, kWhite, 0);
        Limb(cr, 28, 46, 60, 26, 4, kWhite, 0);
        out.Write(pic, "Textures/Effects/Frozen");
    }
    // Smoke puff when a defender falls.
    for (int i = 0; i < 6; ++i) {
        Picture pic(96, 96);
        cairo_t* cr = pic.cr();
        const double t = i / 5.0;
        for (int k = 0; k < 4; ++k) Glow(cr, 30 + k * 12, 60 - 20 * t - (k % 2) * 8, 18 + 14 * t, Hex(0xDDDDDD), 0.8 * (1 - t));
        out.Write(pic, "Textures/Effects/Smoke/" + std::to_string(i));
    }
}

// Each defender's projectile, drawn flying right. Upgraded shots are bigger and gilded.
void Bullets(Output& out) {
    for (int id = 1; id <= 14; ++id) {
        for (int up = 0; up < 2; ++up) {
            Picture pic(96, 48);
            cairo_t* cr = pic.cr();
            cairo_translate(cr, 48, 24);
            const double k = up ? 1.7 : 1.4;
            cairo_scale(cr, k, k);
            switch (id) {
                case 1: Glow(cr, 0, 0, 14, Hex(0xC9A2FF), 0.9); Disc(cr, 0, 0, 6, Hex(0x7B4FD6), 2); break;
                case 2: case 11: {
                    cairo_new_path(cr);
                    cairo_arc(cr, -8, 0, 14, -1.1, 1.1);
                    SetColour(cr, id == 2 ? Hex(0xFFD27A) : kWhite);
                    cairo_set_line_width(cr, 5);
                    cairo_stroke(cr);
                    break;
                }
                case 3: Limb(cr, -20, 0, 14, 0, 2.5, Hex(0xD9C7A0), 1.5); { const double c[] = {14, -5, 22, 0, 14, 5}; Polygon(cr, c, 3); FillOutline(cr, Hex(0xB8C2CC), 1.5); } break;
                case 4: { const double c[] = {-10, -3, 14, 0, -10, 3}; Polygon(cr, c, 3); FillOutline(cr, Hex(0xDDE3EA), 1.5); } break;
                case 5: Disc(cr, 0, 0, 8, Hex(0x4E6B3A), 2.5); Limb(cr, 0, -8, 3, -12, 2, Hex(0xB0B0B0), 1); break;
                case 6: Glow(cr, 0, 0, 15, Hex(0xFF9E2C), 0.9); Disc(cr, 0, 0, 7, Hex(0xFFE14A), 0); break;
                case 7: { const double c[] = {-14, 0, 0, -6, 16, 0, 0, 6}; Polygon(cr, c, 4); FillOutline(cr, Hex(0xBFEFFF), 2, Hex(0x3F8FC0)); } break;
                case 8: { const double c[] = {-18, -2, -4, -6, -2, 0, 18, 2, 4, 6, 2, 0}; Polygon(cr, c, 6); FillOutline(cr, Hex(0xFFF06A), 1.5, Hex(0xC09000)); } break;
                case 9: Glow(cr, -6, 0, 14, Hex(0xFF5A1F), 0.7); Disc(cr, 2, 0, 8, Hex(0x3A3A3A), 2.5); break;
                case 10: Star(cr, 0, 0, 10, 4, 4, 0.4); FillOutline(cr, Hex(0xC9D2DA), 2); break;
                case 12: Glow(cr, 0, 0, 15, Hex(0xB36BFF), 0.9); Disc(cr, 0, 0, 6, Hex(0x2A0F40), 2, Hex(0xB36BFF)); break;
                case 13: RoundRectPath(cr, -10, -2.5, 20, 5, 2.5); FillOutline(cr, Hex(0xFFE07A), 1.5, Hex(0x8A6A10)); break;
                default: RoundRectPath(cr, -26, -3, 52, 6, 3); FillOutline(cr, Hex(0xFFF6C8), 0); Glow(cr, 0, 0, 16, Hex(0xFFE07A), 0.6); break;
            }
            if (up) {
                cairo_identity_matrix(cr);
                Disc(cr, 8, 8, 4, kGold, 1.5);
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
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 256, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0.06, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.9, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
        cairo_push_group(cr);
        for (int k = 0; k < 3; ++k) {
            RoundRectPath(cr, 0, 4 + 4 * k, 256, 24 - 8 * k, 12 - 4 * k);
            SetColour(cr, k == 2 ? Hex(b.core) : Hex(b.glow), k == 0 ? 0.35 : k == 1 ? 0.7 : 1.0);
            cairo_fill(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
        out.Write(pic, b.path);
    }
}

void Mine(cairo_t* cr, double cx, double cy, bool lit) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, 30, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, Hex(0x4A5240), 3);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 4, 16, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0x6A7458), 3);
    Disc(cr, cx, cy - 18, 4.5, lit ? Hex(0xFF3A1A) : Hex(0x7A2A20), 2);
    if (lit) Glow(cr, cx, cy - 18, 14, Hex(0xFF3A1A), 0.7);
}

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

void Skills(Output& out) {
    const Rgb colours[3] = {Hex(0x7A8A5A), Hex(0x6FC3EF), Hex(0xD9822B)};
    for (int s = 1; s <= 3; ++s) {
        Picture pic(128, 128);
        cairo_t* cr = pic.cr();
        Disc(cr, 64, 64, 58, colours[s - 1], 5);
        Disc(cr, 64, 64, 48, Lighter(colours[s - 1], 0.3), 0);
        if (s == 1) {
            Mine(cr, 64, 78, true);
        } else if (s == 2) {
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, 64, 64);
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
            for (int k = 0; k < 3; ++k) Limb(cr, 40 + k * 16, 86, 34 + k * 16, 104, 4, Hex(0xD93A2B), 2);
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
    // Mine: frames 0-4 idle blink, 5-18 the blast.
    for (int i = 0; i < 19; ++i) {
        Picture pic(256, 256);
        cairo_t* cr = pic.cr();
        if (i < 5) {
            Mine(cr, 128, 200, i % 2 == 0);
        } else {
            const double t = (i - 5) / 13.0;
            if (t < 0.25) Mine(cr, 128, 200, true);
            FadedBurst(cr, 128, 170, t, 100, t < 0.7 ? 1.0 : 1.0 - (t - 0.7) / 0.35);
        }
        out.Write(pic, "Textures/Skills/Skill_01/SkillAnimation/" + std::to_string(i));
    }
    // Freeze: an icy ring that spreads and settles.
    for (int i = 0; i < 12; ++i) {
        Picture pic(320, 320);
        cairo_t* cr = pic.cr();
        const double t = i / 11.0;
        Glow(cr, 160, 160, 150 * (0.3 + 0.7 * t), Hex(0xBFEFFF), 0.7 * (1 - 0.6 * t));
        cairo_new_path(cr);
        cairo_arc(cr, 160, 160, 150 * (0.3 + 0.7 * t), 0, 2 * kPi);
        SetColour(cr, kWhite, 1 - t * 0.7);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4 + t;
            const double r = 130 * (0.3 + 0.7 * t);
            const double c[] = {160 + r * std::cos(a) - 6, 160 + r * std::sin(a), 160 + (r + 22) * std::cos(a), 160 + (r + 22) * std::sin(a),
                                160 + r * std::cos(a) + 6, 160 + r * std::sin(a)};
            Polygon(cr, c, 3);
            FillOutline(cr, Hex(0xDDF6FF), 2, Hex(0x6FC3EF));
        }
        out.Write(pic, "Textures/Skills/Skill_02/SkillAnimation/" + std::to_string(i));
    }
    // Air strike: frames 0-3 the plane in flight (looping), 4 bomb bay open, 5-16 rockets falling.
    for (int i = 0; i < 17; ++i) {
        Picture pic(256, 160);
        cairo_t* cr = pic.cr();
        Plane(cr, 128, 40 + (i < 4 ? 2 * std::sin(i * kPi / 2) : 0), i % 2 ? 0.3 : 1.0);
        if (i >= 5) {
            const double t = (i - 5) / 11.0;
            for (int k = 0; k < 3; ++k) {
                const double y = 64 + 80 * std::fmod(t * 2 + k / 3.0, 1.0);
                const double x = 110 + k * 18;
                Limb(cr, x, y, x - 4, y + 16, 5, Hex(0xD93A2B), 2);
                Glow(cr, x + 1, y - 4, 7, Hex(0xFFB020), 0.8);
            }
        } else if (i == 4) {
            RoundRectPath(cr, 116, 48, 24, 8, 3);
            FillOutline(cr, kInk, 0);
        }
        out.Write(pic, "Textures/Skills/Skill_03/SkillAnimation/" + std::to_string(i));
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
        Disc(cr, 980, 430, 120, Hex(0xFFD27A), 0);
        for (int layer = 0; layer < 2; ++layer) {
            const Rgb c = layer == 0 ? Hex(0x5A3A5E) : Hex(0x2A1E36);
            const double base = layer == 0 ? 560 : 720;
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 720);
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
                RoundRectPath(cr, bx, y - 50, 34, 50, 10);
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

void DrawScenery(Jobs& jobs) {
    jobs.push_back(Backdrops);
    jobs.push_back(Backgrounds);
    jobs.push_back(Effects);
    jobs.push_back(Bullets);
    jobs.push_back(Beams);
    jobs.push_back(Skills);
}

}  // namespace artgen
