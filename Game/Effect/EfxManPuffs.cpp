// The seven puff compositions: slowly fading sprites at priority 31 that stand still while
// the Game's time is stopped. Each puff draws its random numbers in its preset's order.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/StageLinks.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

// Fills a small description of a puff on the stack and turns it into a frozen-with-time sprite
// request through one shared Spawn. In every preset but the last, a puff starts at opacity 0,
// rises to its end opacity over its colour frames and then fades. The factor f scales offsets,
// sizes and speeds alike, except in preset 3, which ignores it. Statement order in the presets is
// the order of the random draws, so moving a line that draws changes the numbers every later line
// gets.
struct Puff {
    SVec4 at;
    float scale;
    // Borrowed, like drift: they point at locals of the preset, which must outlive the call to
    // Spawn. Null leaves that kind of motion switched off.
    const SVec4* velocity = nullptr;
    const SVec4* drift = nullptr;
    float damping = 0.0f;
    // Has no default, and neither do scale and colourFrames, so each preset must set all three
    // before Spawn or the sprite gets an indeterminate value.
    float endOpacity;
    int32_t colourFrames;
    int32_t fadeFrames = 30;
    float rotation = 0.0f;
    const SGpFrameEntry* frames = AnimEffect03;
    // The same white as the end colour but at opacity 0, so only the opacity moves unless a preset
    // replaces one of them.
    SVec4 start{1.0f, 1.0f, 1.0f, 0.0f};
    SVec4 endColour{1.0f, 1.0f, 1.0f, 1.0f};
};

void Spawn(EfxMan& efx, const Puff& p) {
    SVec4 end = p.endColour;
    // Overrides the w of endColour, so that default of 1 never reaches the sprite. The separate
    // local also gives the two colours different addresses, which is what makes MakeSprite turn
    // the colour change on.
    end.w = p.endOpacity;
    efx.SpawnSprite({.priority = kPrioWorldOverFogA,
                     .position = &p.at,
                     .frames = p.frames,
                     .startColour = &p.start,
                     .endColour = &end,
                     .colourFrames = p.colourFrames,
                     .fadeFrames = p.fadeFrames,
                     .rotation = p.rotation,
                     .scaleX = p.scale,
                     .scaleY = p.scale,
                     .drift = p.drift,
                     .velocity = p.velocity,
                     .damping = p.damping,
                     .freeze = true});
}

// Only the random part is truncated: base 30, span 45 and a draw of 0.5 give 30 + 22 = 52 frames.
int32_t Frames(int32_t base, float span) {
    return base + int32_t(span * RandUnit());
}

} // namespace

void EfxMan::PuffPreset1(const SVec4* p, float f) {
    Puff puff;
    puff.at = SVec4(p->x, p->y + 1000.0f * f * RandSigned(), p->z, p->w);
    puff.scale = (10.0f + 30.0f * RandUnit()) * f;
    // The draws run z, y, x. At most one draw may stay inside the constructor call below, because
    // the order of its arguments is not fixed.
    const float vz = 5.0f * f * RandUnit();
    const float vy = 20.0f * f * RandSigned();
    const SVec4 v(50.0f * f * RandUnit(), vy, vz, 0.0f);
    puff.velocity = &v;
    puff.damping = 0.95f;
    puff.endOpacity = 0.8f;
    puff.rotation = RandUnit();
    puff.colourFrames = Frames(30, 45.0f);
    Spawn(*this, puff);
}

void EfxMan::PuffPreset2(const SVec4* p, float f) {
    Puff puff;
    const float y = p->y + 700.0f * f * RandSigned();
    puff.at = SVec4(p->x + 100.0f * f, y, p->z + 6000.0f * f, p->w);
    puff.scale = (10.0f + 20.0f * RandUnit()) * f;
    const float vy = 5.0f * f * RandUnit();
    // The velocity dies away under the damping of 0.94, while the drift goes on adding 8 f to x on
    // each update.
    const SVec4 v(40.0f * f * RandUnit(), vy, 0.0f, 0.0f), drift(8.0f * f, 0.0f, 0.0f, 0.0f);
    puff.velocity = &v;
    puff.drift = &drift;
    puff.damping = 0.94f;
    puff.endOpacity = 0.8f;
    puff.rotation = RandUnit();
    puff.colourFrames = Frames(30, 15.0f);
    // Without fade frames the puff stays at its end opacity after the colour frames, until its
    // sequence has looped.
    puff.fadeFrames = 0;
    Spawn(*this, puff);
}

void EfxMan::PuffPreset3(const SVec4* p, float) {
    Puff puff;
    const float x = p->x + 10.0f * RandSigned();
    const float y = p->y + 10.0f * RandSigned();
    const float vz = 2.0f * RandUnit();
    const float vy = 2.0f * RandSigned();
    const SVec4 v(-2.0f * RandUnit(), vy, vz, 0.0f);
    puff.at = SVec4(x, y, p->z + 30.0f * RandUnit(), p->w);
    puff.scale = 1.0f;
    puff.velocity = &v;
    // Multiplies the velocity by 1, so the speed holds for the whole life.
    puff.damping = 1.0f;
    puff.endOpacity = 0.3f;
    puff.colourFrames = int32_t(24.0f + 42.0f * RandUnit());
    Spawn(*this, puff);
}

void EfxMan::PuffPreset4(const SVec4* p, float f) {
    const SVec4 v(10.0f * f, 0.0f, 0.0f, 0.0f), drift(0.0f, 0.0f, -f, 0.0f);
    for (int32_t i = 0; i < 3; ++i) {
        Puff puff;
        const float x = p->x - (500.0f + 200.0f * RandUnit()) * f;
        // The spread is centred 50 f below p's y: a signed draw of 0 gives -50 f, one of 0.5 gives
        // 200 f.
        puff.at = SVec4(x, p->y + (500.0f * RandSigned() - 50.0f) * f, p->z, p->w);
        puff.scale = (4.0f + RandUnit()) * f;
        puff.velocity = &v;
        puff.drift = &drift;
        puff.damping = 0.99f;
        puff.endOpacity = 0.5f;
        puff.rotation = RandUnit();
        puff.colourFrames = Frames(60, 45.0f);
        Spawn(*this, puff);
    }
}

void EfxMan::PuffPreset5(const SVec4* p, float f) {
    // A group of four puffs centred ahead of p; the two far groups only within a stretch
    // of the stage's map time.
    auto group = [this, p, f](float ahead, float depth, bool far) {
        for (int32_t i = 0; i < 4; ++i) {
            Puff puff;
            const float x = p->x + (ahead + 400.0f * RandSigned()) * f;
            puff.at = SVec4(x, p->y + 1100.0f * f * RandSigned(), p->z + depth * f, p->w);
            // A far puff draws one random number more than a near one, so the far flag also shifts
            // the generator for what comes after.
            puff.scale = far ? (5.0f + 2.0f * RandUnit()) * f : 7.0f * f;
            puff.endOpacity = far ? 0.4f : 0.8f;
            puff.rotation = RandUnit();
            puff.colourFrames = Frames(80, 45.0f);
            Spawn(*this, puff);
        }
    };
    group(700.0f, 0.0f, false);
    const float time = Links<StageLinks>().mapTime();
    // Both bounds are exclusive. Inside them the call makes up to 12 puffs, otherwise up to 4.
    if (time > 3680.0f && time < 3983.0f) {
        group(1000.0f, -300.0f, true);
        group(1200.0f, -500.0f, true);
    }
}

void EfxMan::PuffPreset6(const SVec4* p, float f) {
    for (int32_t i = 0; i < 4; ++i) {
        Puff puff;
        const float vy = 20.0f * f * RandSigned();
        // No damping is set, so this velocity holds. With 82 colour frames and 30 fade frames a
        // puff moves 112 times and ends 5600 f lower in z.
        const SVec4 v(10.0f * f * RandUnit(), vy, -50.0f * f, 0.0f);
        const float x = p->x + (900.0f + 400.0f * RandSigned()) * f;
        puff.at = SVec4(x, p->y + 1400.0f * f * RandSigned(), p->z, p->w);
        puff.scale = (16.0f + 9.0f * RandUnit()) * f;
        puff.velocity = &v;
        puff.endOpacity = 0.2f;
        puff.rotation = RandUnit();
        puff.colourFrames = Frames(60, 45.0f);
        Spawn(*this, puff);
    }
}

void EfxMan::PuffPreset7(const SVec4* p, float f) {
    for (int32_t i = 0; i < 10; ++i) {
        Puff puff;
        puff.at = *p;
        puff.scale = 20.0f * f * RandUnit();
        const float a = RandUnit();
        // (0, 0, 100 f) turned a quarter turn about x, then by a about z.
        const SVec4 v(100.0f * f * SinTurn(a), -100.0f * f * CosTurn(a), 0.0f, 0.0f);
        puff.velocity = &v;
        // The first step is 80 f long, and all the steps together approach 100 f * 0.8 / 0.2 = 400
        // f.
        puff.damping = 0.8f;
        // The reverse of the other presets: opaque at birth, then blending to the default white
        // while the opacity falls to 0.
        puff.start = SVec4(0.5f, 0.4f, 0.1f, 1.0f);
        puff.endOpacity = 0.0f;
        puff.rotation = RandUnit();
        puff.colourFrames = Frames(120, 45.0f);
        puff.frames = AnimEffect01;
        Spawn(*this, puff);
    }
}
