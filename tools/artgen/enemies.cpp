// Enemies (facing left) as parametric figures, their portraits and cards, and what they throw and
// show: rocks, the meteor, the jammer's signal, the spitters' cloud and the Frostborn's marker.
// Each type has its own body plan (build, gait, arms) and one dominant colour, so the fourteen
// read apart at phone size.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"
#include "tools/artgen/figure.hpp"

namespace artgen {
namespace {
using namespace figure;

// The spitters' cloud: frames of the swirl, drawn at the size its template shows it.
constexpr int kCloudFrames = 8;
// Projectiles draws the puff layers in fixed pixels for this size, the largest being 176 by 112,
// so a smaller cloud frame would cut them off unless those numbers shrink too.
constexpr int kCloudWidth = 192, kCloudHeight = 144;
// The biggest type draws in a larger frame (feet at the same place from the bottom).
constexpr int kBossWidth = 288, kBossHeight = 256;
constexpr int kEnemyWidth = 208, kEnemyHeight = 184;

// -------------------------------------------------------------------------------- enemies --

enum class Extra { None, Crust, Barrels, Keg, Antenna, Bloated, Stone, Hood, Frame, Molten };
// Pose treats Crawl as its own body layout. The other gaits share one upright layout and differ in
// the arm angles, stride, knee lift and bob that EnemyRest and EnemyWalk choose for them.
enum class Gait { Shamble, Sprint, Stomp, Crawl };

// The order of the first three members matters: LookOfEnemy fills skin, shirt and pants from a
// braced list by position. Lengths are in figure units, before scale is applied in DrawEnemy.
struct EnemyLook {
    Rgb skin, shirt, pants;
    double scale = 1.0;   // whole figure
    double width = 1.0;   // torso width factor
    double shoulders = 1.0;  // shoulder width over hip width
    double hunch = 0.3;   // torso lean (rad, toward the facing side)
    double legLen = 42, torso = 36, head = 15, limb = 9, armLen = 32;
    Gait gait = Gait::Shamble;
    bool thrower = false;
    bool boss = false;    // drawn in the larger frame
    bool tatters = true;  // ragged hem and a tear
    Extra extra = Extra::None;
    Rgb accent{1, 1, 1};
    Rgb eye = Hex(0xE23B2E);
};

// Builds the look for one id. Each braced assignment replaces the whole struct and puts the
// unlisted members back to their defaults, so the overrides have to come after it. An id without
// its own case ends up as the Titan, which is how 14 is reached.
EnemyLook LookOfEnemy(int id) {
    EnemyLook e;
    switch (id) {
        case 1:  // Walker: the plain hunched undead, arms out.
            e = {Hex(0x8FA37E), Hex(0x7A5C3E), Hex(0x4A5060)};
            e.hunch = 0.32;
            break;
        case 2:  // Runner: thin, long-legged, leaning hard into its stride.
            e = {Hex(0xA9BC8C), Hex(0xD04A3C), Hex(0x2F3A55)};
            e.width = 0.7; e.hunch = 0.62; e.legLen = 48; e.torso = 33; e.limb = 7; e.head = 13.5;
            e.gait = Gait::Sprint; e.eye = Hex(0xFFD23A);
            break;
        case 3:  // Frostborn: crusted in ice, blue-white.
            e = {Hex(0xD4ECF8), Hex(0x6FAFDE), Hex(0x3F6A9C)};
            e.extra = Extra::Crust; e.accent = Hex(0xA8E4FF); e.eye = Hex(0x1E78FF); e.tatters = false;
            break;
        case 4:  // Brute: huge shoulders, small head, big fists.
            e = {Hex(0x6F8F5A), Hex(0x5A4F8C), Hex(0x33333D)};
            // Shoulders above 1.3 do more than widen the torso: Pose then seats the head lower on
            // the neck (0.7 instead of 0.95 head radii) and Arm draws larger fists (0.8 instead of
            // 0.62 limb widths).
            e.scale = 1.1; e.width = 1.5; e.shoulders = 1.45; e.hunch = 0.22; e.head = 12.5; e.limb = 13;
            e.armLen = 36; e.legLen = 38; e.torso = 40; e.gait = Gait::Stomp;
            break;
        case 5:  // Bomber: barrels strapped to its chest.
            e = {Hex(0x9AAA85), Hex(0x8C7B4F), Hex(0x4A4F5C)};
            e.extra = Extra::Barrels; e.accent = Hex(0xD93A2B); e.width = 1.12;
            break;
        case 6:  // Crawler: drags itself along the ground.
            e = {Hex(0x6E8660), Hex(0x4A5A3A), Hex(0x3A3A3A)};
            // For this gait Pose uses a fixed lean of 1.32 and a fixed leg length of 24, so
            // changing hunch or legLen here has no effect on the drawing.
            e.gait = Gait::Crawl; e.eye = Hex(0xF6E23A); e.torso = 40; e.armLen = 27;
            break;
        case 7:  // Powder Keg: a keg on its back and a lit fuse.
            e = {Hex(0x94A27C), Hex(0x5E6A4A), Hex(0x444444)};
            e.extra = Extra::Keg; e.accent = Hex(0xFFB020);
            break;
        case 8:  // Rock Thrower: long arms, a rock in hand.
            e = {Hex(0x8C9C6F), Hex(0x3F8F86), Hex(0x4F4A40)};
            e.armLen = 42; e.thrower = true; e.hunch = 0.4;
            break;
        case 9:  // Spitter: bloated, glowing green.
            e = {Hex(0x8BC34A), Hex(0x5D7A2A), Hex(0x3F4A2A)};
            e.extra = Extra::Bloated; e.width = 1.25; e.accent = Hex(0xB6FF5A); e.eye = Hex(0xF6FF7A); e.hunch = 0.2;
            break;
        case 10:  // Jammer: antenna helmet sending signal rings.
            e = {Hex(0x90A083), Hex(0x2F4B6E), Hex(0x23303E)};
            e.extra = Extra::Antenna; e.accent = Hex(0x35E0FF); e.tatters = false; e.hunch = 0.2;
            break;
        case 11:  // Boulder: stone-skinned, heavier thrower.
            e = {Hex(0x8E8E8A), Hex(0x66625A), Hex(0x4A4844)};
            e.extra = Extra::Stone; e.thrower = true; e.armLen = 40; e.scale = 1.12; e.width = 1.3;
            e.shoulders = 1.25; e.limb = 12; e.gait = Gait::Stomp; e.tatters = false; e.eye = Hex(0xFF8A1F);
            break;
        case 12:  // Plague: hooded, dripping.
            e = {Hex(0x7FA060), Hex(0x3E5A28), Hex(0x2E3A22)};
            e.extra = Extra::Hood; e.accent = Hex(0x9CFF3A); e.tatters = false; e.width = 1.1;
            break;
        case 13:  // Catapult: a wooden throwing frame on its back.
            e = {Hex(0x8FA37E), Hex(0xA8873A), Hex(0x4A4F5C)};
            // With Frame, the thrower flag loads the cup of the catapult arm rather than the hand.
            // DrawEnemy reads the pose's rock flag both to show the stone and to choose the arm's
            // angle.
            e.extra = Extra::Frame; e.thrower = true; e.accent = Hex(0x9C6B3A); e.hunch = 0.38;
            break;
        default:  // Titan: the giant with molten fists.
            e = {Hex(0x6A5650), Hex(0x4A3B36), Hex(0x3A2E2A)};
            e.extra = Extra::Molten; e.boss = true; e.scale = 1.38; e.width = 1.45; e.shoulders = 1.4; e.hunch = 0.16;
            e.head = 15; e.limb = 15; e.armLen = 38; e.torso = 40; e.legLen = 44; e.accent = Hex(0xFF6A00); e.eye = Hex(0xFFB020);
            e.gait = Gait::Stomp; e.thrower = true; e.tatters = false;
            break;
    }
    return e;
}

// Everything that changes from frame to frame. EnemyRest fills it first, and the walk, attack and
// death poses then overwrite parts of that result. Angles are for a figure facing +x; the
// mirroring to the left happens later, when the frame is drawn.
struct EnemyPose {
    double bob = 0, lean = 0;
    double armF = 0.2, armB = 0.35;    // upper-arm angles (0 = forward, positive = down)
    double elbowF = 0.1, elbowB = 0.1;  // forearm bend from the upper arm
    double legF = 0.05, legB = -0.05;  // thigh angles (0 = straight down, positive = forward)
    double kneeF = 0.1, kneeB = 0.1;   // shin bend backwards from the thigh
    double headFwd = 0;
    bool rock = false;      // rock (or fire ball) in the throwing hand
    double spit = 0;        // poison cloud 0..1
    double signal = 0;      // jammer rings 0..1
    double flash = 0;       // fuse / glow flicker 0..1
    double swoosh = 0;      // strike arc 0..1
    double swell = 0;       // bomber swelling before the blast 0..1
};

// Points of one posed figure, before the figure's scale.
struct Skeleton {
    // The origin lies on the ground line under the figure and y grows downwards, so body points
    // have negative y. legHip is the fixed root of the legs, while hip also carries the bob and is
    // the root of the torso.
    Point legHip, hip, neck, head, shoulder, kneeF, footF, kneeB, footB, elbowF, handF, elbowB, handB;
    double w = 30;
};

// Turns look and pose angles into joint positions, from the legs up: feet decide the hip height,
// the hip and lean give the neck, and the neck places head and shoulder. DrawEnemy and the
// portrait crop both rely on these points.
Skeleton Pose(const EnemyLook& e, const EnemyPose& p) {
    Skeleton s;
    s.w = 30 * e.width;
    const bool crawl = e.gait == Gait::Crawl;
    // A crawler's 1.32 rad is about 76 degrees, which lays the torso almost flat. DrawEnemy
    // computes the same sum to rotate the torso, so the two expressions must stay equal or the
    // head and arms come away from the body.
    const double lean = p.lean + (crawl ? 1.32 : e.hunch);
    const double thigh = (crawl ? 24 : e.legLen) * 0.53, shin = thigh;
    // Legs first, relative to the hip: the lower foot stands on the ground line.
    const Point o{0, 0};
    // A base angle near a quarter turn backwards stretches the crawler's thighs out behind the
    // hip; the pose angles are then small changes around that.
    const double baseF = crawl ? -1.42 : 0, baseB = crawl ? -1.5 : 0;
    s.kneeF = Down(o, baseF + p.legF, thigh);
    // The shin angle is the thigh angle minus the knee bend, so a positive knee value folds the
    // lower leg backwards.
    s.footF = Down(s.kneeF, baseF + p.legF - p.kneeF, shin);
    s.kneeB = Down(o, baseB + p.legB, thigh);
    s.footB = Down(s.kneeB, baseB + p.legB - p.kneeB, shin);
    // The sole (a flat oval under the foot point, with its outline) rests on the line.
    const double sole = (e.limb + 2) * 0.72 * 0.55 + 1.5;
    // The hip height follows from the lower foot, so a bent leg never pushes the other foot
    // through the ground. For the Walker at rest each segment is 42 * 0.53 = 22.3, the straighter
    // leg reaches 44.5 down, the sole adds 5.9, and the hip sits 50.3 above the line. The crawler
    // uses a fixed 22, since its legs trail behind rather than carry it.
    const double drop = crawl ? 22 : std::max(s.footF.y, s.footB.y) + sole;
    s.legHip = {crawl ? -10.0 : 0.0, -drop};
    // The leg joints were computed around a hip at the origin; this moves them to the real hip. It
    // has to wait until the drop is known, because the drop is derived from the unmoved feet.
    for (Point* q : {&s.kneeF, &s.footF, &s.kneeB, &s.footB}) {
        q->x += s.legHip.x;
        q->y += s.legHip.y;
    }
    // Only the body bobs; the torso's lower edge hides the seam at the hip.
    s.hip = {s.legHip.x, s.legHip.y + p.bob};
    // The lean turns the torso about the hip. For the Walker, 36 units at 0.32 rad put the neck
    // 11.3 in front of the hip and 34.2 above it. The cosine is subtracted because y grows
    // downwards.
    s.neck = {s.hip.x + e.torso * std::sin(lean), s.hip.y - e.torso * std::cos(lean)};
    // How far the head centre sits from the neck, in head radii. Molten is tested first because
    // the Titan's shoulders are also above 1.3 and would otherwise get the lower seat.
    const double headUp = e.extra == Extra::Molten ? 0.85 : e.shoulders > 1.3 ? 0.7 : 0.95;
    s.head = {s.neck.x + e.head * headUp * std::sin(lean + 0.35) + 3 + p.headFwd,
              s.neck.y - e.head * headUp * std::cos(lean + 0.35)};
    // Both arms hang from this one point; the far arm is told apart by its angles and its darker
    // colours, not by a second shoulder.
    s.shoulder = {s.neck.x - 2, s.neck.y + 5};
    const double upper = e.armLen * 0.5, fore = e.armLen * 0.52;
    s.elbowF = Along(s.shoulder, p.armF, upper);
    // Elbow values are relative to the upper arm, so the forearm's direction is the sum of the
    // two. An upper arm at 0.5 with an elbow of -1.2 gives a forearm at -0.7, raised forwards.
    s.handF = Along(s.elbowF, p.armF + p.elbowF, fore);
    s.elbowB = Along(s.shoulder, p.armB, upper);
    s.handB = Along(s.elbowB, p.armB + p.elbowB, fore);
    return s;
}

// A hip-to-shoulder trapezoid with rounded shoulders, upright along -y in the current frame.
void TorsoPath(cairo_t* cr, double hipW, double shW, double len) {
    // Only sets the current path; the caller fills it. The lower edge lies 4 units below the hip
    // so that the torso overlaps the tops of the legs while the body bobs.
    cairo_new_path(cr);
    cairo_move_to(cr, -hipW / 2, 4);
    cairo_line_to(cr, hipW / 2, 4);
    cairo_curve_to(cr, hipW / 2 + 2, -len * 0.4, shW / 2 + 2, -len * 0.7, shW / 2, -len + 6);
    // The end points at -len + 6 and the control points at -len - 2 make the curve peak at 0.25 *
    // 6 - 0.75 * 2 = 0 from -len, so the rounded top just reaches the neck.
    cairo_curve_to(cr, shW / 2 - 2, -len - 2, -shW / 2 + 2, -len - 2, -shW / 2, -len + 6);
    cairo_curve_to(cr, -shW / 2 - 2, -len * 0.7, -hipW / 2 - 2, -len * 0.4, -hipW / 2, 4);
    cairo_close_path(cr);
}

// Draws one leg from three joints. The far leg gets the same shapes in darker colours, which
// separates it from the near one where they cross.
void Leg(cairo_t* cr, const EnemyLook& e, Point hip, Point knee, Point foot, bool front) {
    const Rgb pants = front ? e.pants : Darker(e.pants, 0.78);
    const Rgb skin = front ? e.skin : Darker(e.skin, 0.78);
    const double w = e.limb + 2;
    Limb(cr, hip.x, hip.y, knee.x, knee.y, w, pants);
    Limb(cr, knee.x, knee.y, foot.x, foot.y, w - 1, pants);
    // The disc without an outline hides the seam where the two outlined limb segments meet at the
    // knee. Arm does the same at the elbow.
    Disc(cr, knee.x, knee.y, w / 2 - 0.5, pants, 0);
    // Torn trouser end and a bare ankle, then the shoe pointing forward.
    const Point ankle{foot.x + (knee.x - foot.x) * 0.22, foot.y + (knee.y - foot.y) * 0.22};
    if (e.extra != Extra::Stone && e.extra != Extra::Molten) Limb(cr, ankle.x, ankle.y, foot.x, foot.y, w - 3, skin, 2.5);
    cairo_save(cr);
    cairo_translate(cr, foot.x + 3, foot.y - 1);
    // The squash applies while the arc is added and is undone before the outline is stroked.
    // Cairo's path is not part of the saved state, so the oval survives cairo_restore and gets a
    // line of even thickness. The other stretched circles in these figures use the same order.
    cairo_scale(cr, 1.0, 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, w * 0.72, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, front ? Hex(0x3A302A) : Hex(0x2A231F), 2.5);
    if (e.extra == Extra::Molten && front) {
        Limb(cr, (hip.x * 2 + knee.x) / 3, (hip.y * 2 + knee.y) / 3, knee.x, knee.y - 2, 2.2, e.accent, 0);
        Glow(cr, knee.x, knee.y, 7, e.accent, 0.8);
    }
}

// Draws one arm and its hand. Stone, Molten and Bloated go without sleeves, so their upper arm and
// elbow use the skin colour.
void Arm(cairo_t* cr, const EnemyLook& e, Point shoulder, Point elbow, Point hand, bool front) {
    const Rgb skin = front ? e.skin : Darker(e.skin, 0.75);
    const Rgb sleeve = front ? e.shirt : Darker(e.shirt, 0.75);
    const double w = e.limb;
    const bool bare = e.extra == Extra::Stone || e.extra == Extra::Molten || e.extra == Extra::Bloated;
    Limb(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, w + 1, bare ? skin : sleeve);
    Limb(cr, elbow.x, elbow.y, hand.x, hand.y, w, skin);
    Disc(cr, elbow.x, elbow.y, w / 2, bare ? skin : sleeve, 0);
    const double fist = e.shoulders > 1.3 ? w * 0.8 : w * 0.62;
    // Molten hands are glowing balls and return here, before the fist and claws. The glow is left
    // to the near hand, so the far one stays dimmer.
    if (e.extra == Extra::Molten) {
        if (front) Glow(cr, hand.x, hand.y, fist * 2.6, e.accent, 0.7);
        Disc(cr, hand.x, hand.y, fist + 2, front ? Hex(0xFF8A1F) : Hex(0xD35400), 2.5);
        Disc(cr, hand.x + 1, hand.y - 1, fist * 0.45, Hex(0xFFE07A), 0);
        return;
    }
    Disc(cr, hand.x, hand.y, fist, skin, 2.5);
    // Claws.
    const double dx = hand.x - elbow.x, dy = hand.y - elbow.y, d = std::max(1.0, std::hypot(dx, dy));
    // The length was held to at least 1, so an elbow and hand at the same spot give a zero
    // direction instead of a division by zero.
    const double ux = dx / d, uy = dy / d;
    for (int k = -1; k <= 1; ++k) {
        // Three claws fan out around the forearm's direction at -0.45, 0 and +0.45 rad, so they
        // follow the hand in any pose.
        const double a = std::atan2(uy, ux) + 0.45 * k;
        Limb(cr, hand.x + fist * 0.8 * std::cos(a), hand.y + fist * 0.8 * std::sin(a),
             hand.x + (fist + 5) * std::cos(a), hand.y + (fist + 5) * std::sin(a), 2, Hex(0xE8E4C8), 1.2);
    }
}

// Draws the head around h in figure units, facing +x. The layers go from skull and jaw to eyes and
// then headgear, so the crest or helmet covers the skull.
void DrawHead(cairo_t* cr, const EnemyLook& e, const EnemyPose& p, Point h) {
    const double r = e.head;
    // The hood replaces the whole head: this branch returns, so jaw, teeth, ear and hair below are
    // never drawn for it.
    if (e.extra == Extra::Hood) {
        // Pointed hood over a dark face with two glowing eyes, dripping.
        cairo_new_path(cr);
        cairo_move_to(cr, h.x + r * 1.05, h.y + r * 0.9);
        cairo_curve_to(cr, h.x + r * 1.5, h.y - r * 0.4, h.x + r * 0.6, h.y - r * 1.5, h.x - r * 0.6, h.y - r * 1.6);
        cairo_line_to(cr, h.x - r * 2.0, h.y - r * 1.9);
        cairo_curve_to(cr, h.x - r * 1.5, h.y - r * 0.8, h.x - r * 1.5, h.y + r * 0.6, h.x - r * 1.0, h.y + r * 1.3);
        cairo_close_path(cr);
        FillOutline(cr, e.shirt, 3);
        cairo_save(cr);
        cairo_translate(cr, h.x + 3, h.y + 1);
        cairo_scale(cr, 0.8, 1.0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 0.78, 0, 2 * kPi);
        cairo_restore(cr);
        FillOutline(cr, Hex(0x142010), 0);
        Glow(cr, h.x + 7, h.y - 1, 7, e.accent, 0.7);
        Disc(cr, h.x + 7, h.y - 1, 2.6, e.accent, 0);
        Disc(cr, h.x + 0.5, h.y - 1, 2.2, e.accent, 0);
        for (int i = 0; i < 3; ++i) {
            // The fraction of i * 0.37 + flash gives the three drips different lengths between 4
            // and 7 that change with the flicker. At flash 0 they are 4, 5.1 and 6.2.
            const double len = 4 + 3 * std::fmod(i * 0.37 + p.flash, 1.0);
            const double x = h.x - 2 + i * 5;
            Limb(cr, x, h.y + r * 0.75, x, h.y + r * 0.75 + len, 2.4, e.accent, 0);
            Disc(cr, x, h.y + r * 0.75 + len + 1.5, 2.2, e.accent, 0);
        }
        return;
    }
    // Cranium and a heavy jaw.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, h.x, h.y);
    cairo_scale(cr, 1.0, 1.06);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, e.skin, 3);
    {
        const double c[] = {h.x - r * 0.2, h.y + r * 0.55, h.x + r * 1.05, h.y + r * 0.35, h.x + r * 0.95, h.y + r * 1.05, h.x + r * 0.05, h.y + r * 1.15};
        Polygon(cr, c, 4);
        FillOutline(cr, Darker(e.skin, 0.88), 2.5);
        for (int i = 0; i < 3; ++i) {
            const double x = h.x + r * (0.25 + 0.25 * i);
            Limb(cr, x, h.y + r * 0.55, x, h.y + r * 0.75, 2.2, Hex(0xF4F0D0), 1);
        }
    }
    // Brow, a sunken far eye and a bulging near eye.
    Limb(cr, h.x + r * 0.05, h.y - r * 0.42, h.x + r * 0.95, h.y - r * 0.3, 3, Darker(e.skin, 0.55), 0);
    Disc(cr, h.x + r * 0.2, h.y - r * 0.1, r * 0.2, Darker(e.skin, 0.45), 0);
    Disc(cr, h.x + r * 0.62, h.y - r * 0.12, r * 0.27, Hex(0xF4F0D0), 1.5);
    Disc(cr, h.x + r * 0.7, h.y - r * 0.12, r * 0.12, e.eye, 0);
    // Ear and scars.
    Disc(cr, h.x - r * 0.35, h.y + r * 0.05, r * 0.22, Darker(e.skin, 0.8), 2);
    if (e.extra != Extra::Molten && e.extra != Extra::Crust && e.extra != Extra::Antenna) {
        // A few hair tufts.
        for (int i = 0; i < 3; ++i) {
            // With y pointing down, angles from 1.15 to 1.59 pi run from the back of the head over
            // the crown, so the tufts stay clear of the face.
            const double a = kPi * (1.15 + 0.22 * i);
            Limb(cr, h.x + r * 0.95 * std::cos(a), h.y + r * 0.95 * std::sin(a), h.x + (r + 5) * std::cos(a - 0.25),
                 h.y + (r + 5) * std::sin(a - 0.25), 2.5, Hex(0x3A3428), 0);
        }
    }
    if (e.extra == Extra::Stone || e.extra == Extra::Molten) {
        const Rgb crack = e.extra == Extra::Molten ? e.accent : Hex(0x55534E);
        Limb(cr, h.x - r * 0.6, h.y - r * 0.6, h.x - r * 0.1, h.y - r * 0.2, 2, crack, 0);
        Limb(cr, h.x - r * 0.1, h.y - r * 0.2, h.x - r * 0.2, h.y + r * 0.4, 2, crack, 0);
    }
    if (e.extra == Extra::Molten) {
        // Horns of the boss.
        for (int s = 0; s < 2; ++s) {
            // The second horn is 0.7 head radii further forward, and its tip is shifted by 4, so
            // the two lean apart.
            const double bx = h.x - r * 0.5 + s * r * 0.7;
            const double c[] = {bx - 4, h.y - r * 0.8, bx + 4, h.y - r * 0.9, bx - 2 + s * 4, h.y - r * 1.9};
            Polygon(cr, c, 3);
            FillOutline(cr, Hex(0xE8D8B0), 2.5);
        }
    }
    if (e.extra == Extra::Crust) {
        const double c[] = {h.x - r, h.y - 2, h.x - r * 0.6, h.y - r - 12, h.x - r * 0.1, h.y - r + 1, h.x + r * 0.3, h.y - r - 9,
                            h.x + r * 0.6, h.y - r * 0.6, h.x + r * 0.9, h.y - r * 0.4, h.x + r * 0.2, h.y - r * 0.55, h.x - r * 0.6, h.y - 1};
        Polygon(cr, c, 8);
        FillOutline(cr, e.accent, 2);
        // Icicle beard.
        for (int i = 0; i < 3; ++i) {
            const double x = h.x + r * (0.1 + 0.3 * i);
            // The last term makes the icicles 7, 6 and 5 long, shorter towards the front of the
            // jaw.
            const double c2[] = {x - 3, h.y + r * 1.05, x + 3, h.y + r * 1.05, x, h.y + r * 1.05 + 7 - i};
            Polygon(cr, c2, 3);
            FillOutline(cr, Hex(0xE8F8FF), 1.5);
        }
    }
    if (e.extra == Extra::Antenna) {
        // Steel helmet, an aerial and its pulsing rings.
        cairo_new_path(cr);
        // The arc runs slightly past a half circle on both sides, over the top of the head, so its
        // closed lower edge is tucked under the rim drawn next.
        cairo_arc(cr, h.x, h.y - 1, r + 2.5, kPi * 0.95, kPi * 2.05);
        cairo_close_path(cr);
        FillOutline(cr, Hex(0x7C93A3), 3);
        Limb(cr, h.x - r - 2, h.y - 1, h.x + r + 4, h.y - 1, 4, Hex(0x566B78), 2);
        const Point tip{h.x - 4, h.y - r - 24};
        Limb(cr, h.x - 2, h.y - r - 1, tip.x, tip.y, 2.5, Hex(0x37474F), 1);
        Glow(cr, tip.x, tip.y, 10 + 6 * p.signal, e.accent, 0.6);
        Disc(cr, tip.x, tip.y, 4, e.accent, 2);
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            // The radius follows the signal: the inner ring grows from 7.7 to 13.2 and the outer
            // from 11.9 to 20.4 as signal goes from 0 to 1. The outer ring is also fainter, at 0.4
            // against 0.7.
            cairo_arc(cr, tip.x, tip.y, (5 + 6 * i) * (0.7 + 0.5 * p.signal), -kPi * 0.85, -kPi * 0.15);
            SetColour(cr, e.accent, 1.0 - 0.3 * i);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

// aura: the boss's heat glow, left out when only the body's extent matters.
void DrawEnemy(cairo_t* cr, const EnemyLook& e, const EnemyPose& p, bool aura = true) {
    // Draws the posed figure back to front: gear on the back, far arm, legs, torso with its
    // fittings, head, near arm, then effects. Later shapes cover earlier ones, so moving a block
    // changes what is hidden. The caller must have placed the origin on the ground line and chosen
    // the facing.
    cairo_save(cr);
    cairo_scale(cr, e.scale, e.scale);
    const Skeleton s = Pose(e, p);
    const double lean = p.lean + (e.gait == Gait::Crawl ? 1.32 : e.hunch);
    const double w = s.w;
    const Point& neck = s.neck;

    if (e.extra == Extra::Molten && aura) Glow(cr, s.hip.x, s.hip.y - 20, 70, e.accent, 0.22 + 0.1 * p.flash);
    if (p.swell > 0) Glow(cr, neck.x - 4, neck.y + 18, 30 + 30 * p.swell, Hex(0xFF3A1A), 0.55 * p.swell * (0.6 + 0.4 * p.flash));
    // On the back: keg, catapult frame.
    if (e.extra == Extra::Keg) {
        cairo_save(cr);
        cairo_translate(cr, neck.x - w * 0.5 - 6, neck.y + 16);
        // The keg takes 60 percent of the body's lean, so it tips with the back but stays more
        // upright than the torso.
        cairo_rotate(cr, lean * 0.6);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_scale(cr, 1.0, 1.25);
        cairo_arc(cr, 0, 0, 18, 0, 2 * kPi);
        cairo_restore(cr);
        FillOutline(cr, Hex(0x9A6330), 3);
        // The step of 2 skips the middle, leaving one band above and one below the centre.
        for (int k = -1; k <= 1; k += 2) Limb(cr, -17, k * 12, 17, k * 12, 3.5, Hex(0x5A5A5A), 1.5);
        Limb(cr, -6, -21, 6, -21, 3, Hex(0x6A4420), 0);
        // The figure is mirrored when it is drawn into its frame, and an exclamation mark reads
        // the same either way; most letters would come out reversed.
        Label(cr, "!", 0, 2, 16, Hex(0xFFD23A), 3);
        // Fuse and spark.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -22);
        cairo_curve_to(cr, 4, -30, -6, -34, -2, -40);
        SetColour(cr, Hex(0x2A2A2A));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Glow(cr, -2, -41, 9 + 5 * p.flash, e.accent, 1);
        Star(cr, -2, -41, 6 + 2 * p.flash, 2.5, 6, p.flash);
        FillOutline(cr, Hex(0xFFF2A0), 0);
        cairo_restore(cr);
    }
    if (e.extra == Extra::Frame) {
        // An A-frame strapped to the back; its arm pivots at the apex.
        const Point apex{neck.x - 22, neck.y - 26};
        const Point l{neck.x - 12, neck.y + 44}, r{neck.x - 46, neck.y + 38};
        const Rgb wood = e.accent, dark = Darker(e.accent, 0.75);
        Limb(cr, r.x, r.y, apex.x, apex.y, 6, dark, 2.5);
        Limb(cr, l.x, l.y, apex.x, apex.y, 6, wood, 2.5);
        Limb(cr, (l.x + apex.x) / 2, (l.y + apex.y) / 2, (r.x + apex.x) / 2, (r.y + apex.y) / 2, 5, wood, 2.5);
        Limb(cr, l.x + 2, l.y - 6, r.x - 2, r.y - 6, 5, wood, 2.5);
        // Rope coil at the base.
        Disc(cr, (l.x + r.x) / 2, (l.y + r.y) / 2 - 6, 7, Hex(0xC8A870), 2.5);
        // Two positions of the throwing arm, measured like the arm angles. Loaded, 2.45 points
        // back and down, with the cup about 34 behind and 28 below the apex. Released, -1.05
        // points forward and up, about 22 ahead and 38 above.
        const double arm = p.rock ? 2.45 : -1.05;
        const Point tip = Along(apex, arm, 44);
        Limb(cr, apex.x, apex.y, tip.x, tip.y, 5, Lighter(wood, 0.15), 2.5);
        cairo_save(cr);
        cairo_translate(cr, tip.x, tip.y);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 10, kPi * 0.05, kPi * 0.95);
        cairo_close_path(cr);
        cairo_restore(cr);
        FillOutline(cr, Hex(0x6E4A28), 2.5);
        if (p.rock) Disc(cr, tip.x, tip.y - 4, 8.5, Hex(0x8A8580), 2.5);
        Disc(cr, apex.x, apex.y, 4.5, Hex(0x5A5A5A), 2);
    }

    // Back arm and leg, then the front leg.
    Arm(cr, e, s.shoulder, s.elbowB, s.handB, false);
    // The legs start from legHip, which does not bob, and 3 units to either side of it, so the
    // feet stay planted while the torso moves above them.
    Leg(cr, e, {s.legHip.x - 3, s.legHip.y}, s.kneeB, s.footB, false);
    Leg(cr, e, {s.legHip.x + 3, s.legHip.y}, s.kneeF, s.footF, true);

    // Torso.
    cairo_save(cr);
    // From here to the matching restore, the hip is the origin and -y runs along the spine, so
    // -len is the neck. The torso fittings below are placed in this frame and lean with the body
    // without further work.
    cairo_translate(cr, s.hip.x, s.hip.y);
    cairo_rotate(cr, lean);
    const double len = e.torso;
    // A full swell enlarges the torso by 22 percent about the hip. It is applied in the ordinary
    // torso branch alone, so the barrels drawn after it keep their size.
    const double swell = 1 + 0.22 * p.swell;
    if (e.extra == Extra::Bloated) {
        // The bloated body is a plain torso with a large belly disc laid over it and shifted 7
        // units forwards, so the shirt shows mostly at the back.
        TorsoPath(cr, w * 0.9, w * 0.9, len);
        FillOutline(cr, e.shirt, 3);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 7, -len * 0.42);
        cairo_scale(cr, 1.0, 1.1);
        cairo_arc(cr, 0, 0, w * 0.62, 0, 2 * kPi);
        cairo_restore(cr);
        FillOutline(cr, e.skin, 3);
        Glow(cr, 10, -len * 0.42, w * 0.55, e.accent, 0.55 + 0.3 * p.flash);
        for (int i = 0; i < 3; ++i) Disc(cr, 4 + 8 * i, -len * 0.3 - 6 * (i % 2), 3 - 0.5 * i, Hex(0xE8FF9A), 0);
        Limb(cr, -w * 0.4, -len * 0.42, w * 0.1, -len * 0.35, 2, Darker(e.skin, 0.6), 0);
    } else {
        cairo_save(cr);
        cairo_scale(cr, swell, swell);
        // Hip and shoulder widths both come from w. The Walker gets 24.6 and 30; the Brute, with w
        // at 45, gets 36.9 and 65.3, hence its wedge shape.
        TorsoPath(cr, w * 0.82, w * e.shoulders, len);
        FillOutline(cr, e.shirt, 3);
        if (e.tatters) {
            std::vector<double> c;
            // Half the hip width plus 1, since 0.41 is half of the 0.82 used for the torso path;
            // the two factors belong together, or the hem no longer fits the shirt.
            const double hw = w * 0.41 + 1;
            for (int i = 0; i <= 6; ++i) {
                c.push_back(-hw + 2 * hw * i / 6.0);
                c.push_back(i % 2 ? 12.0 : 3.0);
            }
            c.push_back(hw);
            c.push_back(-2);
            c.push_back(-hw);
            c.push_back(-2);
            // Seven hem points alternating between y 3 and 12, plus two upper corners, make nine.
            // The patch is filled in the shirt colour without an outline, so it joins the torso
            // without a visible edge.
            Polygon(cr, c.data(), int(c.size() / 2));
            FillOutline(cr, e.shirt, 0);
            // Tears showing skin, and a stitched rip.
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, w * 0.12, -len * 0.55);
            cairo_scale(cr, 1.0, 1.4);
            cairo_arc(cr, 0, 0, 4.5, 0, 2 * kPi);
            cairo_restore(cr);
            FillOutline(cr, e.skin, 1.5);
            Limb(cr, -w * 0.3, -len * 0.25, -w * 0.05, -len * 0.32, 1.5, Darker(e.shirt, 0.5), 0);
        }
        // Belt line where the trousers start.
        Limb(cr, -w * 0.41, -1, w * 0.41, -1, 3, Darker(e.pants, 0.7), 0);
        cairo_restore(cr);
    }
    if (e.extra == Extra::Barrels) {
        // Two barrels and a bundle of red sticks across the chest, with a blinking light.
        for (int i = 0; i < 2; ++i) {
            // The barrels meet at the middle: the first runs from -w/2 - 3 to 0 and the second
            // from 0 to w/2 + 3, so together they stand 3 units out on either side.
            const double x = -w / 2 - 3 + i * (w / 2 + 3);
            RoundRectPath(cr, x, -len + 6, w / 2 + 3, 28, 6);
            FillOutline(cr, Hex(0xA0522D), 2.5);
            Limb(cr, x + 2, -len + 12, x + w / 2 + 1, -len + 12, 2.5, Hex(0x505050), 0);
            Limb(cr, x + 2, -len + 27, x + w / 2 + 1, -len + 27, 2.5, Hex(0x505050), 0);
        }
        for (int i = 0; i < 3; ++i) {
            RoundRectPath(cr, -w / 2 + 4 + i * 7, -12, 6, 14, 2);
            FillOutline(cr, e.accent, 1.5);
        }
        Limb(cr, -w / 2 - 2, -len + 20, w / 2 + 2, -len + 20, 3, Hex(0x3A2A1A), 1);
        Glow(cr, w / 2, -len + 4, 7 + 10 * p.flash, Hex(0xFF3A1A), 0.95);
        // The bulb has two states, switching at a flash of 0.5, while the glow behind it grows
        // smoothly. In the attack the flash jumps between 0.3 and 1, so the bulb blinks on
        // alternate frames.
        Disc(cr, w / 2, -len + 4, 3, p.flash > 0.5 ? Hex(0xFFE0D0) : Hex(0xB02010), 1.5);
    }
    if (e.extra == Extra::Crust)
        for (int i = 0; i < 5; ++i) {
            const double x = -w / 2 + 2 + i * (w - 4) / 4;
            // Five shards stand across the shoulders, alternately 8 and 15 above the neck line. At
            // w 30 they sit 6.5 apart, from -13 to 13.
            const double c[] = {x - 4.5, -len + 4, x - 1, -len - 8.0 - (i % 2) * 7, x + 4.5, -len + 4};
            Polygon(cr, c, 3);
            FillOutline(cr, i % 2 ? e.accent : Hex(0xE8F8FF), 2);
        }
    if (e.extra == Extra::Crust) {
        const double c[] = {-w * 0.45, -len * 0.6, -w * 0.1, -len * 0.75, w * 0.2, -len * 0.45, -w * 0.2, -len * 0.3};
        Polygon(cr, c, 4);
        FillOutline(cr, Hex(0xE8F8FF), 1.5, kInk, 0.8);
    }
    if (e.extra == Extra::Antenna) {
        // Shoulder box with a dial.
        RoundRectPath(cr, -w / 2 - 8, -len + 4, 14, 22, 3);
        FillOutline(cr, Hex(0x4E5D6C), 2.5);
        Disc(cr, -w / 2 - 1, -len + 10, 2.5, e.accent, 0);
        Limb(cr, -w * 0.3, -len * 0.5, w * 0.3, -len * 0.5, 2, Hex(0x4F6E91), 0);
    }
    if (e.extra == Extra::Molten) {
        // A lava core in the chest.
        Glow(cr, w * 0.08, -len * 0.55, 16 + 4 * p.flash, Hex(0xFF8A1F), 0.9);
        Disc(cr, w * 0.08, -len * 0.55, 6 + 1.5 * p.flash, Hex(0xFFE07A), 0);
    }
    if (e.extra == Extra::Stone || e.extra == Extra::Molten) {
        // While the flash is above 0.5 the Titan's cracks switch to the second colour, so they
        // pulse along with the core in its chest.
        const Rgb crack = e.extra == Extra::Molten ? (p.flash > 0.5 ? Hex(0xFFD23A) : e.accent) : Hex(0x55534E);
        Limb(cr, -w / 3, -len * 0.8, 0, -len * 0.45, 2.5, crack, 0);
        Limb(cr, 0, -len * 0.45, w / 4, -len * 0.2, 2.5, crack, 0);
        Limb(cr, w / 5, -len * 0.85, w / 3, -len * 0.55, 2.5, crack, 0);
        Limb(cr, -w / 3, -len * 0.3, -w / 6, -len * 0.1, 2.5, crack, 0);
        if (e.extra == Extra::Stone)
            for (int i = 0; i < 3; ++i) Disc(cr, -w * 0.25 + i * w * 0.25, -len * (0.2 + 0.25 * (i % 2)), 2.5, Hex(0xA8A8A2), 0);
    }
    if (e.extra == Extra::Hood) {
        // A ragged robe over the body.
        cairo_new_path(cr);
        cairo_move_to(cr, -w * 0.6, -len + 2);
        cairo_line_to(cr, w * 0.6, -len + 2);
        cairo_line_to(cr, w * 0.65, 16);
        // The hem is traced from right to left in five points alternating between 24 and 16, which
        // gives the robe three hanging tips.
        for (int i = 0; i < 5; ++i) cairo_line_to(cr, w * 0.65 - (i + 0.5) * w * 1.3 / 5, i % 2 ? 16 : 24);
        cairo_line_to(cr, -w * 0.65, 16);
        cairo_close_path(cr);
        FillOutline(cr, e.shirt, 3);
        Limb(cr, 0, -len + 4, 2, 12, 2, Darker(e.shirt, 0.6), 0);
        // The two drips are half a step apart; the remainder keeps each within 8 units of travel,
        // from 10 to 18 below the hip.
        for (int i = 0; i < 2; ++i) Disc(cr, -w * 0.3 + i * w * 0.55, 10 + 8 * std::fmod(p.flash + i * 0.5, 1.0), 2.4, e.accent, 0);
    }
    // Back to figure space, where the skeleton's points are valid again for the head, near arm and
    // effects.
    cairo_restore(cr);

    DrawHead(cr, e, p, s.head);
    if (e.extra == Extra::Molten) {
        // Rock pauldron with spikes over the near shoulder, behind the head.
        Skeleton q = s;
        q.shoulder = {s.shoulder.x - 13, s.shoulder.y + 6};
        // Inside this block s names the shifted copy, so the pauldron can sit further back on the
        // shoulder. The outer skeleton is untouched, and the near arm below still starts from the
        // real shoulder.
        const Skeleton& s = q;
        const double c[] = {s.shoulder.x - 16, s.shoulder.y + 4, s.shoulder.x - 12, s.shoulder.y - 12, s.shoulder.x - 2, s.shoulder.y - 16,
                            s.shoulder.x + 12, s.shoulder.y - 10, s.shoulder.x + 14, s.shoulder.y + 4};
        Polygon(cr, c, 5);
        FillOutline(cr, Darker(e.skin, 0.85), 3);
        for (int k = 0; k < 3; ++k) {
            const double x = s.shoulder.x - 10 + 10 * k;
            // The middle spike is 3 units taller than its neighbours, and one of its base corners
            // is raised by 2.
            const double t[] = {x - 4, s.shoulder.y - 12 + 2 * (k == 1 ? -1 : 0), x + 4, s.shoulder.y - 12, x, s.shoulder.y - 24 - 3 * (k == 1)};
            Polygon(cr, t, 3);
            FillOutline(cr, Hex(0xE8D8B0), 2);
        }
        Limb(cr, s.shoulder.x - 8, s.shoulder.y - 4, s.shoulder.x + 6, s.shoulder.y - 2, 2, e.accent, 0);
    }

    // Front arm on top.
    Arm(cr, e, s.shoulder, s.elbowF, s.handF, true);
    // What the hand holds depends on the type: Molten a glowing meteor, Stone a larger rock, other
    // throwers a small one. Frame draws nothing here because its stone already lies in the
    // catapult's cup.
    if (p.rock) {
        if (e.extra == Extra::Molten) {
            Glow(cr, s.handF.x, s.handF.y - 12, 22, Hex(0xFF6A00), 0.9);
            Disc(cr, s.handF.x, s.handF.y - 12, 12, Hex(0x4A3A32), 2.5);
            Limb(cr, s.handF.x - 6, s.handF.y - 14, s.handF.x + 5, s.handF.y - 9, 2.5, Hex(0xFF9A2A), 0);
        } else if (e.extra != Extra::Frame) {
            const double r = e.extra == Extra::Stone ? 11 : 8.5;
            const double c[] = {-r, -r * 0.3, -r * 0.4, -r, r * 0.6, -r * 0.85, r, 0, r * 0.5, r * 0.9, -r * 0.6, r * 0.8};
            cairo_save(cr);
            cairo_translate(cr, s.handF.x + 2, s.handF.y - r * 0.8);
            Polygon(cr, c, 6);
            FillOutline(cr, Hex(0x8A8580), 2.5);
            Disc(cr, r * 0.25, -r * 0.35, r * 0.22, Hex(0xB0ABA5), 0);
            cairo_restore(cr);
        }
    }
    if (p.swoosh > 0) {
        // The strike's arc in front of the shoulder.
        const double rad = e.armLen + 6;
        cairo_new_path(cr);
        // The sweep goes from above to below the forward direction at just over arm's length, so
        // the arc follows the reach of the claws for any armLen.
        cairo_arc(cr, s.shoulder.x, s.shoulder.y, rad, -1.3, 0.75);
        SetColour(cr, kWhite, 0.75 * p.swoosh);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, s.shoulder.x, s.shoulder.y, rad - 7, -0.8, 0.6);
        SetColour(cr, kWhite, 0.4 * p.swoosh);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        const Point hit = Along(s.shoulder, 0.55, rad + 4);
        // The burst scales with swoosh, so it is full size on the frame of the blow and shrinks to
        // 45 percent on the next as the arc fades.
        Star(cr, hit.x, hit.y, 9 * p.swoosh, 3.5 * p.swoosh, 5, 0.3);
        FillOutline(cr, Hex(0xFFF2B0), 1.5);
    }
    if (p.spit > 0) {
        for (int i = 0; i < 4; ++i) {
            const double t = p.spit;
            // Four puffs leave the mouth, each further out and larger than the one before. At full
            // strength their offsets past the head are 4, 15, 26 and 37 and their radii 4, 7, 10
            // and 13; a smaller spit pulls them together.
            Disc(cr, s.head.x + e.head + 4 + 11 * i * t, s.head.y + 6 + 2 * i, (4 + 3 * i) * t, Mix(e.accent, Hex(0x5AA02A), i / 4.0), 1.5);
        }
    }
    cairo_restore(cr);
}

// The base pose for the set: the walk starts from the same frame of it, while attack, death and
// portraits start from its frame 0. The checks run from general to specific and the later ones
// overwrite the arms set by the gait, so their order matters.
EnemyPose EnemyRest(const EnemyLook& e, int i, int n) {
    EnemyPose p;
    const double b = Wave(i, n);
    p.bob = 1.2 * b;
    p.flash = 0.5 + 0.5 * Wave(i, n, 0.25);
    p.signal = 0.5 + 0.5 * b;
    p.rock = e.thrower;
    switch (e.gait) {
        case Gait::Crawl:
            p.armF = 0.5 + 0.05 * b; p.elbowF = 0.3;
            p.armB = 0.6; p.elbowB = 0.3;
            // A negative bend turns the shin downwards from the nearly flat thigh: -1.42 + 0.05 +
            // 0.35 gives -1.02 for the near leg.
            p.kneeF = -0.35; p.kneeB = -0.3;
            break;
        case Gait::Sprint:
            p.armF = 0.5 + 0.08 * b; p.elbowF = -1.2;
            p.armB = 1.9; p.elbowB = -0.9;
            break;
        default:
            // The zombie reach: both arms out in front.
            p.armF = 0.05 + 0.08 * Wave(i, n, 0.25); p.elbowF = 0.15;
            p.armB = 0.2 + 0.08 * Wave(i, n, 0.75); p.elbowB = 0.2;
            break;
    }
    // The catapult type is left out because its stone lies in the frame; its hands keep the
    // reaching pose.
    if (e.thrower && e.extra != Extra::Frame) {
        // The throwing hand carries its rock low, at the side.
        p.armF = 1.25; p.elbowF = -0.45;
    }
    if (e.extra == Extra::Molten) p.rock = false;  // the meteor is only conjured to throw
    // These types hold their arms low and bent, whatever the gait above chose. EnemyAttack sets
    // the same near-arm pose again for their spit.
    if (e.extra == Extra::Bloated || e.extra == Extra::Hood) {
        p.armF = 0.9 + 0.05 * b; p.elbowF = -0.5;
        p.armB = 1.1; p.elbowB = -0.4;
    }
    if (e.extra == Extra::Antenna) {
        p.armF = 1.2; p.elbowF = -1.0;
        p.armB = 1.4; p.elbowB = -0.2;
    }
    return p;
}

// One walk cycle over n frames. The sine drives the swing of the legs and the cosine marks which
// leg is travelling forwards, so both must come from the same phase.
EnemyPose EnemyWalk(const EnemyLook& e, int i, int n) {
    EnemyPose p = EnemyRest(e, i, n);
    const double phase = 2 * kPi * double(i) / n;
    const double s = std::sin(phase), c = std::cos(phase);
    double stride = 0.42, lift = 0.75;
    if (e.gait == Gait::Sprint) stride = 0.62, lift = 1.25;
    if (e.gait == Gait::Stomp) stride = 0.34, lift = 0.55;
    if (e.gait == Gait::Crawl) stride = 0.14, lift = 0.1;
    // A leg swings forward with a bent knee and plants straight; the two legs are half a cycle apart.
    p.legF = stride * s;
    p.legB = -stride * s;
    // The near knee bends while the cosine is positive, which is when that leg moves forwards; the
    // other uses the opposite sign. At phase 0 a shambler's near knee is at 0.12 + 0.75 = 0.87
    // while the far leg stands at 0.12.
    p.kneeF = (e.gait == Gait::Crawl ? -0.35 : 0.12) + lift * std::max(0.0, c);
    p.kneeB = (e.gait == Gait::Crawl ? -0.3 : 0.12) + lift * std::max(0.0, -c);
    // The body bobs twice a step; a stomper sinks on each footfall.
    const double twice = std::cos(2 * phase);
    // Bob is added to y, so positive values lower the body. Doubling the phase gives two bobs per
    // cycle, one for each step; the crawler moves up and down once.
    p.bob = e.gait == Gait::Stomp ? 2.5 * twice : e.gait == Gait::Crawl ? 1.5 * s : 1.2 * twice;
    switch (e.gait) {
        case Gait::Crawl:
            // Hand over hand.
            p.armF = 0.42 - 0.22 * s; p.elbowF = 0.3 + 0.12 * c;
            p.armB = 0.42 + 0.22 * s; p.elbowB = 0.3 - 0.12 * c;
            p.lean = 0.04 * s;
            break;
        case Gait::Sprint:
            // Arms pump against the legs.
            p.armF = 0.9 - 0.75 * s; p.elbowF = -1.3;
            p.armB = 0.9 + 0.75 * s; p.elbowB = -1.1;
            p.lean = 0.04 * twice;
            break;
        default:
            // Those who reach with both arms swing both. Types whose near arm carries a rock or
            // holds a set pose keep it still and swing the far arm alone.
            if (!e.thrower && e.extra != Extra::Bloated && e.extra != Extra::Hood && e.extra != Extra::Antenna) {
                p.armF += 0.12 * s;
                p.armB -= 0.12 * s;
            } else {
                p.armB += 0.3 * s;
            }
            p.lean = 0.035 * s;
            p.headFwd = 1.2 * s;
            break;
    }
    return p;
}

// Picks the attack pose from tables of six key frames, then lets each type adjust or replace it.
// The order counts: the general blow comes first, and throwers, spitters, the jammer and the
// bomber then change arm, lean or swoosh.
EnemyPose EnemyAttack(const EnemyLook& e, int i, int n) {
    // Frame 0 is passed on purpose of a steady base: the idle sway stays out, and the tables alone
    // drive the motion.
    EnemyPose p = EnemyRest(e, 0, n);
    // The remainder keeps the index inside the six-entry tables for any frame count, repeating the
    // blow if there are more than six frames.
    const int k = i % 6;
    // Wind up over frames 0-2, the blow lands on 3, recover on 4-5.
    static const double blowArm[] = {0.0, -0.9, -1.55, 0.55, 0.4, 0.15};
    static const double blowElbow[] = {0.15, -0.4, -0.7, 0.1, 0.1, 0.15};
    static const double lean[] = {0, -0.1, -0.16, 0.2, 0.14, 0.04};
    static const double swoosh[] = {0, 0, 0, 1, 0.45, 0};
    p.lean = lean[k];
    p.swoosh = swoosh[k];
    p.armF = blowArm[k];
    p.elbowF = blowElbow[k];
    if (e.gait == Gait::Crawl) {
        // Reared up on the back arm, the front one claws down.
        static const double crawlArm[] = {0.4, -0.6, -1.1, 0.2, 0.3, 0.4};
        p.armF = crawlArm[k];
        p.elbowF = 0.3;
        p.lean *= 0.5;
    }
    if (e.gait == Gait::Sprint) p.armB = 1.7, p.elbowB = -0.9;
    if (e.thrower) {
        static const double thrArm[] = {1.1, -0.7, -2.2, -0.2, 0.35, 0.8};
        static const double thrElbow[] = {-0.5, -1.6, -1.2, 0.1, 0.15, -0.4};
        p.armF = thrArm[k];
        p.elbowF = thrElbow[k];
        // The rock is held through frames 0 to 2 and gone from 3 on, when the arm has swung from
        // -2.2 to -0.2. The swoosh is cleared since nothing is struck.
        p.rock = k < 3;
        p.swoosh = 0;
        if (e.extra == Extra::Molten && k == 3) p.armF = 0.35;
        if (e.extra == Extra::Frame) {
            // The frame flings while the hands stay low.
            p.armF = 0.6;
            p.elbowF = 0.2;
            // The stone is back on frame 5, which also returns the catapult arm to its loaded
            // angle, so the loop back to frame 0 shows no jump.
            p.rock = k < 3 || k == 5;
        }
    }
    if (e.extra == Extra::Bloated || e.extra == Extra::Hood) {
        static const double spit[] = {0, 0, 0.4, 1, 0.75, 0.25};
        static const double head[] = {0, -3, -5, 5, 3, 0};
        p.spit = spit[k];
        p.headFwd = head[k];
        p.swoosh = 0;
        p.armF = 0.9;
        p.elbowF = -0.5;
        // The spitters take 60 percent of the common lean, since the head's own push from -5 to +5
        // already carries the movement.
        p.lean = lean[k] * 0.6;
    }
    if (e.extra == Extra::Antenna) {
        // Jamming: the aerial flares, arms brace.
        p.signal = 0.4 + 0.6 * (k % 3) / 2.0;
        p.swoosh = 0;
        p.armF = 0.5 - 0.2 * (k % 2);
        p.elbowF = -1.5;
        p.lean = 0.03 * (k % 2);
    }
    if (e.extra == Extra::Barrels) {
        // Swells and flashes before it goes off.
        p.swell = double(k) / 5;
        p.flash = k % 2 ? 1 : 0.3;
        p.swoosh *= 0.6;
    }
    if (e.extra == Extra::Molten) p.flash = k == 3 ? 1 : 0.4;
    return p;
}

// Draws one animation frame and writes it under its index. The order of transforms is shared by
// all animations: origin at the feet, mirror, ground shadow, optional fall, then the figure.
void EnemyFrame(Output& out, const std::string& folder, const EnemyLook& e, const EnemyPose& pose, bool dead, int i, int n) {
    const bool big = e.boss;
    // The Titan needs the larger frame: its horn tips stand about 134 units above the ground at
    // rest, times 1.38 about 185 pixels, which is more than the ordinary 184 even before the
    // margin under the feet.
    const int w = big ? kBossWidth : kEnemyWidth, h = big ? kBossHeight : kEnemyHeight;
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    cairo_translate(cr, w / 2.0, h - kEnemyFeet);
    cairo_scale(cr, -1, 1);  // enemies face left
    cairo_save(cr);
    // The shadow is a round glow pressed to 22 percent of its height. It is drawn before the fall
    // begins, so it stays flat on the ground while the body topples.
    cairo_scale(cr, 1, 0.22);
    Glow(cr, 0, 0, (e.gait == Gait::Crawl ? 58 : 42) * e.scale, kInk, 0.38);
    cairo_restore(cr);
    if (dead) {
        if (e.gait == Gait::Crawl) {
            // A crawler flattens onto the ground instead of toppling.
            const double t = Ease(double(i) / (n - 1));
            // EndFall below runs for both kinds of death, so this branch opens a group itself
            // where the other calls BeginFall.
            cairo_push_group(cr);
            // The origin is on the ground line, so squashing keeps the body down there. On the
            // last frame it is 15 percent wider and half as tall.
            cairo_scale(cr, 1 + 0.15 * t, 1 - 0.5 * t);
        } else {
            // The boss is long enough that it slides further to stay in its frame.
            BeginFall(cr, i, n, e.boss ? 190 : 100 * e.scale);
        }
    }
    DrawEnemy(cr, e, pose);
    if (dead) EndFall(cr, i, n);
    out.Write(pic, folder + "/" + std::to_string(i));
}

EnemyPose EnemyDead(const EnemyLook& e, int i, int n) {
    EnemyPose p = EnemyRest(e, 0, n);
    // Runs from 0 on the first frame to 1 on the last; the lower bound of 1 avoids dividing by
    // zero for a single frame.
    const double t = double(i) / std::max(1, n - 1);
    // Arms fly up as it goes over; the eyes of the glowing ones go out.
    if (e.gait != Gait::Crawl) {
        // Negative angles point upwards, and -1.57 would be straight up, so the arms start near
        // vertical and tip further back as the fall goes on.
        p.armF = -1.6 - 0.7 * t;
        p.armB = -1.9 - 0.6 * t;
        p.elbowF = p.elbowB = 0.3;
        p.legF = 0.35 * t;
        p.kneeF = 0.3 * t;
    }
    // The stone shows on the first frame alone. For the catapult this also releases its arm from
    // frame 1 on, since the arm's angle follows the same flag.
    p.rock = e.thrower && i == 0;
    p.flash = 0;
    return p;
}

// Draws a framed picture in one of two crops: the whole figure for a card, head and shoulders for
// an icon. A locked one uses neutral background colours and turns the figure into a silhouette
// under a question mark.
void EnemyPortrait(Output& out, const std::string& path, const EnemyLook& e, int w, int h, bool locked, bool card) {
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    RoundRectPath(cr, 4, 4, w - 8, h - 8, 16);
    const Rgb top = locked ? Hex(0x4A4F58) : Lighter(e.shirt, 0.25), bottom = locked ? Hex(0x2A2D33) : Darker(e.shirt, 0.45);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // The path is kept after the fill so that the border stroke below can use the same rounded
    // rectangle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, card ? Hex(0xC9A44A) : kInk);
    cairo_set_line_width(cr, card ? 6 : 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // The clip sits 7 pixels in, so an arm or glow that reaches too far is cut off before the
    // outer edge; it ends with the restore further down.
    RoundRectPath(cr, 7, 7, w - 14, h - 14, 14);
    cairo_clip(cr);
    if (!locked) Glow(cr, w / 2.0, h * 0.45, w * 0.5, Lighter(e.shirt, 0.6), 0.35);
    const EnemyPose pose = EnemyRest(e, 0, 4);
    const Skeleton s = Pose(e, pose);
    if (card) {
        // The whole figure, fitted to the card by the extent of its ink.
        cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        // The recording surface has no bounds, so this trial drawing captures the figure's full
        // extent at scale 1. It is mirrored like the final one, so the measured box matches what
        // appears on the card.
        cairo_t* rc = cairo_create(rec);
        cairo_scale(rc, -1, 1);
        // The heat glow is left out because it would count as ink and make the boss smaller on its
        // card. The final drawing below still includes it.
        DrawEnemy(rc, e, pose, false);
        cairo_destroy(rc);
        double x0 = 0, y0 = 0, iw = 1, ih = 1;
        cairo_recording_surface_ink_extents(rec, &x0, &y0, &iw, &ih);
        cairo_surface_destroy(rec);
        // The tighter of width and height decides the scale, with 1.9 as the upper limit. A 180 by
        // 240 card leaves 154 by 196 for the figure; the lower bounds of 1 avoid dividing by an
        // empty extent.
        const double k = std::min({(w - 26) / std::max(1.0, iw), (h - 44) / std::max(1.0, ih), 1.9});
        cairo_translate(cr, w / 2.0, h - 18.0);
        cairo_scale(cr, k, k);
        // Moves the bottom centre of the measured box to the origin, which was placed 18 pixels
        // above the card's lower edge. The mirror comes after this, since the box was measured in
        // mirrored coordinates.
        cairo_translate(cr, -(x0 + iw / 2), -(y0 + ih));
        cairo_scale(cr, -1, 1);
    } else {
        // Head and shoulders, the head a little above the centre.
        // Tall headgear (aerial, ice crest) moves the frame up so it stays in.
        const double up = e.extra == Extra::Antenna ? 12 : e.extra == Extra::Crust ? 6 : 0;
        // Dividing by scale cancels the scaling inside DrawEnemy, so large and small types get
        // heads at a comparable zoom. For the Titan 1.7 / 1.38 is 1.23, and DrawEnemy brings it
        // back to 1.7.
        const double k = 1.7 / e.scale * (e.extra == Extra::Hood || e.extra == Extra::Antenna ? 0.88 : 1.0);
        // A point between head and shoulder, multiplied by scale because the skeleton is in
        // unscaled units while the crop works on the scaled figure.
        const Point focus{(s.head.x * 0.6 + s.shoulder.x * 0.4) * e.scale, (s.head.y * 0.7 + s.shoulder.y * 0.3 - up) * e.scale};
        cairo_translate(cr, w / 2.0, h * 0.48);
        cairo_scale(cr, -k, k);
        cairo_translate(cr, -focus.x, -focus.y);
    }
    if (locked) {
        // The figure goes into a group first so that its combined alpha can serve as one mask; the
        // flat colour then fills exactly that shape.
        cairo_push_group(cr);
        DrawEnemy(cr, e, pose);
        cairo_pop_group_to_source(cr);
        cairo_pattern_t* shape = cairo_get_source(cr);
        // Setting the colour replaces the source and drops the context's hold on the group's
        // pattern. The extra reference keeps it alive for the mask, and the destroy afterwards
        // gives it back.
        cairo_pattern_reference(shape);
        SetColour(cr, Hex(0x15171B));
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    } else {
        DrawEnemy(cr, e, pose);
    }
    cairo_restore(cr);
    // Drawn after the restore, so the mark is neither mirrored nor scaled with the figure nor cut
    // by its clip.
    if (locked) Label(cr, "?", w / 2.0, h * 0.42, h * 0.3, Hex(0xE0E0E0), 5);
    out.Write(pic, path);
}

// One lumpy cloud of overlapping puffs, about rx by ry across; t turns it.
void CloudPuffs(cairo_t* cr, double cx, double cy, double rx, double ry, double t, Rgb fill, double alpha) {
    // The puffs are painted opaque into a group and the alpha is applied once at the end, so their
    // overlaps do not show as darker patches.
    cairo_push_group(cr);
    const double r0 = std::min(rx, ry) * 0.27;
    for (int k = 0; k < 7; ++k) {
        const double a = 2 * kPi * k / 7 + t;
        // Each puff's size varies by up to 18 percent as it turns. For the 176 by 112 layer r0 is
        // 30.2, so an edge can pass the nominal outline by 5.4, which still fits the cloud's 192
        // by 144 frame.
        const double r = r0 * (1 + 0.18 * std::sin(3 * a + 2 * t));
        Disc(cr, cx + (rx / 2 - r0) * std::cos(a), cy + (ry / 2 - r0) * std::sin(a), r, fill, 0);
    }
    Disc(cr, cx, cy, std::min(rx, ry) * 0.36, fill, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Draws the effects that stand apart from the figures. The output folders carry fixed enemy
// numbers, so renumbering a type in LookOfEnemy means changing them here as well.
void Projectiles(Output& out) {
    // Thrown rock, frames 0-5: tumbling.
    for (int i = 0; i < 6; ++i) {
        Picture pic(48, 48);
        cairo_t* cr = pic.cr();
        cairo_translate(cr, 24, 24);
        // Six steps of 60 degrees make a full turn, so frame 5 leads back into frame 0.
        cairo_rotate(cr, i * kPi / 3);
        const double c[] = {-14, -6, -6, -15, 8, -13, 15, -2, 10, 12, -4, 14, -15, 6};
        Polygon(cr, c, 7);
        FillOutline(cr, Hex(0x8A8580), 3);
        // The lighter face shares its first three corners with the rock's outline, so it follows
        // that edge exactly and turns with it.
        const double d[] = {-14, -6, -6, -15, 8, -13, 2, -4, -8, 0};
        Polygon(cr, d, 5);
        FillOutline(cr, Hex(0xA6A19B), 0);
        Limb(cr, -6, 2, 4, 8, 2, Hex(0x6A6560), 0);
        Limb(cr, 4, 8, 10, 2, 2, Hex(0x6A6560), 0);
        Disc(cr, 5, -7, 3, Hex(0xC8C3BD), 0);
        out.Write(pic, "Textures/Characters/Enemies/Enemy_08/Attack/Rocks/" + std::to_string(i));
    }
    // Meteor, frames 0-21: a molten rock with a flickering tail (diagonal fall toward the lower left).
    for (int i = 0; i < 22; ++i) {
        Picture pic(160, 160);
        cairo_t* cr = pic.cr();
        // The rock sits left of and below the centre, which leaves the upper right of the frame to
        // the tail.
        cairo_translate(cr, 64, 96);
        const double f = 0.8 + 0.2 * std::sin(i * 1.7);
        // Counting down paints the far, small glows first and the near, large ones over them. The
        // distances run from 78 to 13 pixels along each axis, before the wobble.
        for (int k = 6; k >= 1; --k) {
            const double d = k * 13.0;
            const double wob = 3 * std::sin(i * 0.9 + k);
            Glow(cr, d * 0.9 + wob, -d * 0.9 - wob, (28 - k * 2.6) * f, Mix(Hex(0xFFE14A), Hex(0xFF3A00), k / 6.0), 0.8);
        }
        for (int k = 0; k < 4; ++k) {
            // Each spark repeats its path with a quarter offset from the next: it travels 50
            // pixels up and right while its radius shrinks from 3.5 to nothing, so the restart is
            // not seen as a jump at the far end.
            const double t = std::fmod(i * 0.13 + k * 0.25, 1.0);
            Disc(cr, 20 + 50 * t + 6 * k, -20 - 50 * t + 4 * (k % 2), 3.5 * (1 - t), Hex(0xFFC040), 0);
        }
        cairo_save(cr);
        cairo_rotate(cr, i * 0.35);
        const double c[] = {-22, -8, -10, -22, 10, -20, 22, -4, 16, 16, -4, 22, -20, 10};
        Polygon(cr, c, 7);
        FillOutline(cr, Hex(0x4A3A32), 3);
        Limb(cr, -10, -6, 6, 4, 3, Hex(0xFF7A1A), 0);
        Limb(cr, 6, 4, 12, -10, 3, Hex(0xFF7A1A), 0);
        Limb(cr, -4, 10, -12, 16, 2.5, Hex(0xFFB040), 0);
        cairo_restore(cr);
        // Drawn after the rotation is undone, over the rock, so the heat covers the stone as well
        // as its rim.
        Glow(cr, 0, 0, 36 * f, Hex(0xFF6A00), 0.35);
        out.Write(pic, "Textures/Characters/Enemies/Enemy_14/Attack/Meteor/" + std::to_string(i));
    }
    // Jammer signal, frames 0-9, looping: rings running out of a beacon, with a crossed-out card.
    for (int i = 0; i < 10; ++i) {
        Picture pic(128, 128);
        cairo_t* cr = pic.cr();
        for (int k = 0; k < 3; ++k) {
            // The three rings are a third of a cycle apart, and i / 10 completes one cycle over
            // the ten frames, so the sequence closes. A ring grows from radius 12 towards 60 while
            // it fades out.
            const double t = std::fmod(i / 10.0 + k / 3.0, 1.0);
            cairo_new_path(cr);
            cairo_arc(cr, 64, 96, 12 + 48 * t, -kPi * 0.85, -kPi * 0.15);
            SetColour(cr, kInk, 0.5 * (1.0 - t));
            cairo_set_line_width(cr, 9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The path is kept so the same arc can be stroked twice: 9 wide in ink, then 5 wide in
            // colour, which leaves a 2 pixel edge on both sides.
            cairo_stroke_preserve(cr);
            SetColour(cr, Hex(0x35E0FF), 1.0 - t);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        Glow(cr, 64, 96, 16 + 4 * std::sin(i * kPi / 5), Hex(0x35E0FF), 0.7);
        Disc(cr, 64, 96, 7, Hex(0xB8F6FF), 3);
        // Static sparks.
        for (int k = 0; k < 2; ++k) {
            // The remainder keeps the sparks between 0.3 and 0.7 pi above the beacon, inside the
            // fan of the rings, while they hop to a new angle each frame.
            const double a = -kPi * (0.3 + 0.4 * std::fmod(i * 0.37 + k * 0.5, 1.0));
            const double r = 30 + 14 * k;
            const double x = 64 + r * std::cos(a), y = 96 + r * std::sin(a);
            Limb(cr, x - 4, y - 3, x, y + 1, 2, kWhite, 0);
            Limb(cr, x, y + 1, x + 4, y - 4, 2, kWhite, 0);
        }
        out.Write(pic, "Textures/Characters/Enemies/Enemy_10/Wifi/" + std::to_string(i));
    }
    // The spitters' poison cloud, frames 0-7, looping: toxic puffs that churn and bubble.
    for (int i = 0; i < kCloudFrames; ++i) {
        Picture pic(kCloudWidth, kCloudHeight);
        cairo_t* cr = pic.cr();
        const double t = 2 * kPi * i / kCloudFrames;
        const double cx = kCloudWidth / 2.0, cy = kCloudHeight / 2.0 + 6;
        Glow(cr, cx, cy, 80, Hex(0x9CFF3A), 0.3);
        // Three layers of decreasing size, painted one over another, build the depth. The middle
        // one turns against the other two, which makes the cloud churn instead of spin.
        CloudPuffs(cr, cx, cy + 4, 176, 112, t * 0.5, Hex(0x4E7A22), 0.6);
        CloudPuffs(cr, cx - 8, cy, 140, 92, -t * 0.5 + 1, Hex(0x7DB82E), 0.65);
        CloudPuffs(cr, cx + 6, cy - 6, 96, 64, t + 2, Hex(0xB4E85A), 0.6);
        // Bubbles rising and popping, and a skull of fumes at the heart.
        for (int k = 0; k < 5; ++k) {
            // Five bubbles share the loop at equal offsets. As u goes from 0 to 1 a bubble rises
            // 50 pixels and shrinks from radius 7 to 3, then starts again at the bottom.
            const double u = std::fmod(double(i) / kCloudFrames + k / 5.0, 1.0);
            const double x = cx - 52 + 26 * k + 6 * std::sin(t + k);
            const double y = cy + 20 - 50 * u;
            Disc(cr, x, y, 3 + 4 * (1 - u), Hex(0xD8FF8A), 1.5, Darker(Hex(0x3E7A1E), 0.7));
        }
        // A faint skull of fumes at the heart.
        cairo_push_group(cr);
        Disc(cr, cx, cy - 4, 11, Hex(0xE8FFC0), 0);
        RoundRectPath(cr, cx - 6, cy + 2, 12, 9, 3);
        FillOutline(cr, Hex(0xE8FFC0), 0);
        Disc(cr, cx - 4, cy - 5, 3, Hex(0x2E5A14), 0);
        Disc(cr, cx + 4, cy - 5, 3, Hex(0x2E5A14), 0);
        for (int k = -1; k <= 1; ++k) Limb(cr, cx + 3.5 * k, cy + 6, cx + 3.5 * k, cy + 10, 1.5, Hex(0x2E5A14), 0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55 + 0.2 * std::sin(t));
        out.Write(pic, "Textures/Characters/Enemies/Enemy_09/Attack/Cloud/" + std::to_string(i));
    }
    // The Frostborn's marker when a freeze does not take: a snowflake struck through.
    {
        Picture pic(96, 96);
        cairo_t* cr = pic.cr();
        Disc(cr, 48, 48, 40, Hex(0x1C3A5A), 4);
        cairo_save(cr);
        cairo_translate(cr, 48, 48);
        for (int k = 0; k < 6; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, k * kPi / 3);
            // One arm with two barbs, drawn pointing up and repeated at six 60 degree turns. The
            // hub drawn afterwards covers the place where they meet.
            Limb(cr, 0, 0, 0, -28, 5, Hex(0xBFEFFF), 2);
            Limb(cr, 0, -16, -8, -24, 3.5, Hex(0xBFEFFF), 1.5);
            Limb(cr, 0, -16, 8, -24, 3.5, Hex(0xBFEFFF), 1.5);
            cairo_restore(cr);
        }
        Disc(cr, 0, 0, 6, kWhite, 2);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 48, 48, 38, 0, 2 * kPi);
        SetColour(cr, Hex(0xE03030));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        // The ends lie 36.8 from the centre, inside the band of the ring, which covers 34.5 to
        // 41.5, so the bar joins the ring without sticking out.
        Limb(cr, 22, 22, 74, 74, 7, Hex(0xE03030), 2.5);
        out.Write(pic, "Textures/Characters/Enemies/Enemy_03/Immune");
    }
}

}  // namespace

void DrawEnemies(Jobs& jobs) {
    // One job per enemy, each writing its animations and portraits. The id is captured by value
    // because the job is stored and run after the loop variable has moved on.
    for (int id = 1; id <= 14; ++id) jobs.push_back([id](Output& out) {
        const EnemyLook e = LookOfEnemy(id);
        const std::string base = "Textures/Characters/Enemies/Enemy_" + Id2(id);
        // The same index and count go to the pose and to the frame, since the fall in EnemyFrame
        // has to progress in step with the pose from EnemyDead.
        for (int i = 0; i < kEnemyIdleFrames; ++i) EnemyFrame(out, base + "/Idle", e, EnemyRest(e, i, kEnemyIdleFrames), false, i, kEnemyIdleFrames);
        for (int i = 0; i < kEnemyWalkFrames; ++i) EnemyFrame(out, base + "/Walk", e, EnemyWalk(e, i, kEnemyWalkFrames), false, i, kEnemyWalkFrames);
        for (int i = 0; i < kEnemyAttackFrames; ++i) EnemyFrame(out, base + "/Attack", e, EnemyAttack(e, i, kEnemyAttackFrames), false, i, kEnemyAttackFrames);
        for (int i = 0; i < kEnemyDeadFrames; ++i) EnemyFrame(out, base + "/Dead", e, EnemyDead(e, i, kEnemyDeadFrames), true, i, kEnemyDeadFrames);
        EnemyPortrait(out, base + "/Icon", e, 128, 128, false, false);
        EnemyPortrait(out, base + "/Card", e, 180, 240, false, true);
        // The last two flags are locked and card: the same picture as the card above, but as a
        // silhouette.
        EnemyPortrait(out, base + "/Card_Lock", e, 180, 240, true, true);
    });
    jobs.push_back(Projectiles);
}

}  // namespace artgen
