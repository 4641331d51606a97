// The compound explosions' timelines, one pass a frame. Each record's steps run in a fixed
// order and draw their random numbers in that order; sub-explosions are records of the
// same list, so one spawned mid-pass is updated in the same pass unless its parent was
// the last record.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/ExplosionParts.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

using namespace explosion;

namespace {

// Sent with argument 0 to the record's notify object when its build-up ends: at age 120 in
// BossDeath, at age 170 in FinalClimax.
constexpr int32_t kClimaxEvent = 10;
constexpr float kSlow = 1.25f;   // every frame shown twice
constexpr float kSlower = 3.25f; // four times

void SetFrameWait(float wait) {
    Links<ShellLinks>().setFrameWait(wait);
}
// Can lengthen the wait but not shorten it. The tail of pattern 9 holds 3.25 while the spirals it
// spawned at scale 1.25 still ask for 1.25 through EndLarge; a plain set there would cut the
// slowdown back.
void RaiseFrameWait(float wait) {
    if (Links<ShellLinks>().getFrameWait() < wait) SetFrameWait(wait);
}

// Runs one record for one frame and is then thrown away, so whatever must last until the next pass
// (step, age, position, velocity, notify) is kept in the record. The two death patterns use step
// as a phase number and restart age at each phase.
class Timeline {
public:
    Timeline(const Parts& parts, EfxExplosion* e) : m_parts(parts), m_efx(parts.Efx()), m_e(e) {}
    // One frame of the record's timeline; the record may be released by it.
    void Run();

private:
    float S() const { return m_e->scale; }
    int32_t Age() const { return m_e->age; }
    // Deletes the record, after which S() and Age() would go through a null pointer. Callers
    // therefore release as their last action. For pattern 9 the record's destructor also clears
    // finaleRunning.
    void Release() {
        delete m_e;
        m_e = nullptr;
    }

    void Crackle();
    void Fireball();
    void CrackleRing();
    void FlashRing();
    void Spiral();
    void EndLarge();
    void BossDeath();
    void FinalDeath();
    void FinalGather();
    void FinalClimax();

    SVec4 Base() const;
    SVec4 RandomOffset() const;
    void Sub(int32_t pattern, float scale, const SVec4& offset);
    void SubRandom(int32_t pattern, float scale) { Sub(pattern, scale, RandomOffset()); }
    void CommonDeathRows(float glowSize);
    void Glow(int32_t priority, const SVec4& at, const SVec4& end, int32_t colourFrames,
              int32_t fadeFrames, float size, const SVec4* velocity = nullptr);
    void Mote(float sigma);
    void CoreGlow(float sigma);
    void Notify();
    // Views the placement's translation in place as a vector, so it relies on those floats being
    // laid out like SVec4. The pointer is good only while the record lives.
    const SVec4* Anchor() const {
        return reinterpret_cast<const SVec4*>(m_e->placement.GetTranslation());
    }

    const Parts& m_parts;
    EfxMan& m_efx;
    EfxExplosion* m_e;
    // The explosion's centre on the z = 0 plane for this frame. Only BossDeath and FinalDeath set
    // it, and they do so first, because Sub, Mote, CoreGlow and CommonDeathRows place everything
    // around it.
    SVec4 m_base;
};

void Timeline::Run() {
    // Age is raised before the pattern runs, so a timeline sees 1 on its first frame and never 0.
    // A test such as Age() % 4 == 0 thus first holds at age 4. Setting age to 0 at a phase change
    // gives the next phase the same start.
    ++m_e->age;
    switch (m_e->pattern) {
    // Patterns 0 and 1 did all their work in SpawnExplosion; their record has no timeline and goes
    // on its first pass.
    case 0:
    case 1:
        Release();
        break;
    case 2:
        Crackle();
        break;
    case 3:
        Fireball();
        break;
    case 4:
        CrackleRing();
        break;
    case 5:
        FlashRing();
        break;
    case 6:
    case 7:
        Spiral();
        break;
    case 8:
        BossDeath();
        break;
    case 9:
        FinalDeath();
        break;
    default:
        Release();
        break;
    }
}

// Eight flashes at ages 4, 8, up to 32, every second one with smoke. The release comes after the
// drawing, so the flash of age 32 still appears.
void Timeline::Crackle() {
    const float s = S();
    if (Age() % 4 == 0) {
        const float dx = RandSigned() * 64.0f * s;
        const float dy = RandSigned() * 64.0f * s;
        const SVec4 q = Offset(m_e->position, dx, dy);
        m_parts.Flash(q, 1.5f * s, nullptr);
        if (Age() % 8 == 0) m_parts.Smoke(q, 1.5f * s, nullptr, false);
    }
    if (Age() == 32) Release();
}

// A flash every fourth frame along a falling path. The size shrinks with step, from 1.5 * s at age
// 4 to 0.375 * s at age 40, where step is 9.
void Timeline::Fireball() {
    const float s = S();
    SVec4& p = m_e->position;
    if (Age() % 4 == 0) {
        const float size = (1.5f - 0.125f * float(m_e->step)) * s;
        m_parts.Flash(p, size, nullptr);
        if (Age() % 8 == 0) m_parts.Smoke(p, size, nullptr, false);
        // The move follows the flash and is written through the reference into the record, so the
        // next flash, four frames on, starts from there. The velocity is kept unscaled and grows
        // by 8 in y per step; scale is applied only to the move.
        p.x += m_e->velocity.x * s;
        p.y += m_e->velocity.y * s;
        m_e->velocity.y += 8.0f;
        ++m_e->step;
    }
    // Age 40 is also a multiple of 4, so the block above has already drawn its last flash and
    // moved p. This closing burst therefore lands one step further along the path.
    if (Age() == 40) {
        m_parts.Flash(p, 0.625f * s, nullptr);
        m_parts.Smoke(p, 0.625f * s, nullptr, false);
        m_parts.Streaks(8, p, 3.0f, 3.0f, 20.0f, 40);
        m_parts.Puffs(6, p, 8.0f, 2.0f, s, 0.3f, 0.15f);
        Release();
    }
}

void Timeline::CrackleRing() {
    const float s = S();
    if (Age() % 4 == 0) {
        // The ring of random points widens with age: 16 * s at age 4, 128 * s at age 32. Three
        // flashes go off each time, but only the first has smoke.
        const float r = 4.0f * float(Age()) * s;
        for (int32_t i = 0; i < 3; ++i) {
            const float a = RandUnit();
            const SVec4 q = Offset(m_e->position, CosTurn(a) * r, SinTurn(a) * r);
            m_parts.Flash(q, 1.25f * s, nullptr);
            if (i == 0) m_parts.Smoke(q, 1.25f * s, nullptr, false);
        }
    }
    if (Age() == 32) Release();
}

void Timeline::FlashRing() {
    const float s = S();
    if (Age() % 4 == 0) {
        // Twice as fast as CrackleRing: 32 * s at age 4 and 256 * s at age 32. A record that lives
        // to age 64 reaches 512 * s, the end radius of the shock ring spawned with it.
        const float r = 8.0f * float(Age()) * s;
        for (int32_t i = 0; i < 3; ++i) {
            const float a = RandUnit();
            const float c = CosTurn(a), sn = SinTurn(a);
            // The placement holds only the tilt here, since SpawnExplosion clears its translation.
            // That is why the record's position is added separately, and why the same call can
            // also turn the outward velocity.
            const SVec4 d = InPlane(m_e->placement, c * r, sn * r);
            const SVec4 q = Offset(m_e->position, d.x, d.y, d.z);
            const SVec4 v = InPlane(m_e->placement, c * 4.0f * s, sn * 4.0f * s);
            m_parts.Flash(q, 1.25f * s, &v);
            if (i == 0) m_parts.Smoke(q, 1.25f * s, &v, false);
        }
    }
    if (s > 1.0f)
        EndLarge();
    else if (Age() == 32)
        Release();
}

void Timeline::Spiral() {
    const float s = S();
    // The angle eases through three quarters of a turn in 24 frames, starting from the rotation
    // drawn at the spawn. Pattern 7 negates the sweep before that rotation is added, so it mirrors
    // pattern 6 from the same starting angle. The radius stays at 64 * s; the outward velocity
    // spreads the flashes.
    float theta = EaseOutSine(0.0f, 0.75f, float(Age()) / 24.0f);
    if (m_e->pattern == 7) theta = -theta;
    theta += m_e->rotation;
    const float c = CosTurn(theta), sn = SinTurn(theta);
    const SVec4 d = InPlane(m_e->placement, c * 64.0f * s, sn * 64.0f * s);
    const SVec4 q = Offset(m_e->position, d.x, d.y, d.z);
    const SVec4 v = InPlane(m_e->placement, c * 6.0f * s, sn * 6.0f * s);
    m_parts.Flash(q, 1.25f * s, &v);
    if (Age() % 2 == 0) m_parts.Smoke(q, 1.25f * s, &v, false);
    if (s > 1.0f) {
        EndLarge();
    } else if (Age() == 24) {
        m_parts.Streaks(8, q, 3.0f, 3.0f, 20.0f, 40);
        m_parts.Puffs(6, q, 8.0f, 2.0f, s, 0.25f, 0.1f);
        Release();
    }
}

// The ending for scales above 1, called once per frame so that the slowdown is asked for again
// each time. Scale 1.15, used by BossDeath, lasts 40 frames; scale 1.25, used by FinalClimax,
// lasts 64.
void Timeline::EndLarge() {
    RaiseFrameWait(kSlow);
    if (Age() == (S() >= 1.25f ? 64 : 40)) Release();
}

SVec4 Timeline::Base() const {
    // While notify is set the centre follows the live source, which must stay valid until then.
    // Notify() copies the last point into position and clears the pointer, and from then on the
    // centre stands still.
    SVec4 b = m_e->notify ? *m_e->source : m_e->position;
    // Squeezed toward the origin as the point is seen from its depth.
    const float k = 512.0f / (b.z + 512.0f);
    // A point at depth 512 has k = 0.5 and lands halfway to the origin; at depth 0 it stays put.
    // The depth must be above -512. The result goes to m_base and not back into the record, so the
    // squeeze is not applied twice.
    b.x *= k;
    b.y *= k;
    b.z = 0.0f;
    return b;
}

SVec4 Timeline::RandomOffset() const {
    // Drawn into named locals so that x comes before y; C++ leaves the order of evaluation of
    // function arguments open, and the random sequence must stay fixed.
    const float x = RandSigned() * 240.0f;
    const float y = RandSigned() * 200.0f;
    return SVec4(x, y, 0.0f, 0.0f);
}

void Timeline::Sub(int32_t pattern, float scale, const SVec4& offset) {
    const SVec4 at = Offset(m_base, offset.x, offset.y, offset.z);
    // The new record's source is left pointing at this local, so pass only patterns that don't
    // read source, as 1 and 3 to 7 do not. A refused spawn needs no handling, since the result is
    // not used.
    m_efx.SpawnExplosion({.position = &at, .pattern = pattern, .scale = scale});
}

void Timeline::Glow(int32_t priority, const SVec4& at, const SVec4& end, int32_t colourFrames,
                    int32_t fadeFrames, float size, const SVec4* velocity) {
    const SVec4 start = Amber(0.0f);
    m_efx.SpawnSprite({.priority = priority,
                       .position = &at,
                       .frames = AnimGlow,
                       .startColour = &start,
                       .endColour = &end,
                       .colourFrames = colourFrames,
                       .fadeFrames = fadeFrames,
                       .scaleX = size,
                       .scaleY = size,
                       .velocity = velocity});
}

// The glows around the boss and the nested explosions both deaths share.
void Timeline::CommonDeathRows(float glowSize) {
    // The rows are checked in a fixed order because each draws random numbers. Over a phase of 120
    // frames pattern 4 comes at ages 13, 40, 67 and 94 and pattern 3 at 27, 54, 81 and 108, so the
    // two alternate and don't share a frame.
    if (Age() % 8 == 0) {
        const float a = RandUnit();
        const float r = RandUnit() * 128.0f + 32.0f;
        Glow(kPrioNearAdd, Offset(m_base, CosTurn(a) * r, SinTurn(a) * r), Amber(0.75f), 15, 15,
             glowSize);
    }
    if (Age() % 11 == 0) SubRandom(1, 1.0f);
    if (Age() % 27 == 13) SubRandom(4, 1.15f);
    if (Age() % 27 == 0) SubRandom(3, 1.0f);
}

void Timeline::Notify() {
    if (!m_e->notify) return;
    SProc* notify = m_e->notify;
    // The pointer is cleared and the source's last point saved before the event goes out, so the
    // record no longer depends on either object once the receiver reacts. Clearing it also limits
    // the event to one per record.
    m_e->notify = nullptr;
    m_e->position = *m_e->source;
    notify->DispatchEvent(kClimaxEvent, 0);
}

// A build-up of 120 frames around the moving centre, then the climax, then 70 frames in which the
// record only keeps the slowdown going before it is released.
void Timeline::BossDeath() {
    m_base = Base();
    SetFrameWait(kSlow);
    if (m_e->step == 0) {
        CommonDeathRows(22.0f);
        if (Age() == 120) {
            SMatrix at = SMatrix::FromPreset(1);
            at.SetTranslation(m_base.x, m_base.y, m_base.z);
            const SVec4 inner = WhiteHot(0.75f), outer = Orange(0.75f);
            m_efx.SpawnRing({.cell = 1,
                             .easing = kRingEaseOut,
                             .transform = &at,
                             .endRadius = 768.0f,
                             .endWidth = 48.0f,
                             .innerColour = &inner,
                             .outerColour = &outer,
                             .life = 40});
            const SVec4 none(0.0f, 0.0f, 0.0f, 0.0f);
            Sub(5, 1.15f, none);
            // Picks one of the two spiral directions at random. At scale 1 it ends after 24
            // frames, while the shock at 1.15 takes the large path of 40.
            Sub(RandUnit() < 0.5f ? 6 : 7, 1.0f, none);
            Glow(kPrioNearAdd, m_base, Amber(0.85f), 10, 60, 80.0f);
            // The phase is switched before Notify(), so the record is already consistent when the
            // receiver runs, and nothing here touches it afterwards.
            m_e->step = 1;
            m_e->age = 0;
            Notify();
        }
    } else if (Age() == 70) {
        Release();
    }
}

void Timeline::Mote(float sigma) {
    const float a = RandUnit();
    const float r = RandUnit() * 128.0f * sigma;
    const SVec4 offset(CosTurn(a) * r, SinTurn(a) * r, RandUnit() * -256.0f * sigma, 0.0f);
    const float size = RandUnit() * 0.5f + 0.3f;
    // A speed of 1/64 of the offset per frame, pointing back at the centre. Over the 30 + 30
    // frames of its colour and fade a mote at constant speed covers 60/64 of the way, so it is
    // gone just before it arrives.
    const SVec4 velocity(offset.x * (-1.0f / 64.0f), offset.y * (-1.0f / 64.0f),
                         offset.z * (-1.0f / 64.0f), 0.0f);
    Glow(kPrioNearAdd, Offset(m_base, offset.x, offset.y, offset.z), WhiteHot(0.75f), 30, 30, size,
         &velocity);
}

// One value sets both the glow's size and its jitter: sigma 8 gives size 8 and a radius factor of
// 32.
void Timeline::CoreGlow(float sigma) {
    const float a = RandUnit();
    const float r = RandUnit() * 4.0f * sigma;
    Glow(kPrioFieldAdd, Offset(m_base, CosTurn(a) * r, SinTurn(a) * r), Amber(0.75f), 15, 15,
         sigma);
}

void Timeline::FinalDeath() {
    m_base = Base();
    // Rewritten in place each frame, so the address handed to the ring and anchored sprite spawns
    // keeps holding the current centre. The three phases last 120, 170 and 160 frames.
    m_e->placement = SMatrix::FromPreset(1);
    m_e->placement.SetTranslation(m_base.x, m_base.y, m_base.z);
    if (m_e->step == 0) {
        FinalGather();
    } else if (m_e->step == 1) {
        FinalClimax();
    } else {
        SetFrameWait(kSlower);
        if (Age() == 160) Release();
    }
}

// Light gathers into the boss while explosions go off around it.
void Timeline::FinalGather() {
    SetFrameWait(kSlow);
    // Runs from 1/120 to 1 over the phase, so motes start from ever farther out and the core glow
    // swells from about 0.1 to 8.
    const float t = float(Age()) / 120.0f;
    if (Age() % 2 == 0) Mote(Lerp(0.1f, 1.0f, t));
    if (Age() % 4 == 0) CoreGlow(Lerp(0.1f, 8.0f, t));
    CommonDeathRows(24.0f);
    if (Age() == 96) {
        const SVec4 inner = WhiteHot(0.25f), outer = Amber(0.25f);
        m_efx.SpawnRingOnFrame({.cell = 1,
                                .easing = kRingEaseIn,
                                .transform = &m_e->placement,
                                .startRadius = 60.0f,
                                .endRadius = 40.0f,
                                .startWidth = -1.0f,
                                .endWidth = -16.0f,
                                .innerColour = &inner,
                                .outerColour = &outer,
                                .life = 160});
        m_efx.SpawnRingOnFrame({.cell = 1,
                                .easing = kRingEaseIn,
                                .transform = &m_e->placement,
                                .startRadius = 60.0f,
                                .endRadius = 24.0f,
                                .startWidth = -1.0f,
                                .endWidth = -16.0f,
                                .innerColour = &inner,
                                .outerColour = &outer,
                                .life = 160});
        // Spawned 24 frames before the phase ends, with 120 colour and 60 fade frames: it peaks
        // around age 96 of the climax and is gone around 156, before the white flash at 165.
        const SVec4 start = Amber(0.0f), end = Amber(0.95f);
        m_efx.SpawnSpriteAnchored({.priority = kPrioFieldAdd,
                                   .position = Anchor(),
                                   .frames = AnimGlow,
                                   .startColour = &start,
                                   .endColour = &end,
                                   .colourFrames = 120,
                                   .fadeFrames = 60,
                                   .scaleX = 48.0f,
                                   .scaleY = 48.0f});
    }
    if (Age() == 120) {
        m_e->step = 1;
        m_e->age = 0;
    }
}

// Rings close in, a flash fills the screen and the last explosions go off.
void Timeline::FinalClimax() {
    SetFrameWait(kSlow);
    if (Age() % 2 == 0 && Age() <= 100) Mote(1.0f);
    if (Age() % 4 == 0) CoreGlow(EaseInSine(8.0f, 2.0f, float(Age()) / 120.0f));
    // Holds at ages 22, 44 and 66 only, as 88 is past the limit.
    if (Age() % 22 == 0 && Age() <= 80) {
        const float a = RandUnit();
        const float r = RandUnit() * 80.0f + 60.0f;
        Sub(1, 1.0f, SVec4(CosTurn(a) * r, SinTurn(a) * r, 0.0f, 0.0f));
    }
    const SVec4 start = Amber(0.0f);
    if (Age() == 60) {
        const SVec4 pale = Pale(1.0f);
        m_efx.SpawnRingOnFrame({.cell = 1,
                                .easing = kRingEaseIn,
                                .transform = &m_e->placement,
                                .startRadius = 256.0f,
                                .endRadius = 32.0f,
                                .endWidth = -1024.0f,
                                .innerColour = &pale,
                                .outerColour = &pale,
                                .life = 60});
        m_efx.SpawnRingOnFrame({.cell = 1,
                                .easing = kRingEaseIn,
                                .transform = &m_e->placement,
                                .startRadius = 384.0f,
                                .endRadius = 1.0f,
                                .endWidth = -64.0f,
                                .innerColour = &pale,
                                .outerColour = &pale,
                                .life = 60});
        const SVec4 end = Amber(0.85f);
        m_efx.SpawnSpriteAnchored({.priority = kPrioNearAdd,
                                   .position = Anchor(),
                                   .frames = AnimGlow,
                                   .startColour = &start,
                                   .endColour = &end,
                                   .colourFrames = 40,
                                   .fadeFrames = 40,
                                   .scaleX = 96.0f,
                                   .scaleY = 96.0f});
    }
    // Five colour frames bring the white to its full value around age 170, when the last
    // explosions are spawned behind it.
    if (Age() == 165) {
        const SVec4 end = FlashWhite(1.0f);
        m_efx.SpawnSpriteAnchored({.priority = kPrioNearAdd,
                                   .position = Anchor(),
                                   .frames = AnimWhite,
                                   .startColour = &start,
                                   .endColour = &end,
                                   .colourFrames = 5,
                                   .fadeFrames = 10,
                                   .scaleX = 1280.0f,
                                   .scaleY = 1280.0f});
    }
    if (Age() == 170) {
        const SVec4 none(0.0f, 0.0f, 0.0f, 0.0f);
        Sub(5, 1.0f, none);
        Sub(6, 1.25f, none);
        Sub(7, 1.25f, none);
        m_parts.Puffs(128, m_base, 24.0f, 4.0f, 1.5f, 0.25f, 0.05f);
        SMatrix turned = SMatrix::FromPreset(1);
        turned.SetTranslation(m_base.x, m_base.y, m_base.z);
        turned.RotateZ(RandUnit());
        const SVec4 white = WhiteHot(1.0f), orange = Orange(0.75f);
        m_efx.SpawnDisc({.cell = 1,
                         .easing = kRingEaseInOut,
                         .transform = &turned,
                         .startRadius = 512.0f,
                         .endRadius = 1024.0f,
                         .centreColour = &white,
                         .edgeColour = &orange,
                         .life = 160});
        static constexpr float kWidth[3] = {32.0f, 64.0f, 128.0f};
        static constexpr float kEdge[3] = {0.5f, 0.25f, 0.0f};
        const SVec4 inner = WhiteHot(0.75f), outer = Orange(0.75f), centre = WhiteHot(0.5f);
        // The ring and disc of one round share a tilt. From round to round the ring's end width
        // doubles, 32, 64, 128, while the disc's edge value falls from 0.5 to 0.
        for (int32_t k = 0; k < 3; ++k) {
            const SMatrix tilt = Tilt(m_base);
            m_efx.SpawnRing({.cell = 1,
                             .easing = kRingEaseInOut,
                             .transform = &tilt,
                             .startRadius = 32.0f,
                             .endRadius = 768.0f,
                             .endWidth = kWidth[k],
                             .innerColour = &inner,
                             .outerColour = &outer,
                             .life = 100});
            const SVec4 edge = Orange(kEdge[k]);
            m_efx.SpawnDisc({.cell = 1,
                             .easing = kRingEaseInOut,
                             .transform = &tilt,
                             .startRadius = 64.0f,
                             .endRadius = 1024.0f,
                             .centreColour = &centre,
                             .edgeColour = &edge,
                             .life = 160});
        }
        m_e->step = 2;
        m_e->age = 0;
        Notify();
    }
}

} // namespace

void EfxMan::UpdateExplosions() {
    // One rotation is drawn per pass, even with no records, and shared by all of them. The Parts
    // object must outlive the loop because each Timeline holds a reference to it.
    const Parts parts(*this, RandUnit());
    m_explosions.ForEach([&parts](EfxExplosion* e) { Timeline(parts, e).Run(); });
}
