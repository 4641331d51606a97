/*
 * Keeps a set of short-lived rays and writes the living ones into one strip primitive. HandleMain
 * ages and writes the rays before it may start a burst, so new rays first reach the primitive on
 * the following call. A ray stays in m_rays from Burst until its life ends or the effect is
 * killed.
 */
#include "Game/Debug/RingFlashEffect.h"

#include "Game/Core/DrawPriority.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Toolkit/RayFade.h"
#include "Vrek/Graphic/SMathTurn.h"

void RingFlashEffect::HandleInit(int32_t) {
    m_pool.Resize(kRays);
    m_prim.AllocStrips(kRays, kRayVertices);
    m_prim.SetDrawCount(0);
}

void RingFlashEffect::HandleMain(int32_t) {
    UpdateRays();
    // A draw of 0.5 gives 6.5, cut to level 6.
    if (RandUnit() <= kBurstChance) Burst(int32_t(RandUnit() * 3.0f + 5.0f));
}

void RingFlashEffect::HandleDraw(int32_t) {
    m_prim.EntryPrio(kPrioFieldAdd);
}

void RingFlashEffect::HandleKill(int32_t) {
    // The loop ends only because deleting a ray takes it off the list.
    while (SNode* ray = m_rays.GetHead())
        delete static_cast<RingFlashParticle*>(ray);
    m_prim.SetDrawCount(0);
}

void RingFlashEffect::Burst(int32_t level) {
    for (float quarter : {0.0f, 0.25f, 0.5f, 0.75f}) {
        RingFlashParticle* ray = m_pool.Alloc();
        if (!ray) return;
        m_rays.PushBack(ray);
        ray->level = level;
        ray->angle = quarter + 2.0f * RandSigned() * 0.13333334f;
        // A draw of 0.5 lives 225 steps. A life of 0 or 1 ends at the first ageing, before
        // anything is written.
        ray->life = int32_t(RandUnit() * 30.0f * 15.0f);
        ray->age = 0;
        const float px = kRadius * CosTurn(ray->angle), py = kRadius * SinTurn(ray->angle);
        const float tx = CosTurn(ray->angle + 0.25f), ty = SinTurn(ray->angle + 0.25f);
        // Outer and centre points alternate along the strip, 1 unit wide at the circle and 10 at
        // the centre.
        const float points[6][2] = {
            {px - tx / 2, py - ty / 2}, {-5 * tx, -5 * ty}, {px, py}, {0, 0},
            {px + tx / 2, py + ty / 2}, {5 * tx, 5 * ty}};
        for (int32_t v = 0; v < 6; ++v)
            ray->points[v] = SVec4(points[v][0], points[v][1], 0.0f, 0.0f);
    }
}

void RingFlashEffect::UpdateRays() {
    m_prim.SetDrawCount(0);
    m_prim.SetCursor(0, 0);
    int32_t drawn = 0;
    for (SNode* node = m_rays.GetHead(); node;) {
        auto* ray = static_cast<RingFlashParticle*>(node);
        // The next node is fetched first, since the ray may be deleted below.
        node = node->GetNext();
        if (++ray->age >= ray->life) {
            delete ray;
            continue;
        }
        float a, b;
        RayFade(ray->age, ray->life, RayPeak(ray->level), &a, &b);
        // The turn comes from the age, not from a running sum: at age 90 it is a quarter turn.
        const float turn = float(ray->age) * kSpin;
        const float c = CosTurn(turn), s = SinTurn(turn);
        WriteRayStrip(m_prim, ray->points, c, s, 0.0f, 0.0f, a, b);
        ++drawn;
    }
    m_prim.SetDrawCount(drawn);
}
