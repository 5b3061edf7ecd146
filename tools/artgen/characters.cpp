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
// Picks the case in DrawHeadwear and the icon framing in TopOf. A new value without a case there
// leaves a bare head and gets the default height of 112.
enum class Head { TallHat, Bandana, Hood, Mask, Goggles, Visor, Crown, SpikyHair, Scarf, Kabuto, Helmet, Halo, FlameHair, Lab };
// Drives both the picture in DrawWeapon and, through KindOf, the animation. A new value that
// KindOf doesn't list is animated as a gun, and without a case in DrawWeapon the hand stays empty.
enum class Weapon { Staff, Hammer, Bow, Daggers, Grenade, Flamethrower, IceStaff, Gauntlet, Sling, Shuriken, Katana, ShadowOrb, Rifle, Sword, Flask };
// The way a weapon is animated: it selects the resting arm, the beats of ShootPose, what the back
// hand brings up in a reload and the follow-through in DrawShotEffects.
enum class ShotKind { Cast, Melee, Throw, Gun, Bow };

// What stays the same about a figure from frame to frame. The looks below fill it by position, so
// a new field belongs at the end; one put in the middle would shift the values after it.
struct UnitLook {
    Rgb main, second;
    Body body;
    Head head;
    Weapon weapon;
    double width = 1.0;  // broad figures > 1
    bool wings = false, tank = false, belt = false;
    Rgb shot;  // colour of the muzzle flash or spell
    bool coat = false;  // a long lab coat over the tunic
};

Rgb Skin() { return Hex(0xF2C9A0); }

// Ids 1 to 13 have their own case; 14, and whatever else is passed, gets the winged swordsman of
// the default.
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
        case 9: return {Hex(0xA8142B), Hex(0x2E2E2E), Body::Tunic, Head::FlameHair, Weapon::Sling, 1.0, false, false, false, Hex(0xFF5A1F)};
        case 10: return {Hex(0x25272C), Hex(0x1FB5A8), Body::Slim, Head::Scarf, Weapon::Shuriken, 0.85, false, false, false, Hex(0xBFFFF7)};
        case 11: return {Hex(0x8E1B1B), Hex(0x2B2B2B), Body::Armour, Head::Kabuto, Weapon::Katana, 1.2, false, false, false, Hex(0xFFFFFF)};
        case 12: return {Hex(0x4A1E6B), Hex(0x9B59D0), Body::Robe, Head::Hood, Weapon::ShadowOrb, 1.0, false, false, false, Hex(0xB36BFF)};
        case 13: return {Hex(0x6B7B2F), Hex(0x3F4A1C), Body::Tunic, Head::Helmet, Weapon::Rifle, 1.1, false, false, true, Hex(0xFFE07A)};
        default: return {Hex(0xF4F1E8), Hex(0xE0B02A), Body::Armour, Head::Halo, Weapon::Sword, 1.1, true, false, false, Hex(0xFFF3B0)};
    }
}

ShotKind KindOf(Weapon w) {
    switch (w) {
        // the paladin's sword sends a ray rather than a cut: it is cast like a spell
        case Weapon::Staff: case Weapon::IceStaff: case Weapon::ShadowOrb: case Weapon::Gauntlet: case Weapon::Sword: return ShotKind::Cast;
        case Weapon::Hammer: case Weapon::Katana: return ShotKind::Melee;
        case Weapon::Grenade: case Weapon::Sling: case Weapon::Shuriken: case Weapon::Daggers: case Weapon::Flask: return ShotKind::Throw;
        case Weapon::Bow: return ShotKind::Bow;
        // Flamethrower and Rifle are the weapons that end up here.
        default: return ShotKind::Gun;
    }
}

// One frame of animation, as offsets from a neutral stance. Rest fills the base, ShootPose,
// ReloadPose and DeadPose overwrite parts of it, and DrawUnit and its helpers read it. Angles are
// radians and lengths are in the figure's own units, before the icon's scaling. The defaults
// switch the effects off, so a pose sets just what it needs.
struct UnitPose {
    // bob moves the hip down when positive, and the upper body goes with it; lean tilts the torso
    // forward, to the right, when positive.
    double bob = 0, lean = 0;
    double front = 0.25, back = 1.2;  // arm angles (0 = forward, positive = down)
    double legF = 0.08, legB = -0.08;
    double recoil = 0;   // weapon pulled back along the arm
    double flash = 0;    // 0..1 muzzle flash / spell burst
    double draw = 0;     // bow string pull 0..1
    double slash = 0;    // melee arc 0..1
    bool holding = true; // thrown weapon still in hand
    double reload = 0;   // 0..1 how far the back hand brings up fresh ammunition
    double charge = 0;   // 0..1 energy gathering at the hand before a spell
    double travel = -1;  // 0..1 follow-through after the shot left the hand (< 0: none)
    double smoke = 0;    // 0..1 gun smoke drifting off the muzzle
    double hurt = 0;     // 0..1 flinch of the first dead frames
    bool knockedOut = false;  // crossed-out eyes
    double phase = 0;    // 0..1 position in the clip, for things that drift (cape, sparkles)
};

// Resting arm angle of each weapon's front arm.
double RestArm(Weapon w) {
    // The sword counts as Cast in KindOf, so without this line it would rest at the spell casters'
    // 0.35 instead of being held raised.
    if (w == Weapon::Sword) return -0.6;
    switch (KindOf(w)) {
        case ShotKind::Melee: return w == Weapon::Hammer ? -1.1 : -0.6;
        case ShotKind::Throw: return 0.7;
        case ShotKind::Gun: return 0.15;
        case ShotKind::Bow: return 0.0;
        default: return 0.35;
    }
}

// Draws the weapon with the hand as origin. Blades, hammer, daggers and guns are laid out along +x
// and turned with the arm; staffs, orb, gauntlet, bow and thrown objects keep their own upright
// layout. An upgraded unit gets k = 1.3, which stretches the lengths multiplied by it but not the
// fixed grip sizes.
void DrawWeapon(cairo_t* cr, const UnitLook& u, const UnitPose& p, Point hand, double armAngle, bool up) {
    const double k = up ? 1.3 : 1.0;
    const Rgb wood = Hex(0x7A5230);
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    switch (u.weapon) {
        case Weapon::Staff: case Weapon::IceStaff: {
            Limb(cr, 0, 26 * k, 0, -40 * k, 5, u.weapon == Weapon::Staff ? wood : Hex(0xE8F4FA), 2.5);
            const Point top{0, -44 * k};
            const double pulse = 4 * std::sin(2 * kPi * p.phase);  // the gem breathes while idle
            Glow(cr, top.x, top.y, (14 + 18 * p.flash + pulse) * k, u.shot, 0.8);
            if (u.weapon == Weapon::Staff) {
                Disc(cr, top.x, top.y, 7 * k, u.main, 2.5);
                Disc(cr, top.x - 2, top.y - 2, 2.5 * k, kWhite, 0);
            } else {
                // Four x, y pairs: top, right, bottom and left corner of the crystal, so the count
                // given to Polygon is 4, half the array's length.
                const double c[] = {0, -60 * k, 8 * k, -44 * k, 0, -30 * k, -8 * k, -44 * k};
                Polygon(cr, c, 4);
                FillOutline(cr, Hex(0x7FD4F7), 2.5);
            }
            break;
        }
        case Weapon::ShadowOrb: case Weapon::Gauntlet: {
            const bool orb = u.weapon == Weapon::ShadowOrb;
            if (!orb) {
                // a chunky coil gauntlet: copper windings and a charged tip
                RoundRectPath(cr, -10 * k, -10 * k, 22 * k, 20 * k, 6);
                FillOutline(cr, u.second, 2.5);
                for (int i = 0; i < 3; ++i) {
                    RoundRectPath(cr, -8 * k + i * 7 * k, -12 * k, 4 * k, 24 * k, 2);
                    FillOutline(cr, Hex(0xD98E04), 1.5);
                }
                Disc(cr, 15 * k, 0, 5 * k, Hex(0xFFF6A0), 2);
            }
            // Painted after the coil, so the gauntlet shines through its own light, but before the
            // orb, which stays a dark ball with the glow behind it.
            Glow(cr, 12 * k, 0, (12 + 22 * p.flash + 4 * std::sin(2 * kPi * p.phase)) * k, u.shot, 0.9);
            if (orb) Disc(cr, 10 * k, -2, 8 * k, Hex(0x2A0F40), 2.5, u.shot);
            break;
        }
        case Weapon::Hammer: {
            cairo_rotate(cr, armAngle);
            Limb(cr, -6, 0, 34 * k, 0, 5, wood, 2.5);
            // The head spans 30k to 46k along the shaft, centred on 38k, a little past the shaft's
            // end at 34k, so it caps the handle.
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
            // The blade's point is 6 past its upper edge: x = 58 for a normal unit, 71.2 when k is
            // 1.3.
            cairo_line_to(cr, 14 + 44 * k, 0);
            cairo_line_to(cr, 8, 3);
            cairo_close_path(cr);
            FillOutline(cr, Hex(0xEEF3F7), 2);
            break;
        }
        case Weapon::Bow: {
            cairo_new_path(cr);
            // An arc 1.15 rad either side of straight ahead, about 66 degrees, around a centre 10
            // behind the hand, so the grip curves forward.
            cairo_arc(cr, -10, 0, 30 * k, -1.15, 1.15);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 8);
            // The path is kept for a second, narrower stroke: 4 of wood over 8 of ink leaves an
            // ink border 2 wide on both sides.
            cairo_stroke_preserve(cr);
            SetColour(cr, up ? kGold : wood);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // The string's ends are the arc's own end points; with k = 1 they are about (2.3,
            // 27.4) and its mirror image. The radius and the 1.15 have to match the arc above, or
            // the string comes off the bow.
            const double ex = -10 + 30 * k * std::cos(1.15), ey = 30 * k * std::sin(1.15);
            // At full draw the middle of the string is 14 behind the hand; at rest, with draw 0.2,
            // it is 2.8 behind. Just after release, with draw 0 and travel 0.1, it is 6 * 0.9 =
            // 5.4 in front.
            const double pull = -14 * p.draw + (p.travel >= 0 ? 6 * (1 - p.travel) : 0);  // string snaps past rest
            SetColour(cr, Hex(0xEEEEEE));
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, ex, -ey);
            cairo_line_to(cr, pull, 0);
            cairo_line_to(cr, ex, ey);
            cairo_stroke(cr);
            // The arrow's tail sits on the string, so it slides back with the draw and is gone
            // once the shot is loose.
            if (p.holding) Limb(cr, pull, 0, pull + 40 * k, 0, 2.5, Hex(0xD9C7A0), 1.5);
            break;
        }
        // DrawUnit calls this for the back hand as well as the front one. Unlike the other thrown
        // weapons, the daggers don't look at holding, so both hands keep a blade through the whole
        // throw.
        case Weapon::Daggers: {
            cairo_rotate(cr, armAngle);
            const double c[] = {2, -4.5, 22 * k, -3, 32 * k, 0, 2, 4.5};
            Polygon(cr, c, 4);
            FillOutline(cr, Hex(0xDDE3EA), 2);
            Limb(cr, 2, -7, 2, 7, 3, up ? kGold : Hex(0x6A7078), 1.5);
            Limb(cr, -6, 0, 1, 0, 4.5, up ? kGold : u.second, 1.5);
            break;
        }
        case Weapon::Grenade: case Weapon::Sling: {
            // Leaves the switch rather than the function, because the cairo_restore at the end has
            // to undo the save and the move to the hand.
            if (!p.holding) break;
            const Rgb ball = u.weapon == Weapon::Grenade ? Hex(0x4E6B3A) : Hex(0x3A3A3A);
            Disc(cr, 4, 0, (u.weapon == Weapon::Grenade ? 9.5 : 8) * k, ball, 2.5);
            Limb(cr, 4, -8 * k, 6, -13 * k, 2, u.weapon == Weapon::Grenade ? Hex(0xB0B0B0) : Hex(0xFF8A1F), 1);
            if (u.weapon == Weapon::Sling) Glow(cr, 6, -14 * k, 6, Hex(0xFFD040), 0.9);
            break;
        }
        case Weapon::Flask: {
            if (!p.holding) break;
            // conical flask of bubbling green
            const double c[] = {1, -12, 7, -12, 7, -5, 15, 8, -7, 8, 1, -5};
            Polygon(cr, c, 6);
            FillOutline(cr, Hex(0xE6F4F8), 2.5);
            // The liquid: a trapezoid inside the lower part of the glass, in the shot colour and
            // without an outline, so the glass outline stays the visible edge.
            const double l[] = {-4, 3, 12, 3, 14, 7, -6, 7};
            Polygon(cr, l, 4);
            FillOutline(cr, u.shot, 0);
            for (int b = 0; b < 3; ++b) {
                // Three bubbles a third of a cycle apart, each rising twice per clip. At phase 0
                // they are at t = 0, 0.33 and 0.67; two whole cycles bring them back there at
                // phase 1, so the loop has no jump.
                const double t = std::fmod(p.phase * 2 + b / 3.0, 1.0);
                Disc(cr, 2 + 3 * b, 2 - 16 * t, 1.6 + t, Lighter(u.shot, 0.5), 0);
            }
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
            // The barrel follows just 0.3 of the arm's swing and so stays nearly level: an arm
            // angle of 1.05 tilts it by 0.315. DrawUnit uses the same factor to place the
            // supporting hand, so the two must change together.
            cairo_rotate(cr, armAngle * 0.3);
            // Recoil is positive in the pose and moves the gun toward the shooter, hence the
            // minus; the parts below are placed from it and slide as one.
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
            // The muzzle, where the flash starts. With k = 1 and no recoil the rifle's barrel ends
            // at -16 + 56 = 40 and the flamethrower's nozzle at -10 + 46 - 4 + 10 = 42.
            const double mx = back + (u.weapon == Weapon::Rifle ? 40 * k : 42 * k);
            if (p.flash > 0) {
                if (u.weapon == Weapon::Rifle) {
                    Star(cr, mx + 10, -1, 14 * p.flash * k, 5 * k, 6, 0);
                    FillOutline(cr, u.shot, 1.5, Hex(0xFF7A00));
                } else {
                    // a tongue of flame, hottest at the nozzle
                    for (int i = 3; i >= 0; --i) {
                        // The loop runs from the far puff to the near one, so the small discs at
                        // the nozzle lie on top of the big ones. At flash 1 on a normal unit the
                        // radii go 18, 14, 10, 6, and both size and reach shrink with the flash.
                        const double r = (6 + 4 * i) * p.flash * (up ? 1.15 : 1.0);
                        const double x = mx + 6 + 9 * i * p.flash, y = -2 - 3 * i * p.flash;
                        Disc(cr, x, y, r, Mix(Hex(0xFF4A1F), Hex(0xFFB020), 0.35), 0);
                        // A smaller yellow core shifted back toward the nozzle, which makes that
                        // side look hotter.
                        Disc(cr, x - r * 0.2, y + r * 0.1, r * 0.6, Hex(0xFFE14A), 0);
                    }
                    Glow(cr, mx + 16, -6, 30 * p.flash, Hex(0xFF9E2C), 0.5);
                }
            }
            break;
        }
    }
    cairo_restore(cr);
}

// Draws over the head disc that DrawUnit has already put at h with radius r. Visor and Scarf are
// the exceptions: for them there is no disc, and the case supplies the whole head. flutter moves
// the scarf's tails and nothing else.
void DrawHeadwear(cairo_t* cr, const UnitLook& u, Point h, double r, bool up, double flutter) {
    const Rgb trim = up ? kGold : u.second;
    switch (u.head) {
        case Head::TallHat: {
            // Two brim corners, then the bent tip. With r = 14 the highest point is 50 above the
            // head's centre, more than any other headwear here, which is why TopOf gives this hat
            // the largest value.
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
            // With y pointing down, pi to 2 pi runs over the top of the head, so this is the upper
            // half disc; closing it draws the straight edge across the brow.
            cairo_arc(cr, h.x, h.y, r, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillOutline(cr, u.weapon == Weapon::Sling ? u.main : Hex(0x8A2B1E), 3);
            Limb(cr, h.x - r, h.y - 2, h.x - r - 9, h.y + 5, 4, u.weapon == Weapon::Sling ? u.main : Hex(0x8A2B1E), 2);
            break;
        case Head::Hood: {
            cairo_new_path(cr);
            // Starts near the chin, goes round the back and over the top, and stops just below
            // straight ahead. The next point, behind and below the head, pulls the cloth out over
            // the neck before the shape closes.
            cairo_arc(cr, h.x - 2, h.y, r + 5, kPi * 0.55, kPi * 2.15);
            cairo_line_to(cr, h.x - r - 10, h.y + r + 4);
            cairo_close_path(cr);
            FillOutline(cr, u.main, 3);
            cairo_new_path(cr);
            cairo_arc(cr, h.x + 4, h.y + 2, r * 0.75, 0, 2 * kPi);
            // The orb carrier has a dark void with two lit eyes where other hoods show skin.
            FillOutline(cr, u.weapon == Weapon::ShadowOrb ? Hex(0x14061F) : Skin(), 0);
            if (u.weapon == Weapon::ShadowOrb) {
                Disc(cr, h.x + 6, h.y, 2.2, u.shot, 0);
                Disc(cr, h.x + 12, h.y, 2.2, u.shot, 0);
            }
            if (up) Limb(cr, h.x - 4, h.y - r - 4, h.x + r + 2, h.y - r + 4, 3, kGold, 1.5);
            break;
        }
        case Head::Mask: {
            // a pointed cowl over a black eye mask
            cairo_new_path(cr);
            cairo_arc(cr, h.x - 1, h.y, r + 4, kPi * 0.55, kPi * 2.1);
            cairo_line_to(cr, h.x - r - 9, h.y + r + 7);
            cairo_close_path(cr);
            FillOutline(cr, u.second, 3);
            const double tip[] = {h.x - r + 2, h.y - r + 1, h.x - r - 16, h.y - r - 6, h.x - r - 3, h.y - r * 0.2};
            Polygon(cr, tip, 3);
            FillOutline(cr, u.second, 2.5);
            Disc(cr, h.x + 4, h.y + 2, r * 0.74, Skin(), 0);
            RoundRectPath(cr, h.x - 3, h.y - 5, r + 5, 8, 3);
            FillOutline(cr, Hex(0x1E2126), 1.5);
            // The skin disc and the mask have covered the eye DrawUnit drew, so a white one is
            // added on top.
            Disc(cr, h.x + r * 0.55, h.y - 1, 2, kWhite, 0);
            if (up) Limb(cr, h.x - 4, h.y - r - 3, h.x + r + 1, h.y - r + 5, 3, kGold, 1.5);
            break;
        }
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
            // A closed helmet 2 larger than the head radius; nothing of a face is drawn beneath
            // it, just the visor slit in front.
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
                // Seven points over the top of the head, alternating between a base at r + 1 and a
                // spike at r + 11. Indices 1, 3 and 5 are the three spikes, and the shift by 3 on
                // the line after bends them backward.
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
            // The scarf head skips the common eye along with the face disc, so the slit needs its
            // own.
            Disc(cr, h.x + r * 0.55, h.y - 1.5, 1.8, kInk, 0);
            Limb(cr, h.x - r, h.y + r * 0.6, h.x + r * 0.6, h.y + r * 0.7, 6, u.second, 2);
            // long scarf tails streaming back: the ninja's silhouette
            Limb(cr, h.x - r, h.y + r * 0.6, h.x - r - 16, h.y + r * 0.1 + 3 * flutter, 5, u.second, 2);
            // Begins exactly where the first piece ends, flutter included, or the tail would come
            // apart. The far end moves the opposite way, which gives the cloth a whip-like wave.
            Limb(cr, h.x - r - 16, h.y + r * 0.1 + 3 * flutter, h.x - r - 32, h.y + r * 0.5 - 4 * flutter, 4, u.second, 2);
            Limb(cr, h.x - r, h.y + r * 0.7, h.x - r - 24, h.y + r * 1.1 - 3 * flutter, 4, Darker(u.second, 0.8), 2);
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
            // The comma keeps both calls under the if; the badge's path must not be built without
            // the fill that uses it up.
            if (up) Star(cr, h.x, h.y - r + 1, 5, 2, 5), FillOutline(cr, kGold, 1);
            break;
        case Head::FlameHair: {
            // swept-back tongues of fire over a dark face cloth
            const Rgb outer = up ? Hex(0xFFB020) : Hex(0xE8431C), inner = up ? Hex(0xFFF0A0) : Hex(0xFFB347);
            // Tips and notches in turn, from the brow over the crown to the nape. The tips reach
            // farther back as they go down, so the flames look swept by the wind.
            const double c[] = {h.x + r * 0.9, h.y - r * 0.2, h.x + r * 0.5, h.y - r - 6, h.x + 1, h.y - r - 2,
                                h.x - 4, h.y - r - 16, h.x - r * 0.6, h.y - r - 2, h.x - r - 10, h.y - r - 10,
                                h.x - r - 4, h.y - 2, h.x - r - 16, h.y + 2, h.x - r + 2, h.y + r * 0.3};
            Polygon(cr, c, 9);
            FillOutline(cr, outer, 2.5);
            const double d[] = {h.x + r * 0.4, h.y - r * 0.5, h.x - 3, h.y - r - 8, h.x - r * 0.5, h.y - r * 0.4,
                                h.x - r - 4, h.y - r * 0.2, h.x - r * 0.3, h.y};
            Polygon(cr, d, 5);
            FillOutline(cr, inner, 0);
            RoundRectPath(cr, h.x - r * 0.3, h.y + 2, r * 1.3, r * 0.8, 4);
            FillOutline(cr, u.second, 2);
            break;
        }
        case Head::Lab:
            // untidy grey hair, goggles pushed up, round spectacles
            for (int t = 0; t < 4; ++t) {
                // Tufts at 153, 207, 261 and 315 degrees, which run from behind the head over the
                // crown to the front, with radii falling from 6 to 4.2.
                const double a = kPi * (0.85 + 0.3 * t);
                Disc(cr, h.x + (r + 1) * std::cos(a), h.y + (r + 1) * std::sin(a), 6 - t * 0.6, Hex(0xD8D8DC), 2);
            }
            Limb(cr, h.x - r, h.y - r * 0.55, h.x + r, h.y - r * 0.55, 4, Hex(0x333333), 1.5);
            Disc(cr, h.x + r * 0.3, h.y - r * 0.62, 4.5, Hex(0x9EE8FF), 2);
            cairo_new_path(cr);
            cairo_arc(cr, h.x + r * 0.5, h.y, 3.8, 0, 2 * kPi);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 1.6);
            // The lens is stroked but not filled, so the eye drawn earlier remains visible through
            // the glass.
            cairo_stroke(cr);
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
            // Restored before the stroke: the points were already squashed when they were added,
            // so the ring stays an ellipse, while the line keeps an even width of 3. Stroking
            // inside the scale would thin it at the front and back.
            cairo_restore(cr);
            SetColour(cr, kGold);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
    }
}

// Wind-up glow, release burst and follow-through of a shot, drawn over the figure.
void DrawShotEffects(cairo_t* cr, const UnitLook& u, const UnitPose& p, Point fh, Point shoulder, bool up) {
    const double k = up ? 1.3 : 1.0;
    // The effects depend on the kind of shot as well as on the pose, so a value left set for
    // another kind, such as a gun's flash, doesn't bring up the spell burst.
    const ShotKind kind = KindOf(u.weapon);
    if (p.charge > 0) {
        // energy drawn in toward the hand
        Glow(cr, fh.x + 6, fh.y - 4, (10 + 18 * p.charge) * k, u.shot, 0.85);
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * kPi * i / 5 + p.charge * 2;
            // The sparks close in as the charge grows: for a normal unit they circle at 34 - 24 *
            // 0.45 = 23.2 in the first cast beat and at 10 in the second.
            const double d = (34 - 24 * p.charge) * k;
            Star(cr, fh.x + 6 + d * std::cos(a), fh.y - 4 + d * std::sin(a), 4 + 2 * p.charge, 1.3, 4, a);
            FillOutline(cr, i % 2 ? kWhite : Lighter(u.shot, 0.3), 0);
        }
    }
    if (p.flash > 0 && kind == ShotKind::Cast) {
        const bool sword = u.weapon == Weapon::Sword;
        // Centre of the burst: for the sword a point 52k out along the arm, near the blade's tip,
        // for other casters 24 straight ahead of the hand. The + 6 cancels the - 6 in the lines
        // below, so the ray starts on the blade itself.
        const Point c = sword ? Point{Along(fh, p.front, 52 * k).x, Along(fh, p.front, 52 * k).y + 6} : Along(fh, 0, 24);
        Glow(cr, c.x, c.y - 6, 30 * p.flash * k, u.shot, 0.95);
        // The cast beats have flash 1 and 0.55 as their two highest values, so the ray lasts for
        // the release and the beat after it.
        if (sword && p.flash > 0.5) {
            // the ray leaving the blade
            Limb(cr, c.x, c.y - 6, c.x + 40, c.y - 6, 9 * p.flash * k, Hex(0xFFF3B0), 0);
            Limb(cr, c.x, c.y - 6, c.x + 40, c.y - 6, 3.5 * k, kWhite, 0);
        }
        if (u.weapon == Weapon::Gauntlet) {
            // forked spark out of the coil
            for (int f = -1; f <= 1; f += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, fh.x + 14, fh.y);
                // Four joints; odd ones swing out by 9 and even ones come back to 2, scaled by the
                // flash. f mirrors the second fork below the first.
                for (int j = 1; j <= 4; ++j)
                    cairo_line_to(cr, fh.x + 14 + j * 12 * p.flash * k, fh.y + f * (j % 2 ? 9 : 2) * p.flash);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                SetColour(cr, kInk);
                cairo_set_line_width(cr, 7);
                // Ink, yellow and white strokes of falling width go over one path, so it is
                // preserved until the last of them.
                cairo_stroke_preserve(cr);
                SetColour(cr, Hex(0xFFD400));
                cairo_set_line_width(cr, 4.5);
                cairo_stroke_preserve(cr);
                SetColour(cr, kWhite);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        }
        Star(cr, c.x, c.y - 6, 16 * p.flash * k, 4 * p.flash, u.weapon == Weapon::Gauntlet ? 7 : 4, 0.2);
        FillOutline(cr, kWhite, 0);
    }
    // The rifle's flash table holds 1 and then 0.45, so this big burst shows for a single frame;
    // the frame after has just the small star from DrawWeapon.
    if (p.flash > 0.5 && kind == ShotKind::Gun && u.weapon == Weapon::Rifle) {
        // Worked out in figure coordinates, without the barrel's slight tilt: 0.15 * 0.3 = 0.045
        // rad at the resting angle.
        const double mx = fh.x + 56 * k - 10 - p.recoil, my = fh.y + 1;  // the barrel's tip
        Glow(cr, mx, my, 26 * p.flash * k, Hex(0xFFD24A), 0.9);
        Star(cr, mx + 4, my, 20 * p.flash * k, 6, 7, 0);
        FillOutline(cr, Hex(0xFFF3B0), 1.5, Hex(0xFF7A00));
        Limb(cr, mx + 10, my, mx + 34 * k, my, 3, kWhite, 0);
        // spent case jumping out of the breech
        Limb(cr, fh.x + 2, fh.y - 14, fh.x + 5, fh.y - 18, 3.5, kGold, 1.2);
    }
    if (p.smoke > 0) {
        const double mx = fh.x + 56 * k - 16 - p.recoil, my = fh.y - 2;
        const double t = p.smoke;
        // The puffs are opaque and overlap. Drawing them into a group and fading the group as one
        // keeps the overlaps from showing as denser patches.
        cairo_push_group(cr);
        for (int i = 0; i < 3; ++i)
            Disc(cr, mx + 5 * i - 4 * t, my - 7 * i - 16 * t, (4 + 2.5 * i) * (0.7 + 0.6 * t), Hex(0xD6D6D6), 0);
        cairo_pop_group_to_source(cr);
        // Opacity falls from 0.85 at the start to 0.85 * 0.4 = 0.34 when smoke reaches 1.
        cairo_paint_with_alpha(cr, 0.85 * (1 - 0.6 * t));
    }
    // Zero is a valid first moment of the follow-through, so the test is >= 0 and the resting
    // value has to be negative.
    if (p.travel >= 0) {
        const double t = p.travel, fade = 1 - t;
        if (kind == ShotKind::Cast) {
            // the spell's afterglow breaking up into motes
            for (int i = 0; i < 4; ++i) {
                // The motes move forward by up to 20 while alternate ones drift apart vertically,
                // from 4 off the centre line to 14.
                const double x = fh.x + 20 + 14 * i + 20 * t, y = fh.y - 8 + (i % 2 ? -1 : 1) * (4 + 10 * t);
                Star(cr, x, y, 4 * fade + 1.5, 1.2, 4, t * 2);
                FillOutline(cr, i % 2 ? kWhite : u.shot, 0);
            }
        } else if (kind == ShotKind::Throw || kind == ShotKind::Bow) {
            // speed lines where the shot left the hand
            for (int i = -1; i <= 1; ++i) {
                const double x0 = fh.x + 12 + 26 * t, y = fh.y - 4 + 7 * i - (kind == ShotKind::Throw ? 10 * t : 0);
                cairo_new_path(cr);
                cairo_move_to(cr, x0, y);
                // The middle line is the longest, 26 against 20 for its neighbours, and they
                // shrink to nothing as travel nears 1.
                cairo_line_to(cr, x0 + (26 - 6 * std::abs(i)) * k * fade, y);
                SetColour(cr, kWhite, 0.9 * fade);
                cairo_set_line_width(cr, 3);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            if (u.weapon == Weapon::Sling) Glow(cr, fh.x + 20 + 20 * t, fh.y - 12 - 8 * t, 16 * fade, u.shot, 0.8);
        }
    }
    if (p.slash > 0) {
        // a filled crescent smear along the blade's path
        const double R = 54 * (up ? 1.2 : 1.0);
        // The smear starts almost straight above the shoulder. With slash 1 it reaches -1.5 + 2.3
        // = 0.8 rad, below level; in the next beat, with 0.55, the sweep is 2.3 * 0.85 and ends at
        // 0.455.
        const double a0 = -1.5, a1 = -1.5 + 2.3 * std::min(1.0, p.slash + 0.3);
        const Point c{shoulder.x, shoulder.y + 10};
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, R, a0, a1);
        // Goes back along a smaller circle set 8 to the left, so the closed path is a crescent,
        // thicker at the front than a plain ring segment would be.
        cairo_arc_negative(cr, c.x - 8, c.y, R * 0.72, a1, a0);
        cairo_close_path(cr);
        SetColour(cr, u.shot, 0.8 * p.slash);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, R, a0 + 0.3, a1);
        SetColour(cr, kWhite, p.slash);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        if (u.weapon == Weapon::Hammer) {
            // shock ring and dust where the hammer meets the ground
            cairo_save(cr);
            // The impact is placed from the figure's origin on the ground rather than from the
            // hand, so it stays put whatever the arm and lean are.
            cairo_translate(cr, 58, -4);
            cairo_scale(cr, 1.0, 0.32);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 14 + 18 * p.slash * k, 0, 2 * kPi);
            // The ring is already flattened in the path; restoring here keeps its stroke at an
            // even 5.
            cairo_restore(cr);
            SetColour(cr, u.shot, 0.9 * p.slash);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            for (int i = 0; i < 3; ++i) Glow(cr, 44 + 14 * i, -8 - 4 * (i % 2), 9 * p.slash, Hex(0xB89A74), 0.8 * p.slash);
        }
    }
}

// Cel shading of a torso already filled: the back side in shade, a light edge on the front, then
// the outline again on top.
template <class Path>
void ShadeBody(cairo_t* cr, Rgb main, double w, Path path) {
    // path is called twice because cairo_clip uses up the first one. It must describe the same
    // shape as the fill before this call, otherwise shade and outline miss the torso.
    cairo_save(cr);
    path();
    cairo_clip(cr);
    cairo_new_path(cr);
    // Covers from -w to -0.22w: for w = 30 that is -30 to -6.6, which shades the back 8.4 of a
    // torso that starts at -15. The excess is cut off by the clip.
    cairo_rectangle(cr, -w, -60, w * 0.5 + w * 0.28, 120);
    SetColour(cr, Darker(main, 0.7), 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - 8, -60, 4, 120);
    SetColour(cr, Lighter(main, 0.45), 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    // Redrawn after the clip is lifted; inside it the outer half of the outline would be lost, and
    // the shading has just covered the inner half.
    path();
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

Rgb CapeColour(const UnitLook& u) {
    // Plain average brightness of the main colour. Unit 7 comes to about 0.80 and takes its second
    // colour, unit 10 to about 0.16 and takes a darkened second colour, unit 1 to about 0.54 and
    // takes its own colour darkened.
    const double light = (u.main.r + u.main.g + u.main.b) / 3;
    if (light > 0.75) return u.second;
    if (light < 0.2) return Darker(u.second, 0.7);  // a black cape would vanish on a black figure
    return Darker(u.main, 0.62);
}

// Upgraded units stand in a warm aura with a gold ring at their feet and sparkles circling them.
void DrawAura(cairo_t* cr, const UnitLook& u, Point hip, double phase) {
    Glow(cr, hip.x, hip.y - 14, 74, u.shot, 0.45);
    Glow(cr, hip.x, hip.y - 14, 40, kGold, 0.25);
    cairo_save(cr);
    // Scaling happens around the origin, which is at the feet, so the flattened ring lies on the
    // ground and not around the hip.
    cairo_scale(cr, 1, 0.24);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 42, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, kGold, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        // Three sparkles a third of a turn apart go round once per clip, so the last frame leads
        // back into the first.
        const double a = 2 * kPi * (phase + k / 3.0);
        const double x = 48 * std::cos(a), y = hip.y - 30 + 34 * std::sin(a);
        // The size swings between 2.5 and 6.5, offset by k so the three don't twinkle together.
        const double size = 4.5 + 2 * std::sin(a * 2 + k);
        Star(cr, x, y, size, size * 0.3, 4, 0);
        FillOutline(cr, k == 1 ? kWhite : Lighter(kGold, 0.3), 0);
    }
}

void DrawCape(cairo_t* cr, const UnitLook& u, Point neck, Point hip, double w, const UnitPose& p) {
    const double f = std::sin(2 * kPi * p.phase);
    const Rgb c = CapeColour(u);
    const double x0 = neck.x + 4, y0 = neck.y + 3, x1 = neck.x - w * 0.45, y1 = neck.y + 1;
    // The hem's rear corner swings once per clip through f, and so do the scallops, which are
    // measured from it. The shoulder end stays fixed to the neck.
    const double hx = hip.x - w * 0.5 - 18 - 5 * f, hy = hip.y + 30 - 3 * f;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_curve_to(cr, x1 - 14, y1 + 20, hx - 4, hy - 26, hx, hy);
    // scalloped hem back to the legs
    const double ex = hip.x - 2, ey = hip.y + 36;
    for (int k = 1; k <= 3; ++k) {
        const double t = k / 3.0;
        // Each scallop spans a third of the hem, and t - 1/6 is the middle of that third. Both
        // control points sit there, 5 lower, which makes the edge sag between its ends.
        const double mx = hx + (ex - hx) * (t - 1 / 6.0), my = hy + (ey - hy) * (t - 1 / 6.0) + 5;
        cairo_curve_to(cr, mx, my, mx, my, hx + (ex - hx) * t, hy + (ey - hy) * t);
    }
    cairo_curve_to(cr, ex + 2, ey - 30, x0 + 2, y0 + 20, x0, y0);
    cairo_close_path(cr);
    FillOutline(cr, c, 3);
    Limb(cr, x1 + 2, y1 + 1, x0 - 1, y0, 4, kGold, 0);
    Disc(cr, x0 - 2, y0 + 1, 3.5, kGold, 1.5);
}

// Paints the whole figure from back to front, so the order of the blocks decides what covers what.
// The caller places the origin between the feet on the ground; y grows downward, so the body lies
// at negative y. It keeps nothing between calls: look, pose and the upgrade flag determine the
// picture.
void DrawUnit(cairo_t* cr, const UnitLook& u, const UnitPose& p, bool up) {
    // Torso width: 25.5 for a look with width 0.85, 40.5 for 1.35. Cape, wide clothing and belt
    // are measured from it.
    const double w = 30 * u.width;
    const Point hip{0, -44 + p.bob};
    // The neck is 34 from the hip along the tilted spine and the head 15 farther. Standing
    // straight without bob that gives a neck at (0, -78) and a head at (1, -93). The torso block
    // below turns by the same lean, so the parts stay attached.
    const Point neck{hip.x + 34 * std::sin(p.lean), hip.y - 34 * std::cos(p.lean)};
    const Point head{neck.x + 15 * std::sin(p.lean) + 1, neck.y - 15 * std::cos(p.lean)};
    const Point shoulder{neck.x + 2, neck.y + 5};
    const double hr = 14;
    const Rgb legs = u.body == Body::Robe ? u.main : Darker(u.second, 0.9);
    const Rgb boots = Hex(0x3A2A22);
    if (up && p.hurt == 0 && !p.knockedOut) DrawAura(cr, u, hip, p.phase);  // the glow dies with the unit

    // Behind the body: wings, fuel tank.
    if (u.wings) {
        for (int s = 0; s < 2; ++s) {
            // The first wing is the far one: set farther back, longer and duller, then partly
            // covered by the near one.
            const double dx = s == 0 ? -10 : -4;
            const double c[] = {neck.x + dx, neck.y + 6, neck.x + dx - 34 - 6 * s, neck.y - 26 + p.bob,
                                neck.x + dx - 46, neck.y + 2, neck.x + dx - 30, neck.y + 30};
            Polygon(cr, c, 4);
            FillOutline(cr, s == 0 ? Hex(0xE8E4D6) : kWhite, 2.5, up ? Hex(0xB8860B) : kInk);
        }
    }
    if (up) DrawCape(cr, u, neck, hip, w, p);
    if (u.tank) {
        RoundRectPath(cr, neck.x - w / 2 - 14, neck.y + 2, 16, 32, 7);
        FillOutline(cr, Hex(0x9E9E9E), 3);
        // The fuel hose, drawn now so that the body and the front arm cover its middle.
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
    // The second dagger. It comes before the torso and so passes behind the body, like the arm
    // that holds it.
    if (u.weapon == Weapon::Daggers) DrawWeapon(cr, u, p, {bh.x - 3, bh.y}, p.back, up);
    // Below 0.3 the back hand is still low, near its resting place, and shows nothing.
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
                // the next throwable, taken from the belt, passes to the front hand
                if (!p.holding && u.weapon != Weapon::Daggers) {
                    // DrawWeapon leaves a thrown weapon out while holding is false, so a copy of
                    // the pose with the flag set is used. When the real flag turns true the front
                    // hand shows the weapon and this branch stops, so there is one at a time.
                    UnitPose held = p;
                    held.holding = true;
                    DrawWeapon(cr, u, held, {bh.x - 3, bh.y}, p.back, up);
                }
                break;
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
    // Turning (0, -34) by lean gives (34 sin lean, -34 cos lean), the same offset used for the
    // neck above. Coordinates in this block are therefore relative to the hip, and w / 2 marks the
    // torso's edges.
    cairo_rotate(cr, p.lean);
    if (u.body == Body::Robe) {
        const double sway = p.bob * 0.6;
        // The hem is at 44 - bob below the hip, and the hip is at -44 + bob, so without lean the
        // robe ends at exactly 0, on the ground, however the body moves.
        const double c[] = {-w / 2, -34, w / 2, -34, w / 2 + 10 + sway, 44 - p.bob, -w / 2 - 10 + sway, 44 - p.bob};
        Polygon(cr, c, 4);
        FillOutline(cr, u.main, 3);
        // Shades over the fill and draws the ink line once more, as the shading covers part of the
        // first one.
        ShadeBody(cr, u.main, w, [&] { Polygon(cr, c, 4); });
        Limb(cr, -w / 2 - 8 + sway, 40 - p.bob, w / 2 + 8 + sway, 40 - p.bob, 3, up ? kGold : u.second, 0);
        Limb(cr, 0, -32, 0, 38 - p.bob, 3, up ? kGold : u.second, 0);
    } else {
        if (u.coat) {
            // The coat's skirts go down before the torso, which hides their upper edge. The point
            // at (0, 12) is the notch that splits the front into two tails.
            const double c[] = {-w / 2 - 1, -10, w / 2 + 1, -10, w / 2 + 6, 30 - p.bob, 2, 30 - p.bob, 0, 12, -2, 30 - p.bob, -w / 2 - 9, 30 - p.bob};
            Polygon(cr, c, 7);
            FillOutline(cr, u.main, 3);
        }
        const double corner = u.body == Body::Slim ? 10 : 7;
        RoundRectPath(cr, -w / 2, -36, w, 40, corner);
        FillOutline(cr, u.main, 3);
        ShadeBody(cr, u.main, w, [&] { RoundRectPath(cr, -w / 2, -36, w, 40, corner); });
        if (u.coat) {
            // The open collar: a wedge of the second colour, which reads as the shirt under the
            // coat.
            const double v[] = {-5, -36, 8, -36, 1, -18};
            Polygon(cr, v, 3);
            FillOutline(cr, u.second, 2);
            cairo_new_path(cr);
            cairo_rectangle(cr, w / 2 - 12, -22, 8, 9);
            FillOutline(cr, Hex(0xE2E6EA), 1.5);
            Limb(cr, w / 2 - 10, -24, w / 2 - 10, -20, 2, Hex(0xD93A3A), 0);
            Limb(cr, w / 2 - 7, -25, w / 2 - 7, -20, 2, Hex(0x3D7DD8), 0);
        }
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
        if (!u.coat) Limb(cr, -w / 2 + 2, -2, w / 2 - 2, -2, 5, up ? kGold : Hex(0x3A2A22), 0);
        if (u.weapon == Weapon::Grenade) {
            // bandolier of grenades across the chest
            Limb(cr, -w / 2 + 3, -34, w / 2 - 3, -6, 5, Hex(0x5B4A3A), 2);
            for (int i = 0; i < 3; ++i) Disc(cr, -w / 2 + 9 + i * (w - 16) / 3, -28 + i * 8, 4.5, Hex(0x4E6B3A), 1.8);
        }
        // Three pouches, spread evenly: for w = 33 they sit at -10.5, 0 and 10.5.
        if (u.belt)
            for (int i = 0; i < 3; ++i) Disc(cr, -w / 2 + 6 + i * (w - 12) / 2, 3, 4, u.weapon == Weapon::Grenade ? Hex(0x4E6B3A) : Hex(0x9C8A4A), 1.5);
        if (up) {
            // The gold rim replaces the ink one that ShadeBody has just drawn. Robes don't get it;
            // their hem and centre line turn gold instead.
            RoundRectPath(cr, -w / 2, -36, w, 40, 7);
            SetColour(cr, kGold);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    if (up) {
        // Still inside the hip's rotated frame, so the badge tilts with the chest.
        Star(cr, w / 6, -24, 6, 2.5, 5);
        FillOutline(cr, kGold, 1.5);
    }
    cairo_restore(cr);

    // Head.
    const bool fullHelmet = u.head == Head::Visor || u.head == Head::Scarf;
    if (!fullHelmet) {
        Disc(cr, head.x, head.y, hr, Skin(), 3);
        if (!p.knockedOut) Disc(cr, head.x + hr * 0.5, head.y - 1, 1.8, kInk, 0);
    }
    // Turns the phase into a step of a 60-step wave, 0.25 into step 15, so the scarf's movement
    // spans the clip whatever its number of frames.
    DrawHeadwear(cr, u, head, hr, up, Wave(int(p.phase * 60), 60));
    // After the headwear, because masks and hoods would otherwise paint over the crossed eyes.
    if (p.knockedOut) {
        const Point e{head.x + hr * 0.5, head.y - 1};
        for (int s = -1; s <= 1; s += 2) Limb(cr, e.x - 3, e.y - 3 * s, e.x + 3, e.y + 3 * s, 1.8, kInk, 0);
    }

    // Front arm and weapon.
    const Point fh = Along(shoulder, p.front, 28);
    Limb(cr, shoulder.x + 2, shoulder.y, fh.x, fh.y, 8, u.main);
    if (up) {
        // gold pauldron: the upgraded unit's broad shoulder
        const double r = 7.5 + 1.5 * u.width;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, shoulder.x + 3, shoulder.y + 6);
        cairo_scale(cr, 1.0, 0.8);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        // Only the path should be flattened; with the scale undone, the outline is evenly 2.5
        // wide.
        cairo_restore(cr);
        FillOutline(cr, kGold, 2.5);
        Limb(cr, shoulder.x - 1, shoulder.y + 3, shoulder.x + 6, shoulder.y + 2, 2.5, Lighter(kGold, 0.6), 0);
    }
    if (u.weapon == Weapon::Rifle || u.weapon == Weapon::Flamethrower) {
        // A point on the gun, 20 in front of the grip. It takes the 0.3 share of the arm angle
        // that DrawWeapon uses and subtracts the recoil, so the second hand stays on the barrel as
        // it tilts and kicks.
        const Point sup = Along(fh, p.front * 0.3, 20 - p.recoil);
        Limb(cr, shoulder.x + 2, shoulder.y + 4, sup.x, sup.y + 2, 7, Darker(u.main, 0.9));
    }
    // Before the hand, so the fingers close over the grip.
    DrawWeapon(cr, u, p, fh, p.front, up);
    if (u.weapon != Weapon::Gauntlet) Disc(cr, fh.x, fh.y, 4.5, Skin(), 2);  // the gauntlet covers the hand

    // Late in the order, so bursts and smears lie over body, weapon and hand.
    DrawShotEffects(cr, u, p, fh, shoulder, up);
    if (p.hurt > 0) {
        // the blow that fells the unit
        const Point c{shoulder.x + 10, shoulder.y + 8};
        Glow(cr, c.x, c.y, 30 * p.hurt, kWhite, 0.8 * p.hurt);
        Star(cr, c.x + 4, c.y, 16 * p.hurt, 5 * p.hurt, 6, 0.3);
        // Size, glow and outline all scale with hurt, so the second frame's 0.45 looks like the
        // same blow fading.
        FillOutline(cr, Hex(0xFFF1B0), 2 * p.hurt);
    }
}

// Frame i of n of the idle clip, and the base the other poses start from. The phase is i / n and
// so never reaches 1; the loop goes on with frame 0 instead of showing the same moment twice. n
// must be positive.
UnitPose Rest(const UnitLook& u, int i, int n) {
    UnitPose p;
    p.phase = double(i) / n;
    p.front = RestArm(u.weapon);
    p.bob = 1.5 * Wave(i, n);
    p.front += 0.05 * Wave(i, n, 0.25);
    p.back = 1.25 + 0.08 * Wave(i, n, 0.5);
    if (KindOf(u.weapon) == ShotKind::Bow) p.draw = 0.2;
    return p;
}

// Six beats: wind-up, peak, release (guns and spells), release (throws, blows and arrows),
// follow-through, recovery.
UnitPose ShootPose(const UnitLook& u, int i, int n) {
    // Takes idle frame 0 whatever i is, so breathing doesn't disturb the tables below; the phase
    // is then set from i so that cape and sparkles still move.
    UnitPose p = Rest(u, 0, n);
    p.phase = double(i) / n;
    // Keeps the index within the six-entry tables; a clip of more than six frames starts the beats
    // again.
    const int f = i % 6;
    switch (KindOf(u.weapon)) {
        case ShotKind::Gun: {
            // The kick comes with the release in beat 2 and eases off after it; lean turns
            // negative in the same beat, so the shooter rocks back with the gun.
            static const double recoil[] = {0, 1, 8, 5, 2, 0};
            static const double lean[] = {0.02, 0.05, -0.06, -0.04, -0.01, 0};
            p.recoil = recoil[f];
            p.lean = lean[f];
            if (u.weapon == Weapon::Rifle) {
                static const double flash[] = {0, 0, 1, 0.45, 0, 0};
                // The smoke grows as the flash dies; they share beat 3, where DrawShotEffects no
                // longer draws its large burst.
                static const double smoke[] = {0, 0, 0, 0.25, 0.6, 1};
                p.flash = flash[f];
                p.smoke = smoke[f];
            } else {
                // the flamethrower never stops: its puffs swell and ebb
                static const double flash[] = {0.35, 0.65, 1, 0.9, 0.65, 0.4};
                p.flash = flash[f];
                // A steady push instead of a kick: the peak is 8 * 0.4 = 3.2.
                p.recoil = recoil[f] * 0.4;
            }
            break;
        }
        case ShotKind::Cast: {
            static const double arm[] = {0.55, -0.75, -0.15, -0.05, 0.15, 0.3};
            static const double back[] = {1.25, 0.55, 1.45, 1.35, 1.28, 1.25};
            // Charge peaks in beat 1 with the arm raised and falls to 0 in beat 2, just as the
            // flash jumps to 1, so gathering gives way to the burst. The entries of these tables
            // belong together column by column.
            static const double charge[] = {0.45, 1, 0, 0, 0, 0};
            static const double flash[] = {0.1, 0.2, 1, 0.55, 0.2, 0.05};
            static const double travel[] = {-1, -1, -1, 0.25, 0.65, -1};
            static const double lean[] = {-0.04, -0.08, 0.1, 0.06, 0.02, 0};
            p.front = arm[f];
            p.back = back[f];
            p.charge = charge[f];
            p.flash = flash[f];
            p.travel = travel[f];
            p.lean = lean[f];
            break;
        }
        case ShotKind::Melee: {
            // The weapon goes back to -2.2 in beat 2 and is down at 0.35 in beat 3. The blow
            // happens between the two frames, and the smear with slash 1 stands in for it.
            static const double arm[] = {-1.2, -1.8, -2.2, 0.35, 0.6, -0.3};
            static const double slash[] = {0, 0, 0, 1, 0.55, 0};
            static const double lean[] = {-0.04, -0.1, -0.14, 0.18, 0.12, 0};
            p.front = arm[f];
            p.slash = slash[f];
            p.lean = lean[f];
            p.legF = f == 3 || f == 4 ? 0.3 : 0.08;
            break;
        }
        case ShotKind::Throw: {
            static const double arm[] = {0.7, -1.3, -2.5, -0.3, 0.5, 0.75};
            static const double travel[] = {-1, -1, -1, 0.1, 0.55, -1};
            static const double lean[] = {0, -0.08, -0.14, 0.16, 0.08, 0};
            static const double leg[] = {0.08, 0.0, -0.05, 0.32, 0.2, 0.08};
            p.front = arm[f];
            // The weapon is gone for beats 3 and 4, the ones with a follow-through, and back for
            // beat 5, so the clip can be repeated.
            p.holding = f < 3 || f == 5;
            p.travel = travel[f];
            p.lean = lean[f];
            p.legF = leg[f];
            p.back = f == 2 ? 0.2 : 1.25;
            break;
        }
        case ShotKind::Bow: {
            static const double drawn[] = {0.25, 0.65, 1.0, 0, 0, 0.1};
            static const double travel[] = {-1, -1, -1, 0.1, 0.55, -1};
            static const double lean[] = {0, -0.03, -0.05, 0.03, 0.01, 0};
            p.draw = drawn[f];
            // The arrow goes in beat 3, where the draw drops from 1 to 0 and travel begins; moving
            // one of the three would show an arrow on a slack string.
            p.holding = f < 3 || f == 5;
            p.travel = travel[f];
            p.lean = lean[f];
            p.back = 0.1;
            break;
        }
    }
    return p;
}

UnitPose ReloadPose(const UnitLook& u, int i, int n) {
    UnitPose p = Rest(u, i, n);
    // 0 in the first and last frame and 1 in the middle: with n = 9, frame 4 gives 1. The clip
    // thus joins the resting stance at both ends. n has to be at least 2, since it divides by n -
    // 1.
    const double s = std::sin(kPi * i / (n - 1));
    p.front = RestArm(u.weapon) + 0.9 * s;
    // The back hand rises from 1.25 to -0.35 at the middle of the clip, bringing the ammunition up
    // while the front arm sinks by 0.9 to meet it.
    p.back = 1.25 - 1.6 * s;
    p.bob = -1.5 * s;
    p.recoil = 4 * s;
    p.reload = s;
    // The front hand is empty for the first half, when DrawUnit shows the next weapon in the back
    // hand. With n = 9 it changes over at frame 5.
    if (KindOf(u.weapon) == ShotKind::Throw) p.holding = i > n / 2;
    if (KindOf(u.weapon) == ShotKind::Cast) p.charge = 0.35 * s;  // drawing power back in
    return p;
}

// Struck (a flash, arms flung up), then limp while the fall tilts the whole figure back.
UnitPose DeadPose(const UnitLook& u, int i, int n) {
    UnitPose p = Rest(u, 0, n);
    // Unlike the looping clips this one runs to exactly 1, so the last frame is the final pose. A
    // one-frame clip goes straight there and avoids dividing by zero.
    const double t = n <= 1 ? 1.0 : double(i) / (n - 1);
    p.phase = t;
    p.hurt = i == 0 ? 1.0 : i == 1 ? 0.45 : 0.0;
    p.knockedOut = i >= 1;
    // The factor 1.4 lets the arms finish at t of about 0.71, before the fall does.
    const double limp = Ease(std::min(1.0, t * 1.4));
    // From flung up at -1.7 to hanging at 1.0 as limp goes from 0 to 1; the back arm does the same
    // from -2.1 to 1.7.
    p.front = -1.7 + (1.0 + 1.7) * limp;
    p.back = -2.1 + (1.7 + 2.1) * limp;
    p.lean = -0.18 * (1 - t);
    p.legF = 0.08 + 0.45 * Ease(t);
    p.legB = -0.08 + 0.2 * Ease(t);
    p.bob = -3 * t;
    p.holding = i < 2;
    // Rest gives a bow a draw of 0.2; a dead hand lets the string go straight.
    p.draw = 0;
    return p;
}

// Renders one frame into its own picture and saves it under its index, so a clip is a folder of
// 0.png, 1.png and so on. The pose must have been made for the same i and n, which also drive the
// fall.
void UnitFrame(Output& out, const std::string& folder, const UnitLook& u, bool up, const UnitPose& pose, bool dead, int i, int n) {
    Picture pic(kUnitWidth, kUnitHeight);
    cairo_t* cr = pic.cr();
    // Puts the origin where DrawUnit expects it: centred, with the ground 10 above the picture's
    // lower edge.
    cairo_translate(cr, kUnitWidth / 2.0, kUnitHeight - 10.0);
    // ground shadow
    cairo_save(cr);
    cairo_scale(cr, 1, 0.22);
    Glow(cr, dead ? 30 : 0, 0, 44, kInk, 0.35);
    cairo_restore(cr);
    // Opened after the shadow, so the shadow stays flat on the ground while the figure tips over.
    // Begin and end have to come as a pair around DrawUnit.
    if (dead) BeginFall(cr, i, n, 100);
    DrawUnit(cr, u, pose, up);
    if (dead) EndFall(cr, i, n);
    out.Write(pic, folder + "/" + std::to_string(i));
}

// Height of the figure's highest point above its feet.
double TopOf(Head h) {
    switch (h) {
        // The head's centre is 93 above the feet and the hat rises 50 more, which with half its
        // outline makes about 145. The default works the same way: a hood of r + 5 = 19 ends at
        // 112.
        case Head::TallHat: return 146;
        case Head::Crown: case Head::Kabuto: case Head::FlameHair: case Head::SpikyHair: return 128;
        case Head::Halo: return 124;
        default: return 112;
    }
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
    // The path is kept so the border stroke follows the same rounded tile.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // The border, 4 wide around an edge at 4, covers 2 to 6, so a clip starting at 6 keeps the
    // figure off it.
    RoundRectPath(cr, 6, 6, 116, 116, 16);
    cairo_clip(cr);
    Glow(cr, 60, 44, 60, Lighter(u.shot, 0.5), 0.55);
    // tall headwear is kept whole by framing a little wider
    const double top = TopOf(u.head);
    // Keeps the top within 170 of the feet: the tall hat gets 170 / 146 = 1.16, a crown 170 / 128
    // = 1.33, and the default 112 would give 1.52 and is held at 1.45.
    const double scale = std::min(1.45, 170 / top);
    // The feet are at y = 178, below the 128 tile, so the icon shows the figure from about the
    // hips up. A figure 170 tall after scaling ends at y = 8, just inside the frame.
    cairo_translate(cr, 58, 178);
    cairo_scale(cr, scale, scale);
    DrawUnit(cr, u, Rest(u, 0, 4), false);
    cairo_restore(cr);
    out.Write(pic, "Textures/Characters/Units/Unit_" + Id2(id) + "/Icon");
}

}  // namespace

// Queues one job per unit plus one for the locked tile; nothing is drawn until the jobs run. id is
// captured by value because the loop has ended by then.
void DrawUnits(Jobs& jobs) {
    for (int id = 1; id <= 14; ++id) jobs.push_back([id](Output& out) {
        const UnitLook u = LookOfUnit(id);
        for (int up = 0; up < 2; ++up) {
            const std::string base = "Textures/Characters/Units/Unit_" + Id2(id) + (up ? "/Upgrade" : "/Normal");
            // Frame index and count go both to the pose and to UnitFrame; the Dead clip is the one
            // that passes true and so falls over.
            for (int i = 0; i < kUnitIdleFrames; ++i) UnitFrame(out, base + "/Idle", u, up, Rest(u, i, kUnitIdleFrames), false, i, kUnitIdleFrames);
            for (int i = 0; i < kUnitShootFrames; ++i) UnitFrame(out, base + "/Shoot", u, up, ShootPose(u, i, kUnitShootFrames), false, i, kUnitShootFrames);
            for (int i = 0; i < kUnitReloadFrames; ++i) UnitFrame(out, base + "/Reload", u, up, ReloadPose(u, i, kUnitReloadFrames), false, i, kUnitReloadFrames);
            for (int i = 0; i < kUnitDeadFrames; ++i) UnitFrame(out, base + "/Dead", u, up, DeadPose(u, i, kUnitDeadFrames), true, i, kUnitDeadFrames);
        }
        UnitIcon(out, id, u);
    });
    // Locked unit: a dark silhouette with a question mark.
    jobs.push_back([](Output& out) {
    Picture pic(128, 128);
    cairo_t* cr = pic.cr();
    RoundRectPath(cr, 4, 4, 120, 120, 18);
    FillOutline(cr, Hex(0x3A3F47), 4);
    cairo_save(cr);
    RoundRectPath(cr, 6, 6, 116, 116, 16);
    cairo_clip(cr);
    cairo_translate(cr, 58, 178);
    cairo_scale(cr, 1.45, 1.45);
    const Rgb shade = Hex(0x22262C);
    // Any look with a clear outline will do, since its colours are thrown away below.
    UnitLook hidden{shade, shade, Body::Tunic, Head::Hood, Weapon::Bow, 1.0, false, false, false, shade};
    // The figure is drawn off to one side and used as a mask. Just its coverage counts, so skin,
    // eyes and ink lines merge into a single shape.
    cairo_push_group(cr);
    DrawUnit(cr, hidden, Rest(hidden, 0, 4), false);
    cairo_pattern_t* figure = cairo_pop_group(cr);
    SetColour(cr, Hex(0x22262C));  // one flat shape: who it is stays a secret
    cairo_mask(cr, figure);
    // Popping the group handed over a reference, which has to be released here.
    cairo_pattern_destroy(figure);
    // Drops the clip and the 1.45 scale, so the question mark is centred on the tile in plain
    // pixels.
    cairo_restore(cr);
    Label(cr, "?", 64, 64, 64, Hex(0xBFC5CC), 5);
    out.Write(pic, "Textures/Characters/Units/unit_lock");
    });
}

void DrawScientist(Jobs& jobs) {
    jobs.push_back([](Output& out) {
    // The scientist to protect: long white lab coat, wild grey hair, a bubbling flask.
    UnitLook s{Hex(0xF5F7FA), Hex(0x3D7DD8), Body::Tunic, Head::Lab, Weapon::Flask, 1.1, false, false, false, Hex(0x7CFFB0)};
    s.coat = true;
    // Does the work of UnitFrame with an idle of its own and an extra glow. Capturing by reference
    // is fine because the lambda is called within this job and not stored.
    auto frame = [&](const std::string& folder, int i, int n, bool dead) {
        Picture pic(kUnitWidth, kUnitHeight);
        cairo_t* cr = pic.cr();
        cairo_translate(cr, kUnitWidth / 2.0, kUnitHeight - 10.0);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.22);
        Glow(cr, dead ? 30 : 0, 0, 44, kInk, 0.35);
        cairo_restore(cr);
        // The dead pose is used as it comes; the idle one then has its arms and lean replaced,
        // keeping the bob and phase from Rest.
        UnitPose p = dead ? DeadPose(s, i, n) : Rest(s, i, n);
        if (!dead) {
            // peers at the flask, lifting it and swirling it
            p.front = 0.1 + 0.45 * Wave(i, n, 0.1);
            p.back = 1.1 + 0.25 * Wave(i, n, 0.35);
            p.lean = 0.03 * Wave(i, n, 0.2);
        }
        if (dead) BeginFall(cr, i, n, 100);
        DrawUnit(cr, s, p, false);
        if (!dead) {
            // Recomputes the front hand as DrawUnit does: the shoulder is 2 right of the hip and
            // 34 - 5 above it, and the arm is 28 long. Lean is left out; at 0.03 it moves the neck
            // by about 1. If those body measures change, this has to follow.
            const Point hand = Along({2, -44 + p.bob - 34 + 5}, p.front, 28);
            Glow(cr, hand.x + 4, hand.y, 14, s.shot, 0.45 + 0.25 * Wave(i, n));
        }
        // Closes the fall before the file is written, matching the begin above.
        if (dead) EndFall(cr, i, n);
        out.Write(pic, folder + "/" + std::to_string(i));
    };
    // Each count appears twice in a line, as the loop's limit and as n, and both must agree or the
    // clip's motion is cut short or overrun.
    for (int i = 0; i < 16; ++i) frame("Textures/Characters/Units/Scientist/Idle", i, 16, false);
    for (int i = 0; i < 10; ++i) frame("Textures/Characters/Units/Scientist/Dead", i, 10, true);
    });
}

}  // namespace artgen
