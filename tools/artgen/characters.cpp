// Units (facing right) and the Headquarters scientist, as parametric figures: a body plan and a
// dominant colour per type, posed frame by frame.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"
#include "tools/artgen/figure.hpp"

namespace artgen {
namespace {
using namespace figure;

// ---------------------------------------------------------------------------------- units --

enum class Body { Robe, Apron, Tunic, Armour, Slim };
enum class Head { TallHat, Bandana, Hood, Mask, Goggles, Visor, Crown, SpikyHair, Scarf, Kabuto, Helmet, Halo };
enum class Weapon { Staff, Hammer, Bow, Daggers, Grenade, Flamethrower, IceStaff, Gauntlet, Sling, Shuriken, Katana, ShadowOrb, Rifle, Sword };
enum class ShotKind { Cast, Melee, Throw, Gun, Bow };

struct UnitLook {
    Rgb main, second;
    Body body;
    Head head;
    Weapon weapon;
    double width = 1.0;  // broad figures > 1
    bool wings = false, tank = false, belt = false;
    Rgb shot;  // colour of the muzzle flash or spell
};

Rgb Skin() { return Hex(0xF2C9A0); }

UnitLook LookOfUnit(int id) {
    switch (id) {
        case 1: return {Hex(0x7B4FD6), Hex(0xF2D16B), Body::Robe, Head::TallHat, Weapon::Staff, 1.0, false, false, false, Hex(0xC9A2FF)};
        case 2: return {Hex(0xB87333), Hex(0x6B4226), Body::Apron, Head::Bandana, Weapon::Hammer, 1.35, false, false, false, Hex(0xFFD27A)};
        case 3: return {Hex(0x3E9B45), Hex(0x7A5230), Body::Tunic, Head::Hood, Weapon::Bow, 1.0, false, false, false, Hex(0xE8F5C8)};
        case 4: return {Hex(0x7D8590), Hex(0x3B3F46), Body::Slim, Head::Mask, Weapon::Daggers, 0.9, false, false, false, Hex(0xE6ECF2)};
        case 5: return {Hex(0xF08A24), Hex(0x5B4A3A), Body::Tunic, Head::Goggles, Weapon::Grenade, 1.1, false, false, true, Hex(0xFFB347)};
        case 6: return {Hex(0xE0392B), Hex(0x4A4A4A), Body::Tunic, Head::Visor, Weapon::Flamethrower, 1.15, false, true, false, Hex(0xFF9E2C)};
        case 7: return {Hex(0x9AD8F5), Hex(0xFFFFFF), Body::Robe, Head::Crown, Weapon::IceStaff, 1.0, false, false, false, Hex(0xDDF6FF)};
        case 8: return {Hex(0xF4D03F), Hex(0x3D5A80), Body::Tunic, Head::SpikyHair, Weapon::Gauntlet, 1.05, false, false, false, Hex(0xFFF6A0)};
        case 9: return {Hex(0xA8142B), Hex(0x2E2E2E), Body::Tunic, Head::Bandana, Weapon::Sling, 1.0, false, false, false, Hex(0xFF5A1F)};
        case 10: return {Hex(0x25272C), Hex(0x1FB5A8), Body::Slim, Head::Scarf, Weapon::Shuriken, 0.85, false, false, false, Hex(0xBFFFF7)};
        case 11: return {Hex(0x8E1B1B), Hex(0x2B2B2B), Body::Armour, Head::Kabuto, Weapon::Katana, 1.2, false, false, false, Hex(0xFFFFFF)};
        case 12: return {Hex(0x4A1E6B), Hex(0x9B59D0), Body::Robe, Head::Hood, Weapon::ShadowOrb, 1.0, false, false, false, Hex(0xB36BFF)};
        case 13: return {Hex(0x6B7B2F), Hex(0x3F4A1C), Body::Tunic, Head::Helmet, Weapon::Rifle, 1.1, false, false, true, Hex(0xFFE07A)};
        default: return {Hex(0xF4F1E8), Hex(0xE0B02A), Body::Armour, Head::Halo, Weapon::Sword, 1.1, true, false, false, Hex(0xFFF3B0)};
    }
}

ShotKind KindOf(Weapon w) {
    switch (w) {
        case Weapon::Staff: case Weapon::IceStaff: case Weapon::ShadowOrb: case Weapon::Gauntlet: return ShotKind::Cast;
        case Weapon::Hammer: case Weapon::Katana: case Weapon::Sword: return ShotKind::Melee;
        case Weapon::Grenade: case Weapon::Sling: case Weapon::Shuriken: case Weapon::Daggers: return ShotKind::Throw;
        case Weapon::Bow: return ShotKind::Bow;
        default: return ShotKind::Gun;
    }
}

struct UnitPose {
    double bob = 0, lean = 0;
    double front = 0.25, back = 1.2;  // arm angles (0 = forward, positive = down)
    double legF = 0.08, legB = -0.08;
    double recoil = 0;   // weapon pulled back along the arm
    double flash = 0;    // 0..1 muzzle flash / spell burst
    double draw = 0;     // bow string pull 0..1
    double slash = 0;    // melee arc 0..1
    bool holding = true; // thrown weapon still in hand
    double reload = 0;   // 0..1 how far the back hand brings up fresh ammunition
};

// Resting arm angle of each weapon's front arm.
double RestArm(Weapon w) {
    switch (KindOf(w)) {
        case ShotKind::Melee: return w == Weapon::Hammer ? -1.1 : -0.6;
        case ShotKind::Throw: return 0.7;
        case ShotKind::Gun: return 0.15;
        case ShotKind::Bow: return 0.0;
        default: return 0.35;
    }
}

void DrawWeapon(cairo_t* cr, const UnitLook& u, const UnitPose& p, Point hand, double armAngle, bool up) {
    const double k = up ? 1.3 : 1.0;
    const Rgb wood = Hex(0x7A5230);
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    switch (u.weapon) {
        case Weapon::Staff: case Weapon::IceStaff: {
            Limb(cr, 0, 26 * k, 0, -40 * k, 5, u.weapon == Weapon::Staff ? wood : Hex(0xE8F4FA), 2.5);
            const Point top{0, -44 * k};
            Glow(cr, top.x, top.y, (14 + 18 * p.flash) * k, u.shot, 0.8);
            if (u.weapon == Weapon::Staff) {
                Disc(cr, top.x, top.y, 7 * k, u.main, 2.5);
                Disc(cr, top.x - 2, top.y - 2, 2.5 * k, kWhite, 0);
            } else {
                const double c[] = {0, -60 * k, 8 * k, -44 * k, 0, -30 * k, -8 * k, -44 * k};
                Polygon(cr, c, 4);
                FillOutline(cr, Hex(0x7FD4F7), 2.5);
            }
            break;
        }
        case Weapon::ShadowOrb: case Weapon::Gauntlet: {
            const bool orb = u.weapon == Weapon::ShadowOrb;
            if (!orb) {
                RoundRectPath(cr, -9 * k, -9 * k, 18 * k, 18 * k, 5);
                FillOutline(cr, u.second, 2.5);
                for (int i = 0; i < 3; ++i) {
                    cairo_new_path(cr);
                    cairo_rectangle(cr, -9 * k + i * 6 * k, -9 * k, 3 * k, 18 * k);
                    FillOutline(cr, Hex(0xD98E04), 0);
                }
            }
            Glow(cr, 12 * k, 0, (12 + 22 * p.flash) * k, u.shot, 0.9);
            if (orb) Disc(cr, 10 * k, -2, 8 * k, Hex(0x2A0F40), 2.5, u.shot);
            break;
        }
        case Weapon::Hammer: {
            cairo_rotate(cr, armAngle);
            Limb(cr, -6, 0, 34 * k, 0, 5, wood, 2.5);
            RoundRectPath(cr, 30 * k, -13 * k, 16 * k, 26 * k, 3);
            FillOutline(cr, up ? kGold : Hex(0x8D96A0), 3);
            break;
        }
        case Weapon::Katana: case Weapon::Sword: {
            cairo_rotate(cr, armAngle);
            Limb(cr, -4, 0, 6, 0, 5, Hex(0x3A2A20), 2);
            Limb(cr, 6, -7, 6, 7, 3, u.weapon == Weapon::Sword ? kGold : Hex(0x333333), 2);
            cairo_new_path(cr);
            cairo_move_to(cr, 8, -3);
            cairo_line_to(cr, 8 + 44 * k, -3);
            cairo_line_to(cr, 14 + 44 * k, 0);
            cairo_line_to(cr, 8, 3);
            cairo_close_path(cr);
            FillOutline(cr, Hex(0xEEF3F7), 2);
            break;
        }
        case Weapon::Bow: {
            cairo_new_path(cr);
            cairo_arc(cr, -10, 0, 30 * k, -1.15, 1.15);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 8);
            cairo_stroke_preserve(cr);
            SetColour(cr, up ? kGold : wood);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            const double ex = -10 + 30 * k * std::cos(1.15), ey = 30 * k * std::sin(1.15);
            const double pull = -14 * p.draw;
            SetColour(cr, Hex(0xEEEEEE));
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, ex, -ey);
            cairo_line_to(cr, pull, 0);
            cairo_line_to(cr, ex, ey);
            cairo_stroke(cr);
            if (p.holding) Limb(cr, pull, 0, pull + 40 * k, 0, 2.5, Hex(0xD9C7A0), 1.5);
            break;
        }
        case Weapon::Daggers: {
            cairo_rotate(cr, armAngle);
            const double c[] = {2, -3, 24 * k, 0, 2, 3};
            Polygon(cr, c, 3);
            FillOutline(cr, Hex(0xDDE3EA), 2);
            Limb(cr, -4, 0, 2, 0, 4, up ? kGold : u.second, 1.5);
            break;
        }
        case Weapon::Grenade: case Weapon::Sling: {
            if (!p.holding) break;
            const Rgb ball = u.weapon == Weapon::Grenade ? Hex(0x4E6B3A) : Hex(0x3A3A3A);
            Disc(cr, 4, 0, 8 * k, ball, 2.5);
            Limb(cr, 4, -8 * k, 6, -13 * k, 2, u.weapon == Weapon::Grenade ? Hex(0xB0B0B0) : Hex(0xFF8A1F), 1);
            if (u.weapon == Weapon::Sling) Glow(cr, 6, -14 * k, 6, Hex(0xFFD040), 0.9);
            break;
        }
        case Weapon::Shuriken: {
            if (!p.holding) break;
            Star(cr, 6, 0, 9 * k, 3.5 * k, 4, 0.3);
            FillOutline(cr, Hex(0xC9D2DA), 2);
            Disc(cr, 6, 0, 2, u.second, 0);
            break;
        }
        case Weapon::Flamethrower: case Weapon::Rifle: {
            cairo_rotate(cr, armAngle * 0.3);
            const double back = -p.recoil;
            if (u.weapon == Weapon::Rifle) {
                RoundRectPath(cr, back - 16, -5, 56 * k, 9, 3);
                FillOutline(cr, Hex(0x3C3C3C), 2.5);
                RoundRectPath(cr, back - 22, -4, 14, 12, 3);
                FillOutline(cr, wood, 2.5);
                if (up) {
                    cairo_new_path(cr);
                    cairo_rectangle(cr, back + 4, -9, 18, 5);
                    FillOutline(cr, kGold, 2);
                }
            } else {
                RoundRectPath(cr, back - 10, -6, 46 * k, 11, 4);
                FillOutline(cr, Hex(0x5A5F66), 2.5);
                RoundRectPath(cr, back - 10 + 46 * k - 4, -8, 10, 15, 3);
                FillOutline(cr, up ? kGold : Hex(0x2F3236), 2.5);
            }
            const double mx = back + (u.weapon == Weapon::Rifle ? 40 * k : 42 * k);
            if (p.flash > 0) {
                if (u.weapon == Weapon::Rifle) {
                    Star(cr, mx + 10, -1, 14 * p.flash * k, 5 * k, 6, 0);
                    FillOutline(cr, u.shot, 1.5, Hex(0xFF7A00));
                } else {
                    for (int i = 0; i < 3; ++i) {
                        const double r = (7 + 4 * i) * p.flash;
                        Disc(cr, mx + 8 + 11 * i * p.flash, -2 - 2 * i, r, Mix(Hex(0xFFE14A), Hex(0xFF4A1F), i / 2.0), 0);
                    }
                }
            }
            break;
        }
    }
    cairo_restore(cr);
}

void DrawHeadwear(cairo_t* cr, const UnitLook& u, Point h, double r, bool up) {
    const Rgb trim = up ? kGold : u.second;
    switch (u.head) {
        case Head::TallHat: {
            const double c[] = {h.x - r - 8, h.y - r * 0.55, h.x + r + 8, h.y - r * 0.55, h.x + 2, h.y - r - 36, h.x - 8, h.y - r - 26};
            Polygon(cr, c, 4);
            FillOutline(cr, u.main, 3);
            Limb(cr, h.x - r - 6, h.y - r * 0.6, h.x + r + 6, h.y - r * 0.6, 4, trim, 2);
            Star(cr, h.x + 1, h.y - r - 14, 5, 2, 5);
            FillOutline(cr, trim, 0);
            break;
        }
        case Head::Bandana:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y, r, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutline(cr, u.weapon == Weapon::Sling ? u.main : Hex(0x8A2B1E), 3);
            Limb(cr, h.x - r, h.y - 2, h.x - r - 9, h.y + 5, 4, u.weapon == Weapon::Sling ? u.main : Hex(0x8A2B1E), 2);
            break;
        case Head::Hood: {
            cairo_new_path(cr);
            cairo_arc(cr, h.x - 2, h.y, r + 5, kPi * 0.55, kPi * 2.15);
            cairo_line_to(cr, h.x - r - 10, h.y + r + 4);
            cairo_close_path(cr);
            FillOutline(cr, u.main, 3);
            cairo_new_path(cr);
            cairo_arc(cr, h.x + 4, h.y + 2, r * 0.75, 0, 2 * kPi);
            FillOutline(cr, u.weapon == Weapon::ShadowOrb ? Hex(0x14061F) : Skin(), 0);
            if (u.weapon == Weapon::ShadowOrb) {
                Disc(cr, h.x + 6, h.y, 2.2, u.shot, 0);
                Disc(cr, h.x + 12, h.y, 2.2, u.shot, 0);
            }
            if (up) Limb(cr, h.x - 4, h.y - r - 4, h.x + r + 2, h.y - r + 4, 3, kGold, 1.5);
            break;
        }
        case Head::Mask:
            cairo_new_path(cr);
            cairo_rectangle(cr, h.x - r * 0.2, h.y - 4, r * 1.25, 8);
            FillOutline(cr, u.second, 2);
            Disc(cr, h.x + r * 0.55, h.y - 1, 2, kWhite, 0);
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y, r, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutline(cr, u.main, 3);
            if (up) Limb(cr, h.x - r, h.y - 1, h.x + r, h.y - 1, 2, kGold, 1);
            break;
        case Head::Goggles:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y, r, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutline(cr, Hex(0x6B4A2E), 3);
            Limb(cr, h.x - r, h.y - 3, h.x + r, h.y - 3, 4, Hex(0x333333), 1.5);
            Disc(cr, h.x + r * 0.5, h.y - 4, 5.5, up ? kGold : Hex(0x9EE8FF), 2.5);
            break;
        case Head::Visor:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y, r + 2, 0, 2 * kPi);
            FillOutline(cr, u.main, 3);
            RoundRectPath(cr, h.x + 1, h.y - 6, r + 2, 11, 4);
            FillOutline(cr, up ? kGold : Hex(0x2B2B2B), 2);
            break;
        case Head::Crown: {
            const double c[] = {h.x - r, h.y - r + 3, h.x - r + 2, h.y - r - 12, h.x - 3, h.y - r - 4, h.x + 2, h.y - r - 16,
                                h.x + 6, h.y - r - 4, h.x + r - 1, h.y - r - 12, h.x + r, h.y - r + 3};
            Polygon(cr, c, 7);
            FillOutline(cr, up ? kGold : Hex(0xBFEFFF), 2.5);
            break;
        }
        case Head::SpikyHair: {
            std::vector<double> c;
            for (int i = 0; i <= 6; ++i) {
                const double a = kPi + kPi * i / 6.0;
                const double rr = i % 2 == 0 ? r + 1 : r + 11;
                c.push_back(h.x + rr * std::cos(a) - (i % 2) * 3);
                c.push_back(h.y + rr * std::sin(a));
            }
            Polygon(cr, c.data(), 7);
            FillOutline(cr, up ? kGold : u.main, 2.5);
            break;
        }
        case Head::Scarf:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y, r, 0, 2 * kPi);
            FillOutline(cr, u.main, 3);
            RoundRectPath(cr, h.x - 1, h.y - 5, r + 1, 7, 3);
            FillOutline(cr, Skin(), 0);
            Disc(cr, h.x + r * 0.55, h.y - 1.5, 1.8, kInk, 0);
            Limb(cr, h.x - r, h.y + r * 0.6, h.x + r * 0.6, h.y + r * 0.7, 6, u.second, 2);
            Limb(cr, h.x - r, h.y + r * 0.6, h.x - r - 18, h.y + r * 0.2, 5, u.second, 2);
            if (up) Limb(cr, h.x - r, h.y - r * 0.4, h.x + r * 0.3, h.y - r * 0.7, 2.5, kGold, 1);
            break;
        case Head::Kabuto: {
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y, r + 3, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutline(cr, u.second, 3);
            const double c[] = {h.x - 2, h.y - r - 2, h.x - 12, h.y - r - 18, h.x, h.y - r - 8, h.x + 12, h.y - r - 18, h.x + 2, h.y - r - 2};
            Polygon(cr, c, 5);
            FillOutline(cr, kGold, 2);
            Limb(cr, h.x - r - 4, h.y, h.x - r + 2, h.y + 6, 5, u.main, 2);
            break;
        }
        case Head::Helmet:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y - 1, r + 3, kPi * 0.95, kPi * 2.05);
            cairo_close_path(cr);
            FillOutline(cr, u.main, 3);
            Limb(cr, h.x - r - 3, h.y - 1, h.x + r + 5, h.y - 1, 3, u.second, 1.5);
            if (up) Star(cr, h.x, h.y - r + 1, 5, 2, 5), FillOutline(cr, kGold, 1);
            break;
        case Head::Halo:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y, r, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutline(cr, Hex(0xF7E08A), 3);
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, h.x, h.y - r - 8);
            cairo_scale(cr, 1, 0.35);
            cairo_arc(cr, 0, 0, r * 0.9, 0, 2 * kPi);
            cairo_restore(cr);
            SetColour(cr, kGold);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
    }
}

void DrawUnit(cairo_t* cr, const UnitLook& u, const UnitPose& p, bool up) {
    const double w = 30 * u.width;
    const Point hip{0, -44 + p.bob};
    const Point neck{hip.x + 34 * std::sin(p.lean), hip.y - 34 * std::cos(p.lean)};
    const Point head{neck.x + 15 * std::sin(p.lean) + 1, neck.y - 15 * std::cos(p.lean)};
    const Point shoulder{neck.x + 2, neck.y + 5};
    const double hr = 14;
    const Rgb legs = u.body == Body::Robe ? u.main : Darker(u.second, 0.9);
    const Rgb boots = Hex(0x3A2A22);
    if (up) Glow(cr, hip.x, hip.y - 14, 66, u.shot, 0.35);

    // Behind the body: wings, fuel tank.
    if (u.wings) {
        for (int s = 0; s < 2; ++s) {
            const double dx = s == 0 ? -10 : -4;
            const double c[] = {neck.x + dx, neck.y + 6, neck.x + dx - 34 - 6 * s, neck.y - 26 + p.bob,
                                neck.x + dx - 46, neck.y + 2, neck.x + dx - 30, neck.y + 30};
            Polygon(cr, c, 4);
            FillOutline(cr, s == 0 ? Hex(0xE8E4D6) : kWhite, 2.5, up ? Hex(0xB8860B) : kInk);
        }
    }
    if (u.tank) {
        RoundRectPath(cr, neck.x - w / 2 - 14, neck.y + 2, 16, 32, 7);
        FillOutline(cr, Hex(0x9E9E9E), 3);
        Limb(cr, neck.x - w / 2 - 6, neck.y + 30, shoulder.x + 22, shoulder.y + 20, 3, kInk, 0);
    }

    // Back leg and back arm.
    if (u.body != Body::Robe) {
        const Point f = Down({hip.x - 4, hip.y}, p.legB, 42 + p.bob);
        Limb(cr, hip.x - 4, hip.y, f.x, f.y, 10, Darker(legs, 0.8));
        Limb(cr, f.x - 1, f.y - 2, f.x + 6, f.y - 2, 8, boots);
    }
    const Point bh = Along(shoulder, p.back, 28);
    Limb(cr, shoulder.x - 3, shoulder.y, bh.x - 3, bh.y, 8, Darker(u.main, 0.8));
    if (u.weapon == Weapon::Daggers) DrawWeapon(cr, u, p, {bh.x - 3, bh.y}, p.back, up);
    if (p.reload > 0.3) {
        // fresh ammunition in the back hand
        switch (KindOf(u.weapon)) {
            case ShotKind::Gun:
                RoundRectPath(cr, bh.x - 8, bh.y - 5, 12, 14, 2);
                FillOutline(cr, u.weapon == Weapon::Rifle ? Hex(0x4A4A4A) : Hex(0xB0B0B0), 2);
                break;
            case ShotKind::Cast:
                Glow(cr, bh.x - 3, bh.y, 12 * p.reload, u.shot, 0.9);
                Star(cr, bh.x - 3, bh.y, 6 * p.reload, 2, 4, 0);
                FillOutline(cr, kWhite, 0);
                break;
            case ShotKind::Bow:
                Limb(cr, bh.x - 20, bh.y - 6, bh.x + 10, bh.y + 4, 2.5, Hex(0xD9C7A0), 1.5);
                break;
            case ShotKind::Melee:
                Star(cr, bh.x - 3, bh.y - 2, 7 * p.reload, 2.5, 4, 0.4);
                FillOutline(cr, Hex(0xFFF6A0), 1.5);
                break;
            case ShotKind::Throw:
                break;  // the next throwable comes back into the front hand
        }
    }

    // Front leg.
    if (u.body != Body::Robe) {
        const Point f = Down({hip.x + 4, hip.y}, p.legF, 42 + p.bob);
        Limb(cr, hip.x + 4, hip.y, f.x, f.y, 10, legs);
        Limb(cr, f.x, f.y - 2, f.x + 7, f.y - 2, 8, boots);
    }

    // Torso.
    cairo_save(cr);
    cairo_translate(cr, hip.x, hip.y);
    cairo_rotate(cr, p.lean);
    if (u.body == Body::Robe) {
        const double sway = p.bob * 0.6;
        const double c[] = {-w / 2, -34, w / 2, -34, w / 2 + 10 + sway, 44 - p.bob, -w / 2 - 10 + sway, 44 - p.bob};
        Polygon(cr, c, 4);
        FillOutline(cr, u.main, 3);
        Limb(cr, -w / 2 - 8 + sway, 40 - p.bob, w / 2 + 8 + sway, 40 - p.bob, 3, up ? kGold : u.second, 0);
        Limb(cr, 0, -32, 0, 38 - p.bob, 3, up ? kGold : u.second, 0);
    } else {
        RoundRectPath(cr, -w / 2, -36, w, 40, u.body == Body::Slim ? 10 : 7);
        FillOutline(cr, u.main, 3);
        if (u.body == Body::Apron) {
            RoundRectPath(cr, -w / 2 + 6, -22, w - 10, 30, 4);
            FillOutline(cr, u.second, 2.5);
        } else if (u.body == Body::Armour) {
            for (int i = 0; i < 3; ++i) Limb(cr, -w / 2 + 3, -26 + i * 9, w / 2 - 3, -26 + i * 9, 2, Darker(u.main, 0.65), 0);
            cairo_new_path(cr);
            cairo_arc(cr, 4, -32, 11, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutline(cr, up ? kGold : u.second, 2.5);
        }
        // belt
        Limb(cr, -w / 2 + 2, -2, w / 2 - 2, -2, 5, up ? kGold : Hex(0x3A2A22), 0);
        if (u.belt)
            for (int i = 0; i < 3; ++i) Disc(cr, -w / 2 + 6 + i * (w - 12) / 2, 3, 4, u.weapon == Weapon::Grenade ? Hex(0x4E6B3A) : Hex(0x9C8A4A), 1.5);
        if (up) {
            RoundRectPath(cr, -w / 2, -36, w, 40, 7);
            SetColour(cr, kGold);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    if (up) {
        Star(cr, w / 6, -24, 6, 2.5, 5);
        FillOutline(cr, kGold, 1.5);
    }
    cairo_restore(cr);

    // Head.
    const bool fullHelmet = u.head == Head::Visor || u.head == Head::Scarf;
    if (!fullHelmet) {
        Disc(cr, head.x, head.y, hr, Skin(), 3);
        Disc(cr, head.x + hr * 0.5, head.y - 1, 1.8, kInk, 0);
    }
    DrawHeadwear(cr, u, head, hr, up);

    // Front arm and weapon.
    const Point fh = Along(shoulder, p.front, 28);
    Limb(cr, shoulder.x + 2, shoulder.y, fh.x, fh.y, 8, u.main);
    if (u.weapon == Weapon::Rifle || u.weapon == Weapon::Flamethrower) {
        const Point sup = Along(fh, p.front * 0.3, 20 - p.recoil);
        Limb(cr, shoulder.x + 2, shoulder.y + 4, sup.x, sup.y + 2, 7, Darker(u.main, 0.9));
    }
    DrawWeapon(cr, u, p, fh, p.front, up);
    Disc(cr, fh.x, fh.y, 4.5, Skin(), 2);

    // Spell burst or melee arc in front of the figure.
    if (p.flash > 0 && KindOf(u.weapon) == ShotKind::Cast) {
        const Point c = Along(fh, 0, 24);
        Glow(cr, c.x, c.y - 6, 26 * p.flash * (up ? 1.3 : 1.0), u.shot, 0.9);
        Star(cr, c.x, c.y - 6, 12 * p.flash, 4 * p.flash, u.weapon == Weapon::Gauntlet ? 7 : 4, 0.2);
        FillOutline(cr, kWhite, 0);
    }
    if (p.slash > 0) {
        cairo_new_path(cr);
        cairo_arc(cr, shoulder.x, shoulder.y + 10, 52 * (up ? 1.2 : 1.0), -1.4, -1.4 + 2.2 * p.slash);
        SetColour(cr, u.shot, 0.85);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        if (u.weapon == Weapon::Hammer && p.slash > 0.9) {
            cairo_save(cr);
            cairo_translate(cr, 62, -6);
            cairo_scale(cr, 1.0, 0.35);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
            cairo_restore(cr);
            SetColour(cr, u.shot, 0.8);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
}

UnitPose Rest(const UnitLook& u, int i, int n) {
    UnitPose p;
    p.front = RestArm(u.weapon);
    p.bob = 1.5 * Wave(i, n);
    p.front += 0.05 * Wave(i, n, 0.25);
    p.back = 1.25 + 0.08 * Wave(i, n, 0.5);
    if (KindOf(u.weapon) == ShotKind::Bow) p.draw = 0.2;
    return p;
}

UnitPose ShootPose(const UnitLook& u, int i, int n) {
    UnitPose p = Rest(u, 0, n);
    const double t = double(i) / n;
    switch (KindOf(u.weapon)) {
        case ShotKind::Gun: {
            static const double recoil[] = {0, 2, 7, 4, 2, 0};
            static const double flash[] = {0, 0, 1, 0.6, 0, 0};
            p.recoil = recoil[i % 6];
            p.flash = flash[i % 6];
            p.lean = -0.03 * p.recoil;
            break;
        }
        case ShotKind::Cast: {
            static const double arm[] = {0.3, 0.0, -0.35, -0.2, 0.05, 0.25};
            static const double flash[] = {0.1, 0.35, 1, 0.6, 0.25, 0.1};
            p.front = arm[i % 6];
            p.flash = flash[i % 6];
            break;
        }
        case ShotKind::Melee: {
            static const double arm[] = {-1.2, -1.7, -2.0, 0.3, 0.55, -0.3};
            static const double slash[] = {0, 0, 0, 1, 0.6, 0};
            p.front = arm[i % 6];
            p.slash = slash[i % 6];
            p.lean = i % 6 >= 3 && i % 6 <= 4 ? 0.15 : -0.05;
            break;
        }
        case ShotKind::Throw: {
            static const double arm[] = {0.7, -1.5, -2.4, -0.4, 0.4, 0.7};
            p.front = arm[i % 6];
            p.holding = i % 6 < 3 || i % 6 == 5;
            p.lean = i % 6 == 3 ? 0.15 : 0;
            p.legF = i % 6 == 3 ? 0.3 : 0.08;
            break;
        }
        case ShotKind::Bow: {
            static const double drawn[] = {0.2, 0.6, 1.0, 0, 0, 0.1};
            p.draw = drawn[i % 6];
            p.holding = i % 6 < 3 || i % 6 == 5;
            p.back = 0.1;
            break;
        }
    }
    (void)t;
    return p;
}

UnitPose ReloadPose(const UnitLook& u, int i, int n) {
    UnitPose p = Rest(u, i, n);
    const double s = std::sin(kPi * i / (n - 1));
    p.front = RestArm(u.weapon) + 0.9 * s;
    p.back = 1.25 - 1.6 * s;
    p.bob = -1.5 * s;
    p.recoil = 4 * s;
    p.reload = s;
    if (KindOf(u.weapon) == ShotKind::Throw) p.holding = i > n / 2;
    return p;
}

void UnitFrame(Output& out, const std::string& folder, const UnitLook& u, bool up, const UnitPose& pose, bool dead, int i, int n) {
    Picture pic(kUnitWidth, kUnitHeight);
    cairo_t* cr = pic.cr();
    cairo_translate(cr, kUnitWidth / 2.0, kUnitHeight - 10.0);
    // ground shadow
    cairo_save(cr);
    cairo_scale(cr, 1, 0.22);
    Glow(cr, dead ? 30 : 0, 0, 44, kInk, 0.35);
    cairo_restore(cr);
    if (dead) BeginFall(cr, i, n, 100);
    DrawUnit(cr, u, pose, up);
    if (dead) EndFall(cr, i, n);
    out.Write(pic, folder + "/" + std::to_string(i));
}

void UnitIcon(Output& out, int id, const UnitLook& u) {
    Picture pic(128, 128);
    cairo_t* cr = pic.cr();
    RoundRectPath(cr, 4, 4, 120, 120, 18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 128);
    const Rgb a = Lighter(u.main, 0.35), b = Darker(u.main, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    RoundRectPath(cr, 6, 6, 116, 116, 16);
    cairo_clip(cr);
    cairo_translate(cr, 58, 178);
    cairo_scale(cr, 1.45, 1.45);
    DrawUnit(cr, u, Rest(u, 0, 4), false);
    cairo_restore(cr);
    out.Write(pic, "Textures/Characters/Units/Unit_" + Id2(id) + "/Icon");
}

}  // namespace

void DrawUnits(Jobs& jobs) {
    for (int id = 1; id <= 14; ++id) jobs.push_back([id](Output& out) {
        const UnitLook u = LookOfUnit(id);
        for (int up = 0; up < 2; ++up) {
            const std::string base = "Textures/Characters/Units/Unit_" + Id2(id) + (up ? "/Upgrade" : "/Normal");
            for (int i = 0; i < kUnitIdleFrames; ++i) UnitFrame(out, base + "/Idle", u, up, Rest(u, i, kUnitIdleFrames), false, i, kUnitIdleFrames);
            for (int i = 0; i < kUnitShootFrames; ++i) UnitFrame(out, base + "/Shoot", u, up, ShootPose(u, i, kUnitShootFrames), false, i, kUnitShootFrames);
            for (int i = 0; i < kUnitReloadFrames; ++i) UnitFrame(out, base + "/Reload", u, up, ReloadPose(u, i, kUnitReloadFrames), false, i, kUnitReloadFrames);
            for (int i = 0; i < kUnitDeadFrames; ++i) UnitFrame(out, base + "/Dead", u, up, Rest(u, 0, kUnitDeadFrames), true, i, kUnitDeadFrames);
        }
        UnitIcon(out, id, u);
    });
    // Locked unit: a dark silhouette with a question mark.
    jobs.push_back([](Output& out) {
    Picture pic(128, 128);
    cairo_t* cr = pic.cr();
    RoundRectPath(cr, 4, 4, 120, 120, 18);
    FillOutline(cr, Hex(0x3A3F47), 4);
    Label(cr, "?", 64, 64, 64, Hex(0xBFC5CC), 5);
    out.Write(pic, "Textures/Characters/Units/unit_lock");
    });
}

void DrawScientist(Jobs& jobs) {
    jobs.push_back([](Output& out) {
    // The Headquarters scientist: white lab coat, goggles on the forehead, a flask.
    UnitLook s{Hex(0xF5F7FA), Hex(0x3D7DD8), Body::Tunic, Head::Goggles, Weapon::Staff, 1.1, false, false, false, Hex(0x7CFFB0)};
    auto frame = [&](const std::string& folder, int i, int n, bool dead) {
        Picture pic(kUnitWidth, kUnitHeight);
        cairo_t* cr = pic.cr();
        cairo_translate(cr, kUnitWidth / 2.0, kUnitHeight - 10.0);
        UnitPose p = Rest(s, i, n);
        p.front = 0.2 + 0.5 * Wave(i, n, 0.1);
        if (dead) BeginFall(cr, i, n, 100);
        UnitLook body = s;
        body.weapon = Weapon::Grenade;  // a round flask in the hand
        DrawUnit(cr, body, p, false);
        const Point hand = Along({2, -44 + p.bob - 34 + 5}, p.front, 28);
        Glow(cr, hand.x + 4, hand.y, 12, s.shot, 0.7 + 0.3 * Wave(i, n));
        if (dead) EndFall(cr, i, n);
        out.Write(pic, folder + "/" + std::to_string(i));
    };
    for (int i = 0; i < 16; ++i) frame("Textures/Characters/Units/Scientist/Idle", i, 16, false);
    for (int i = 0; i < 10; ++i) frame("Textures/Characters/Units/Scientist/Dead", i, 10, true);
    });
}

}  // namespace artgen
