/*
 * Moves and draws a ten-link chain hung from an anchor point that is read afresh each frame. Init
 * comes first; SetMode then picks a movement and restarts the frame and step counters, after which
 * Update moves the links and Draw shows them. Links are kept as offsets from the anchor, and
 * Update turns these into the world positions used by the collision circles and the shots. Only
 * the spin mode switches the circles on, so a throw needs a spin before it to be able to hit, and
 * SetThrow to give it a target.
 */
#include "Game/Boss/Boss12Fx.h"

#include "Game/Boss/Boss12.h"
#include "Game/Boss/Boss12Sprites.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>

namespace {

constexpr float kLinkRadius = 16.0f, kHeadRadius = 32.0f;
constexpr int32_t kLinkGroup = 7;
constexpr int32_t kSpinPeriod = 25;
constexpr float kReachStep = 0.25f;
constexpr float kFollowRate = 0.075f;
constexpr int32_t kTrailEvery = 3, kTrailLife = 20;
constexpr float kLinkHalf = 23.0f, kHeadHalf = 48.0f, kHeadSize = 96.0f;

// One corner order for every quad: top-left, top-right, bottom-left, bottom-right.
constexpr float kCornerX[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
constexpr float kCornerY[4] = {-1.0f, -1.0f, 1.0f, 1.0f};

void CellQuad(SGpObj_PrimDTQuad* quad, int32_t prim, const SGpCell& cell, float cx, float cy,
              float half, float angle, float z, float opacity) {
    const float c = CosTurn(angle), s = SinTurn(angle);
    quad->SetCursor(prim, 0);
    quad->SetColor(1.0f, 1.0f, 1.0f, opacity);
    for (int32_t i = 0; i < 4; ++i) {
        const float dx = kCornerX[i] * half, dy = kCornerY[i] * half;
        quad->SetPosition(cx + c * dx - s * dy, cy + c * dy + s * dx, z);
        quad->SetTexCoordV(&cell.uv[i]);
        quad->NextVertex();
    }
}

} // namespace

Boss12Fx::Boss12Fx() {
    m_linkQuads.Alloc(kLinks);
    // Quads and pool have the same size, so each live afterimage has a quad to be drawn with.
    m_trailQuads.Alloc(kTrails);
    m_flashQuad.Alloc(1);
    m_trailPool.Resize(kTrails);
}

Boss12Fx::~Boss12Fx() {
    // The records unlink themselves from the list, which must still be there.
    ClearTrail();
}

SVec2 Boss12Fx::Anchor() const {
    return m_anchor ? SVec2(m_anchor[0], m_anchor[1]) : SVec2(0.0f, 0.0f);
}

void Boss12Fx::Init(const float* anchor, Boss12* owner) {
    m_anchor = anchor;
    m_owner = owner;
    m_frame = m_subStep = 0;
    m_mode = kOff;
    for (int32_t k = 0; k < kLinks; ++k) {
        Boss12Link& link = m_links[k];
        link.reach = 0.0f;
        link.spinCounter = 0;
        link.offset = SVec2(0.0f, 0.0f);
        link.active = 0;
        static const SVec2 kUv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        m_linkQuads.SetCursor(k, 0);
        m_linkQuads.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        for (const SVec2& uv : kUv) {
            m_linkQuads.SetTexCoordV(&uv);
            m_linkQuads.NextVertex();
        }
        // The links hurt players and take no hits: no owner receives their contacts.
        link.hit.Setup(kLinkGroup, &link.worldPos.x, k == kHead ? kHeadRadius : kLinkRadius,
                       nullptr, 0, 1);
        link.hit.SetDisabled(1);
    }
    m_trailCountdown = kTrailEvery;
    m_flashCountdown = -1;
}

void Boss12Fx::SetMode(int32_t m) {
    m_mode = m;
    m_frame = 0;
    m_subStep = 0;
    if (m == kOff) {
        for (Boss12Link& link : m_links)
            link.hit.SetDisabled(1);
        ClearTrail();
    } else if (m == kSpin) {
        for (Boss12Link& link : m_links) {
            link.reach = 0.0f;
            link.active = 0;
            link.spinCounter = 0;
            link.offset = SVec2(0.0f, 0.0f);
            link.hit.SetDisabled(0);
        }
        m_headAngle = m_headSpin = 0.0f;
    } else if (m == kPullBack) {
        // A zero target for every link draws the whole chain back to the anchor.
        SetThrow(0.0f, 0.0f);
    }
}

void Boss12Fx::SetThrow(float tx, float ty) {
    // The links bunch towards the anchor and spread towards the head.
    for (int32_t k = 0; k < kLinks; ++k) {
        // t runs from 0.1 at the first link to 1 at the head, so the head's target is exactly (tx,
        // ty), measured from the anchor.
        const float t = static_cast<float>(k + 1) / 10.0f;
        m_links[k].throwTarget = SVec2(EaseInSine(0.0f, tx, t), EaseInSine(0.0f, ty, t));
    }
}

void Boss12Fx::ClearTrail() {
    // Each deletion unlinks its node, so the list gets a new head until it is empty.
    while (SNode* n = m_trail.GetHead())
        delete n;
}

void Boss12Fx::AgeTrail() {
    for (SNode* n = m_trail.GetHead(); n;) {
        // The successor is read first because the record may be deleted. With a life of 20, it
        // goes when its age reaches 21.
        SNode* next = n->GetNext();
        auto* t = static_cast<TrailSprite*>(n);
        if (++t->age > t->life) delete t;
        n = next;
    }
}

void Boss12Fx::MoveTowardTargets() {
    for (Boss12Link& link : m_links) {
        // Each call covers 7.5% of the remaining distance, so the 60 calls of a throw leave less
        // than 1% of it.
        link.offset.x += (link.throwTarget.x - link.offset.x) * kFollowRate;
        link.offset.y += (link.throwTarget.y - link.offset.y) * kFollowRate;
    }
}

void Boss12Fx::UpdateSpin() {
    if (m_subStep == 0) {
        if (m_frame == 0)
            for (Boss12Link& link : m_links)
                link.active = 1;
        // Growth lasts from frame 0 to 30, which is 31 steps: the first link ends at 7.75 and the
        // head at 77.5. Steps proportional to the link's place keep the spacing even.
        for (int32_t k = 0; k < kLinks; ++k)
            m_links[k].reach += static_cast<float>(k + 1) * kReachStep;
        if (m_frame == 30) NextSub();
    }
    // One shared angle: the straight chain turns once every 25 frames.
    for (Boss12Link& link : m_links) {
        if (!link.active) continue;
        ++link.spinCounter;
        // The counters start together, which keeps the links in line. A count of 25 gives 0.25,
        // straight up since y grows downwards, and the negated angle turns the chain
        // anticlockwise.
        const float a =
            static_cast<float>(link.spinCounter % kSpinPeriod) / static_cast<float>(kSpinPeriod) +
            0.25f;
        link.offset = SVec2(CosTurn(-a) * link.reach, SinTurn(-a) * link.reach);
    }
}

void Boss12Fx::Impact() {
    Boss12::PlayEffect(kSeBossImpact);
    const float* head = &m_links[kHead].worldPos.x;
    // Easy mode gets the sound alone; otherwise both patterns are fired at eight offsets, an
    // eighth of a turn apart.
    if (Boss12::PlayMode() != kPlayModeEasy) {
        for (int32_t i = 0; i < 8; ++i) {
            const int32_t offset = i * TurnsToFixed16(1.0f / 8.0f);
            Boss12::FireFrom(m_owner, head, Boss12::Bullets(), 23, offset);
            Boss12::FireFrom(m_owner, head, Boss12::Bullets(), 24, offset);
        }
    }
}

void Boss12Fx::UpdateThrow() {
    if (m_subStep == 0) {
        if (m_frame < 60) {
            MoveTowardTargets();
        } else {
            NextSub();
            m_flashCountdown = kFlashFrames;
        }
        m_headSpin += (0.04f - m_headSpin) * 0.025f;
    } else if (m_subStep == 1) {
        // NextSub zeroes the counter but Update still adds one afterwards, so this step first sees
        // frame 1, not 0.
        if (m_frame == 1) Impact();
        if (m_frame == 11)
            Boss12::FireFrom(m_owner, &m_links[kHead].worldPos.x, Boss12::Bullets(), 25, 0);
        // Step 2 has no branch of its own: the links hold their place, despite the new targets,
        // until SetMode starts the pull-back.
        if (m_frame == 120) {
            NextSub();
            for (Boss12Link& link : m_links)
                link.throwTarget = SVec2(0.0f, 0.0f);
        }
    }
    m_headAngle += m_headSpin;
}

void Boss12Fx::UpdatePullBack() {
    // After 23 moves about 17% of the distance is left, so a head that was 200 units out vanishes
    // at roughly 33.
    if (m_frame < 23)
        MoveTowardTargets();
    else
        SetMode(kOff);
    m_headSpin += (0.0f - m_headSpin) * 0.025f;
}

void Boss12Fx::Update() {
    switch (m_mode) {
    case kSpin:
        UpdateSpin();
        break;
    case kThrow:
        UpdateThrow();
        break;
    case kPullBack:
        UpdatePullBack();
        break;
    default:
        break;
    }
    if (m_mode != kOff && --m_trailCountdown == 0) {
        // A full pool leaves this afterimage out; the chain works on.
        if (TrailSprite* t = m_trailPool.Alloc()) {
            // The position is stored relative to the anchor, so afterimages travel along with the
            // boss.
            const SVec2& head = m_links[kHead].offset;
            t->position = SVec4(head.x, head.y, 0.0f, 0.0f);
            t->age = 0;
            t->life = kTrailLife;
            t->rotation = 0.0f;
            AddTrail(t);
        }
        m_trailCountdown = kTrailEvery;
    }
    // -1 is the idle value. A countdown set to 15 earlier in this call is already 14 at the next
    // draw, and 14 down to 0 makes 15 drawn frames.
    if (m_flashCountdown >= 0) --m_flashCountdown;
    ++m_frame;
    AgeTrail();
    // This comes last so that the circles get this frame's offsets and anchor, and it runs even
    // while the chain is off.
    const SVec2 a = Anchor();
    for (Boss12Link& link : m_links)
        link.worldPos = SVec4(a.x + link.offset.x, a.y + link.offset.y, 0.0f, link.worldPos.w);
}

void Boss12Fx::SpawnImpactRing(const SVec2& head) {
    EfxMan* efx = GetEfxMan();
    SMatrix at = SMatrix::FromPreset(1);
    at.SetTranslation(head.x, head.y, 0.0f);
    // A red well above 1 saturates when the colour is packed.
    const SVec4 inner(9.5686f, 0.4706f, 1.0f, 0.0f), outer(9.5686f, 0.4706f, 1.0f, 0.75f);
    // Masking to 31 bits keeps the id from being negative.
    const auto ownerId = static_cast<int32_t>(reinterpret_cast<intptr_t>(this) & 0x7FFFFFFF);
    efx->SpawnRing({.cell = 0,
                    .easing = kRingEaseOut,
                    .transform = &at,
                    .endRadius = 180.0f,
                    .endWidth = 60.0f,
                    .innerColour = &inner,
                    .outerColour = &outer,
                    .life = 30,
                    .freeze = true,
                    .ownerId = ownerId});
}

void Boss12Fx::Draw() {
    if (m_mode == kOff) return;
    const SVec2 a = Anchor();
    const SGpCell& linkCell = Boss12LinkCell();
    const SGpCell& headCell = Boss12HeadCell();
    // Depth rises by 0.01 a link, from 0 to 0.08, and the head takes 0.09, so no two links share a
    // depth.
    for (int32_t k = 0; k < kHead; ++k) {
        const SVec2& o = m_links[k].offset;
        CellQuad(&m_linkQuads, k, linkCell, a.x + o.x, a.y + o.y, kLinkHalf, 0.0f,
                 static_cast<float>(k) * 0.01f, 1.0f);
    }
    const SVec2 head(a.x + m_links[kHead].offset.x, a.y + m_links[kHead].offset.y);
    CellQuad(&m_linkQuads, kHead, headCell, head.x, head.y, kHeadHalf, m_headAngle, 0.09f, 1.0f);
    m_linkQuads.SetDrawCount(kLinks);
    if (m_flashCountdown >= 0) {
        const float t =
            std::max(static_cast<float>(m_flashCountdown) / static_cast<float>(kFlashFrames), 0.0f);
        // As t runs down, the flash shrinks from nearly 480 units (5 * 96) to nothing, while its
        // opacity climbs towards 0.25.
        const float side = EaseOutSine(0.0f, 5.0f, t) * kHeadSize;
        const float opacity = EaseOutSine(0.25f, 0.0f, t);
        CellQuad(&m_flashQuad, 0, headCell, head.x, head.y, side / 2.0f, 0.0f, 0.09f, opacity);
        m_flashQuad.SetDrawCount(1);
        // The exact match gives one ring per throw, provided Draw runs once for each Update.
        if (m_flashCountdown == 5) SpawnImpactRing(head);
    }
    int32_t n = 0;
    // The limit on n keeps the writes within the allocated quads.
    for (SNode* node = m_trail.GetHead(); node && n < kTrails; node = node->GetNext(), ++n) {
        const auto* t = static_cast<const TrailSprite*>(node);
        // Opacity is 0.475 at age 1 and 0 at age 20, so the record's removal is not visible.
        const float fade = (1.0f - static_cast<float>(t->age) / static_cast<float>(t->life)) * 0.5f;
        CellQuad(&m_trailQuads, n, headCell, t->position.x + a.x, t->position.y + a.y,
                 kHeadSize / 2.0f, 0.0f, 0.0f, fade);
    }
    m_trailQuads.SetDrawCount(n);
    // The small links are drawn with the head's texture too, so both cells must lie in the same
    // one.
    SGpObj_Texture* texture = headCell.texture.GetTexture();
    if (!texture) return;
    if (n > 0) {
        texture->EntryPrio(kPrioFieldFront);
        m_trailQuads.EntryPrio(kPrioFieldFront);
    }
    if (m_flashCountdown >= 0) {
        texture->EntryPrio(kPrioFieldFront);
        m_flashQuad.EntryPrio(kPrioFieldFront);
    }
    texture->EntryPrio(kPrioFieldFront);
    m_linkQuads.EntryPrio(kPrioFieldFront);
}
