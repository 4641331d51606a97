/*
 * Animates short-lived rays of light around a stone and submits them as triangle strips.
 * HandleInit sizes the ray pool and the vertex buffer and has to come before the rest. HandleMain
 * then ages the rays, drops the finished ones, rewrites the strips of the others and may spawn new
 * ones, which therefore first show on the following run. HandleDraw only submits what HandleMain
 * wrote. Rays keep their points relative to the stone, so its position, the turn and the shared
 * scale are applied afresh every frame.
 */
#include "Game/Stage/ZakoGlow.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Stage/Zako.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {
constexpr float kRaySpread = 2.0f / 15.0f;
constexpr float kSpawnChance = 0.1f;
constexpr float kWideScale = 1.5f;
} // namespace

void ZakoGlow::HandleInit(int32_t) {
    // Pool and strips are both sized by kRays, so every live ray has a strip to be written to.
    m_rays.Pool().Resize(kRays);
    m_prim.AllocStrips(kRays, kRayVertices);
    m_prim.SetDrawCount(0);
    m_scale = m_targetScale = 1.0f;
    SetResult(0);
}

void ZakoGlow::WriteRay(int32_t slot, const ZakoGlowRay& ray, float x, float y) {
    // Half the life plus a half: with a life of 40, h is 20.5. At age 10 the ray is 0.49 of the
    // way up, at age 21 it has 0.93 left, and at 39 only 0.05.
    const float h = static_cast<float>(ray.life + 1) / 2.0f;
    // An index outside the table falls back to entry 0, whose brightness is 0.
    const float b = m_brightness[ray.brightness >= 0 && ray.brightness < 9 ? ray.brightness : 0];
    const float left = static_cast<float>(ray.life - ray.age) / h;
    const float done = static_cast<float>(ray.age) / h;
    float c, e;
    if (static_cast<float>(ray.age) >= h) {
        c = Lerp(0.0f, b, left);
        e = EaseInSine(0.0f, b, left);
    } else {
        c = Lerp(0.0f, b, done);
        e = EaseOutSine(0.0f, b, done);
    }
    // A 120th of a turn per frame, so a ray of 40 frames sweeps about a third of a turn.
    const float turn = static_cast<float>(ray.age) / 120.0f;
    const float cs = CosTurn(turn), sn = SinTurn(turn);
    m_prim.SetCursor(slot, 0);
    for (int32_t i = 0; i < kRayVertices; ++i) {
        const SVec2& p = ray.points[i];
        const float rx = (p.x * cs - p.y * sn) * m_scale;
        const float ry = (p.x * sn + p.y * cs) * m_scale;
        m_prim.SetPosition(x + rx, y + ry, 0.0f);
        // Point 3 lies on the stone's centre and is the only lit vertex; the others are black, so
        // the light falls off towards the edges and the tip.
        if (i == 3)
            m_prim.SetColor(c, c, c, c);
        else
            m_prim.SetColor(0.0f, 0.0f, 0.0f, e);
        m_prim.NextVertex();
    }
}

void ZakoGlow::HandleMain(int32_t) {
    const SVec4* at = m_stone ? m_stone->GetPosF() : nullptr;
    const float x = at ? at->x : 0.0f, y = at ? at->y : 0.0f;
    int32_t drawn = 0;
    m_prim.SetDrawCount(0);
    m_rays.ForEach([&](ZakoGlowRay* ray) {
        ++ray->age;
        if (ray->age < ray->life) {
            // Slots are handed out in drawing order, which keeps the live strips packed at the
            // front where the draw count covers them.
            WriteRay(drawn++, *ray, x, y);
        } else {
            delete ray;
        }
    });
    m_prim.SetDrawCount(drawn);
    m_targetScale = m_stone && m_stone->GetRingCountdown() >= 0 ? kWideScale : 1.0f;
    // Closes a 120th of the gap per frame: 60 frames of widening bring the scale from 1 to about
    // 1.2, not to the full 1.5.
    m_scale += (m_targetScale - m_scale) / 120.0f;
    if (RandUnit() <= kSpawnChance) SpawnRays(kSpawnBrightness);
}

ZakoGlowRay* ZakoGlow::SpawnRays(int32_t brightness) {
    ZakoGlowRay* last = nullptr;
    for (float t = 0.0f; t < 1.0f; t += 0.25f) {
        ZakoGlowRay* ray = m_rays.Take();
        if (!ray) break;
        ray->brightness = brightness;
        ray->angle = t + 2.0f * RandSigned() * kRaySpread;
        ray->life = 40;
        ray->age = 0;
        const SVec2 tip(kRayLength * CosTurn(ray->angle), kRayLength * SinTurn(ray->angle));
        const SVec2 side(CosTurn(ray->angle + 0.25f), SinTurn(ray->angle + 0.25f));
        // The ray is 1 unit wide at the tip and 4 at the centre, where points 1 and 5 lie on
        // either side of point 3.
        ray->points[0] = SVec2(tip.x - side.x / 2, tip.y - side.y / 2);
        ray->points[1] = SVec2(-2 * side.x, -2 * side.y);
        ray->points[2] = tip;
        ray->points[3] = SVec2(0, 0);
        ray->points[4] = SVec2(tip.x + side.x / 2, tip.y + side.y / 2);
        ray->points[5] = SVec2(2 * side.x, 2 * side.y);
        last = ray;
    }
    return last;
}

void ZakoGlow::HandleDraw(int32_t) {
    m_prim.EntryPrio(kPrioNearAdd);
}

void ZakoGlow::HandleKill(int32_t) {
    m_rays.FreeAll();
    m_prim.SetDrawCount(0);
}
