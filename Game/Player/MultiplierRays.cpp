/*
 * Each frame HandleMain ages the rays, drops the spent ones and rewrites the others around the
 * player, then may spawn more; HandleDraw enters what was last written. Since Update runs before
 * Spawn, a new ray first shows in the following frame. The pool and the shape buffer are both
 * sized by kCapacity.
 */
#include "Game/Player/MultiplierRays.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Toolkit/RayFade.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {
constexpr float kSpread = 0.13333334f;
constexpr float kSpawnChance = 0.1f;
constexpr int32_t kVertices = 6;
} // namespace

float MultiplierRays::Brightness(int32_t level) {
    return RayPeak(level);
}

void MultiplierRays::HandleInit(int32_t) {
    SetName("MultiplierRays");
    m_pool.Resize(kCapacity);
    if (m_shapes.AllocStrips(kCapacity, kVertices) == 0) m_shapes.SetDrawCount(0);
    m_player = dynamic_cast<Player*>(GetParent());
    SetResult(0);
}

void MultiplierRays::HandleMain(int32_t) {
    Update();
    if (!m_player) return;
    const int32_t level = m_player->GetStatus()->multiplier;
    // About one frame in ten spawns four rays that live 40 frames, so some 16 of the 20 are in use
    // on average.
    if (level > 1 && RandUnit() <= kSpawnChance) Spawn(level);
}

void MultiplierRays::Spawn(int32_t level) {
    for (float k : {0.0f, 0.25f, 0.5f, 0.75f}) {
        MultiplierRay* ray = m_pool.Alloc();
        if (!ray) return;
        m_rays.PushBack(ray);
        ray->level = level;
        const float theta = k + RandSigned() * 2.0f * kSpread;
        ray->angle = theta;
        ray->life = kLife;
        ray->age = 0;
        const float c = kLength * CosTurn(theta), s = kLength * SinTurn(theta);
        const float u = CosTurn(theta + 0.25f), v = SinTurn(theta + 0.25f);
        // Points alternate between the outer and the inner end. At theta 0 the direction is (65,
        // 0) and the sideways vector (0, 1), giving (65, -0.5), (0, -2), (65, 0), (0, 0), (65,
        // 0.5), (0, 2): a wedge 4 wide at the centre and 1 at the tip.
        const float points[kVertices][2] = {
            {c - u / 2, s - v / 2}, {-2 * u, -2 * v}, {c, s}, {0, 0},
            {c + u / 2, s + v / 2}, {2 * u, 2 * v}};
        for (int32_t i = 0; i < kVertices; ++i) {
            ray->points[i][0] = points[i][0];
            ray->points[i][1] = points[i][1];
        }
    }
}

void MultiplierRays::Update() {
    m_shapes.SetDrawCount(0);
    m_shapes.SetCursor(0, 0);
    const float* at = m_player ? m_player->GetPosition() : nullptr;
    int32_t written = 0;
    SNode* next = nullptr;
    for (SNode* node = m_rays.GetHead(); node; node = next) {
        // Read before the ray can be deleted, as its link goes with it.
        next = node->GetNext();
        auto* ray = static_cast<MultiplierRay*>(node);
        if (++ray->age >= ray->life) {
            delete ray;
            continue;
        }
        float a, b;
        RayFade(ray->age, ray->life, Brightness(ray->level), &a, &b);
        // Without a player the rays still age and expire; they are just not written.
        if (!at || written >= kCapacity) continue;
        // A quarter turn takes 30 frames, so a ray covers just under a third of a turn in its
        // life.
        const float turn = float(ray->age) / 120.0f;
        const float c = CosTurn(turn), s = SinTurn(turn);
        WriteRayStrip(m_shapes, ray->points, c, s, at[0], at[1], a, b);
        ++written;
    }
    m_shapes.SetDrawCount(written);
}

void MultiplierRays::HandleDraw(int32_t) {
    Game* game = Game::Instance();
    const bool arcade = game->GetSettings()->gameMode == kGameModeArcade;
    // Under the play-field objects in arcade mode, lower in director's mode.
    m_shapes.EntryPrio(arcade ? kPrioFieldAdd : kPrioNearAdd);
}

// The loop relies on a deleted ray leaving the list. The destructor calls this while the pool
// member still exists, and after HandleKill it finds the list empty.
void MultiplierRays::ReleaseRays() {
    while (SNode* node = m_rays.GetHead())
        delete static_cast<MultiplierRay*>(node);
}

void MultiplierRays::HandleKill(int32_t) {
    ReleaseRays();
    m_shapes.SetDrawCount(0);
}
