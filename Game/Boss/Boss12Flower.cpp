/*
 * Runs one destructible sprite of the boss through five movement modes, fixed at construction.
 * HandleInit sets up the quad, hit points and collision circle; HandleMain then moves the flower
 * by its mode, advances the frame counter, removes it once off screen and passes the event to its
 * emitters. Two modes hold an absolute m_pos, while the other three treat m_pos as an offset from
 * an anchor and rebuild m_worldPos from it. Contacts reach HandleUser, which takes off damage and
 * calls Reward before Kill when the flower is destroyed.
 */
#include "Game/Boss/Boss12Flower.h"

#include "Game/Boss/Boss12Sprites.h"
#include "Game/Boss/BossTables.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadius = 16.0f;
constexpr int32_t kGroup = 4;
constexpr int32_t kItemSmall = 1, kItemCoin = 4;
constexpr int32_t kShotWindow = 120;
// The frame counter restarts after 600, so a garden wait longer than that would never be reached.
constexpr int32_t kFrameWrap = 600;

bool Absolute(int32_t mode) {
    return mode == Boss12::Flower::kFalling || mode == Boss12::Flower::kThrown;
}

} // namespace

Boss12::Flower::Flower(int32_t mode, const SVec4* anchor, int32_t hp, float param,
                       int32_t shotDelay, int32_t slot)
    : m_hp(hp), m_param(param), m_shotDelay(shotDelay), m_slot(slot), m_mode(mode) {
    // Copying only x, y and z leaves w at 1. The anchored modes keep the pointer itself, so its
    // target must outlive the flower.
    if (Absolute(mode)) {
        if (anchor) m_pos = SVec4(anchor->x, anchor->y, anchor->z, m_pos.w);
    } else {
        m_anchor = anchor;
    }
}

Boss12::Flower::~Flower() = default;

Boss12* Boss12::Flower::Owner() const {
    return dynamic_cast<Boss12*>(GetParent());
}

void Boss12::Flower::HandleInit(int32_t arg) {
    SetName("Boss12::Flower");
    static const SVec2 kUv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m_quad.Alloc(1);
    m_quad.SetCursor(0, 0);
    m_quad.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    for (const SVec2& uv : kUv) {
        m_quad.SetTexCoordV(&uv);
        m_quad.NextVertex();
    }
    m_spin = 0.0f;
    m_frame = 0;
    SetResult(0);
    // The argument depends on the mode: a wait in frames for the garden, a fixed-point angle for
    // the rings and the throw, nothing for the fall.
    switch (m_mode) {
    case kFalling:
        PlayEffect(kSeBossFlowerRise);
        m_hp = kFlowerHp[0];
        break;
    case kGarden:
        m_wait = arg;
        m_hp = kFlowerHp[1];
        break;
    case kOuterRing:
    case kInnerRing:
        m_angle = static_cast<float>(Fixed16ToDouble(arg));
        m_dirX = CosTurn(m_angle);
        m_dirY = SinTurn(m_angle);
        m_hp = kFlowerHp[1];
        break;
    default:
        // Here m_angle is the aiming spread that UpdateThrown multiplies by a random factor, not a
        // place on a ring.
        m_angle = static_cast<float>(Fixed16ToDouble(arg));
        PlayEffect(kSeBossFlowerRise);
        m_hp = kFlowerHp[2];
        break;
    }
    m_subStep = 0;
    m_absParam = std::fabs(m_param);
    m_startPos = m_pos;
    // The circle gets the address of the position and so follows it. Anchored modes must pass
    // m_worldPos, because m_pos is only an offset there.
    if (m_anchor) {
        m_worldPos = SVec4(m_anchor->x + m_pos.x, m_anchor->y + m_pos.y, 0.0f, m_worldPos.w);
        m_spinSpeed = 1.0f / 30.0f;
        m_hit.Setup(kGroup, &m_worldPos.x, kRadius, this, 0, 1);
    } else {
        m_hit.Setup(kGroup, &m_pos.x, kRadius, this, 0, 1);
    }
    m_flash = 0;
    m_lastFlashFrame = -1;
    m_tintPush.SetColor(0.75f, 0.85f, 0.75f);
    m_lastHitStamp = 0;
    m_lastHitNode = nullptr;
}

// The flower passes itself, not the boss, so its emitters are run by its own SendToChildren and
// end with its KillChildren.
void Boss12::Flower::Fire(const float* point, int32_t tama, int32_t offset, bool variant) {
    FireFrom(this, point, Bullets(variant), tama, offset);
}

// --- Every frame.

void Boss12::Flower::UpdateFalling() {
    m_spin += 1.0f / 60.0f;
    m_pos.y += m_param;
    // The speed closes 1.75% of its gap to 2 each frame: -6 becomes -5.86. A flower launched
    // upwards therefore slows, turns and ends up falling at almost 2 units a frame.
    m_param += (2.0f - m_param) * 0.0175f;
    if (m_frame == 1) {
        const bool easy = PlayMode() == kPlayModeEasy;
        for (int32_t tama = 14; tama <= 17; ++tama)
            Fire(&m_pos.x, tama, 0, easy);
    }
}

void Boss12::Flower::UpdateGarden() {
    const float f = static_cast<float>(m_frame);
    // Step 0 drifts to the resting place, step 1 picks a swing and step 2 plays it; the last two
    // then alternate.
    switch (m_subStep) {
    case 0:
        // Each frame covers 2.5% of the way to m_param. The height is a sine of 120 frames, so
        // with m_param at 100 or -100 frame 30 gives y = -40; the absolute value makes both sides
        // rise first.
        m_pos.x += (m_param - m_pos.x) * 0.025f;
        m_pos.y = -SinTurn(f / 120.0f) * m_absParam * 0.4f;
        m_spinSpeed += (0.0f - m_spinSpeed) * 0.025f;
        if (m_frame >= m_wait) {
            m_subStep = 1;
            m_frame = 0;
            m_shotCounter = 0;
            m_dirX = RandSigned() >= 0.0f ? -1.0f : 1.0f;
            m_dirY = RandSigned() >= 0.0f ? -1.0f : 1.0f;
        }
        break;
    case 1:
        m_wait = static_cast<int32_t>(50.0f * RandSigned()) + 300;
        m_startPos = m_pos;
        m_subStep = 2;
        m_frame = 0;
        m_ampX = 4.0f * RandSigned() + 20.0f * m_dirX;
        m_ampY = 2.0f * RandSigned() + 10.0f * m_dirY;
        break;
    default: {
        const float t = f / static_cast<float>(m_wait);
        // During a swing x runs through one sine and y through two, tracing a figure of eight.
        // Both are back at zero when t is 1, so the next swing starts without a jump.
        m_pos.x = m_startPos.x + SinTurn(t) * m_ampX;
        m_pos.y = m_startPos.y + SinTurn(2.0f * t) * m_ampY;
        if (m_frame == m_wait) {
            m_subStep = 1;
            m_frame = 0;
        }
        break;
    }
    }
    m_spin += m_spinSpeed;
    m_worldPos = SVec4(m_anchor->x + m_pos.x, m_anchor->y + m_pos.y, 0.0f, m_worldPos.w);
    if (m_subStep != 0) {
        // One shot falls in each 120-frame window, at the count m_shotDelay, so different delays
        // stagger the flowers. A delay outside 1 to 120 never matches.
        if (++m_shotCounter == m_shotDelay) Fire(&m_worldPos.x, 18, 0);
        if (m_shotCounter == kShotWindow) m_shotCounter = 0;
    }
}

void Boss12::Flower::UpdateRing() {
    const bool outer = m_mode == kOuterRing;
    const float r0 = outer ? 120.0f : 60.0f;
    if (m_subStep == 0) {
        // The radius is full at frame 60 and held until frame 70; the clamp keeps t from passing 1
        // meanwhile.
        const float t = std::min(static_cast<float>(m_frame) / 60.0f, 1.0f);
        const float r = EaseInSine(0.0f, r0, t);
        m_spinSpeed =
            outer ? EaseOutSine(0.1f, 1.0f / 60.0f, t) : EaseOutSine(-0.1f, -1.0f / 60.0f, t);
        m_pos = SVec4(r * m_dirX, r * m_dirY, 0.0f, m_pos.w);
        if (m_frame > 69) {
            m_subStep = 1;
            m_frame = 0;
        }
    } else {
        m_angle += outer ? 1.0f / 180.0f : -1.0f / 180.0f;
        m_pos = SVec4(r0 * CosTurn(m_angle), r0 * SinTurn(m_angle), 0.0f, m_pos.w);
        // A lap takes 180 frames, so the outer flower fires once a lap, at the angle where it
        // began. The inner one fires every 20 frames, nine times a lap.
        if (outer && m_frame > 179) {
            Fire(&m_worldPos.x, 18, 0);
            m_frame = 0;
        } else if (!outer && m_frame > 19) {
            // A quarter turn back from the radius is the direction of travel, as the inner angle
            // decreases.
            Fire(&m_worldPos.x, 22, TurnsToFixed16(m_angle - 0.25f));
            m_frame = 0;
        }
    }
    m_spin += m_spinSpeed;
    m_worldPos = SVec4(m_anchor->x + m_pos.x, m_anchor->y + m_pos.y, 0.0f, m_worldPos.w);
}

void Boss12::Flower::UpdateThrown() {
    m_spin += 1.0f / 60.0f;
    if (m_subStep == 0) {
        Boss12* boss = Owner();
        const int32_t p = boss ? boss->PickTargetPlayer() : -1;
        // A missing boss also yields -1, so the pointer is used only when valid.
        m_heading = p == -1 ? RandUnit() : boss->AimAtPlayer(p) + RandSigned() * m_angle;
        m_dirX = CosTurn(m_heading);
        m_dirY = SinTurn(m_heading);
        m_subStep = 1;
        m_frame = 0;
        return;
    }
    // The heading no longer changes. With m_param at 5, the flower has gone 100 units when it
    // fires on frame 20.
    m_pos.x += m_param * m_dirX;
    m_pos.y += m_param * m_dirY;
    if (m_frame == 20) Fire(&m_pos.x, 30, 0);
}

void Boss12::Flower::LeaveScreen() {
    const float w = kCellSize, h = kCellSize;
    if (m_mode == kFalling) {
        // Its emitters stop well before it leaves.
        if (m_pos.y >= ScreenBottom() - 100.0f) KillChildren(0);
        if (m_pos.y >= ScreenBottom() + h) Kill(0);
    } else if (m_mode == kThrown) {
        // A turned sprite reaches about 51 units from its centre, so a margin of 72 hides it fully
        // before removal.
        if (m_pos.x < ScreenLeft() - w || m_pos.x > ScreenRight() + w ||
            m_pos.y < ScreenTop() - h || m_pos.y > ScreenBottom() + h)
            Kill(0);
    }
}

void Boss12::Flower::HandleMain(int32_t) {
    // Modes 1 to 3 read their anchor every frame; without one they have nowhere to be.
    if (!m_anchor && !Absolute(m_mode)) {
        Kill(0);
        return;
    }
    switch (m_mode) {
    case kFalling:
        UpdateFalling();
        break;
    case kGarden:
        UpdateGarden();
        break;
    case kOuterRing:
    case kInnerRing:
        UpdateRing();
        break;
    default:
        UpdateThrown();
        break;
    }
    if (++m_frame > kFrameWrap) m_frame = 0;
    LeaveScreen();
    SendToChildren(EVENT_MAIN, 0);
}

// --- Drawing.

void Boss12::Flower::HandleDraw(int32_t) {
    GetTransformPacket(1)->EntryPrio(kPrioFieldBlend);
    const SGpCell& cell = Boss12FlowerCell();
    const float half = kCellSize / 2.0f;
    const float c = CosTurn(m_spin), s = SinTurn(m_spin);
    const float xs[4] = {-half, half, -half, half};
    const float ys[4] = {-half, -half, half, half};
    const SVec4& at = Where();
    m_quad.SetCursor(0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        m_quad.SetPosition(at.x + c * xs[i] - s * ys[i], at.y + c * ys[i] + s * xs[i], 0.0f);
        m_quad.SetTexCoordV(&cell.uv[i]);
        m_quad.NextVertex();
    }
    m_quad.SetDrawCount(1);
    const bool flash = m_flash != 0;
    // Push and pop test the same local copy and do not depend on the texture, so they stay paired.
    // Clearing m_flash afterwards limits a flash to one drawn frame.
    if (flash) m_tintPush.EntryPrio(kPrioFieldBlend);
    if (SGpObj_Texture* texture = cell.texture.GetTexture()) {
        texture->EntryPrio(kPrioFieldBlend);
        m_quad.EntryPrio(kPrioFieldBlend);
    }
    if (flash) {
        m_tintPop.EntryPrio(kPrioFieldBlend);
        m_flash = 0;
    }
    SendToChildren(EVENT_DRAW, 0);
}

// --- Hits and the end.

void Boss12::Flower::HandleUser(int32_t event, SEventArg arg) {
    if (event != HitCircle::kEventContact) return;
    const HitCircle* node = EventObject<HitCircle>(arg);
    HitCircle* attacker = node ? node->GetPartner() : nullptr;
    Game* game = Game::Instance();
    if (!attacker) return;
    const int32_t stamp = game->GetPlayState()->stageFrame;
    // An attacker that repeats its contact within one stage frame counts once. The stored node is
    // compared, never dereferenced, so it may outlive its attacker.
    if (attacker == GetLastHitNode() && GetLastHitStamp() == stamp) return;
    SetLastHitStamp(stamp);
    SetLastHitNode(attacker);
    PlayEffect(kSeEnemyHit);
    m_hp -= static_cast<int32_t>(attacker->GetTag());
    // Zero hit points still survive: with 10 left, 10 damage is not enough but 11 is. Disabling
    // the circle keeps later contacts from paying again.
    if (m_hp < 0) {
        Reward(attacker);
        m_hit.SetDisabled(1);
        Kill(1);
        return;
    }
    const int32_t frame = static_cast<int32_t>(GetFrameCount());
    // Steady fire makes the sprite flicker: hits on frames 10, 11 and 12 flash on 10 and 12.
    if (frame - m_lastFlashFrame > 1) {
        m_lastFlashFrame = frame;
        m_flash = 1;
    }
}

void Boss12::Flower::Reward(HitCircle* attacker) {
    Game& game = *Game::Instance();
    const SVec4 point = Where();
    const int32_t items = DirectorsMode() ? 3 : 1;
    const int32_t group = attacker->GetGroup();
    Player* player = nullptr;
    bool scaled = false;
    int32_t kind = 0;
    // Time-stop shots and group 2 earn plain score; the other listed cases earn scaled score,
    // items and a popup. An unlisted group returns at once, without even the counter shot, whereas
    // a missing player skips just the payment.
    if (group == 1) {
        player = PlayerShotOwner(attacker);
        const int32_t type = PlayerShotType(attacker);
        if (type != PlayerShotNode::kTypeTimeStop) {
            scaled = true;
            kind = type == PlayerShotNode::kTypeSelfReport ? kItemSmall : kItemCoin;
        }
    } else if (group == 2) {
        player = AttackingPlayer(attacker->GetOwner());
    } else if (group == 9 || (group >= 12 && group <= 14)) {
        player = AttackingPlayer(attacker->GetOwner());
        scaled = true;
        kind = kItemSmall;
    } else {
        return;
    }
    if (player) {
        const PlayerStatus& status = *player->GetStatus();
        if (scaled) {
            GetItemMan()->DropItems(point, player, kind, items);
            AddScoreScaled(game, status.side, kScore);
            Seams<HudCalls>().spawnPopup(status.side, &point, status.multiplier, 0);
        } else {
            AddScore(game, status.side, kScore);
        }
    }
    FireCounter(point);
}

void Boss12::Flower::FireCounter(const SVec4& point) {
    Game* game = Game::Instance();
    const int32_t mode = game->GetPlayState()->playMode;
    if (!DirectorsMode() || mode < kPlayModeExtra1 || mode > kPlayModeExtra3) return;
    const auto* file = dynamic_cast<const ZakoRsc*>(CurrentModeResource(kModeExtreamA));
    const TamaRecord* pattern = file ? file->Tama(0) : nullptr;
    ObjPool<EShotGen>* pool = EShotGenPool();
    EShotGen* emitter = pattern && pool ? pool->Alloc() : nullptr;
    if (!emitter) return;
    if (Boss12* boss = Owner()) *boss->GetCounterOrigin(m_slot) = point;
    // It outlives the flower and the boss, so it fires from its own copy of the point.
    emitter->SetupAtCopy(&point.x, pattern, 0, 0);
    emitter->SetFixedSpeed(0);
    emitter->SetSpeedScale(2.0f * static_cast<float>(mode - 2));
    // As a child of the game, the emitter is untouched by this flower's KillChildren. If attaching
    // fails, nothing else holds it, so it is deleted here.
    if (game->CreateChild(GAME_LAYER_ESHOT, emitter, 0) != 0 || !emitter->GetParent())
        delete emitter;
}

void Boss12::Flower::HandleKill(int32_t arg) {
    // Argument 1 means destroyed by hits and adds sound and explosion; leaving the screen passes 0
    // and is silent.
    if (arg == 1) {
        PlayEffect(kSeExplosionSmall);
        GetEfxMan()->SpawnExplosion({.position = &Where(), .pattern = 0, .scale = 0.5f});
    }
    KillChildren(0);
}
