/*
 * Runs the part behaviour that concrete boss pieces share, leaving Damage, Flash and SetState to
 * them. A contact event is filtered to the part's own node, passed to Damage with the attacker's
 * tag as the amount, and then flashed. A mark event starts a countdown that MAIN advances, calling
 * Damage with a null attacker at each interval. That null later tells Reward to pay the marking
 * side instead of an attacker's player. Frame stamps from the stage counter limit repeated hits
 * and flashes.
 */
#include "Game/Boss/BossPart.h"

#include "Game/Boss/BossCredit.h"
#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/HitCircle.h"

const SVec4& BossPart::GreenColour() {
    static const SVec4 green(0.125f, 0.75f, 0.125f, 1.0f);
    return green;
}

int32_t BossPart::PlayFrame() {
    Game* game = Game::Instance();
    return game->GetPlayState()->stageFrame;
}

int32_t BossPart::PlayMode() {
    Game* game = Game::Instance();
    return game->GetPlayState()->playMode;
}

Player* BossPart::AttackerPlayer(const HitCircle* attacker) {
    BreakCredit credit;
    // The result can be ignored, since a refused attacker leaves the credit's player null.
    AttackerCredit(attacker, &credit);
    return credit.player;
}

bool BossPart::IsGreenHit(const HitCircle* attacker) {
    if (!attacker || attacker->GetGroup() != 2) return false;
    const Player* player = AttackingPlayer(attacker->GetOwner());
    // DOV's special attack flashes what it hits green.
    return player && player->GetStatus()->character == kCharacterDov;
}

void BossPart::SetupCircle(int32_t group, const float* position, float radius) {
    m_group = group;
    m_circlePos[0] = position;
    m_circleRadius[0] = radius;
    m_circleCount = 1;
    m_node.Setup(group, position, radius, this, 0, 1);
}

void BossPart::AddCircle(const float* position, float radius) {
    // The node holds more extra circles than a part's arrays; the arrays decide.
    if (m_circleCount >= kMaxCircles) return;
    // The arrays and the node must grow together; the pointer is stored, not the position, so it
    // has to outlive the part's use of it.
    m_circlePos[m_circleCount] = position;
    m_circleRadius[m_circleCount] = radius;
    m_node.AddSubCircle(position, radius);
    ++m_circleCount;
}

void BossPart::EnableHit(bool forward) {
    m_node.SetDisabled(0);
    if (forward) SendToChildren(kEventEnableHit, 0);
}

void BossPart::DisableHit(bool forward) {
    m_node.SetDisabled(1);
    if (forward) SendToChildren(kEventDisableHit, 0);
}

void BossPart::HandleUser(int32_t event, SEventArg arg) {
    switch (event) {
    case kEventHit:
        Hit(EventObject<HitCircle>(arg));
        break;
    case kEventEnableHit:
        EnableHit(true);
        break;
    case kEventDisableHit:
        DisableHit(true);
        break;
    case kEventMark:
        StartMark(EventObject<HitCircle>(arg));
        break;
    default:
        break;
    }
}

void BossPart::Hit(HitCircle* own) {
    // Only a contact through the part's own node is a hit on it.
    if (own != &m_node) return;
    HitCircle* attacker = own->GetPartner();
    if (!attacker) return;
    const int32_t frame = PlayFrame();
    // Node and frame must both match to drop the contact: the same attacker counts again in the
    // next frame, and another attacker counts in this one.
    if (attacker == GetLastHitNode() && GetLastHitStamp() == frame) return;
    SetLastHitStamp(frame);
    SetLastHitNode(attacker);
    Damage(static_cast<int32_t>(attacker->GetTag()), attacker);
    // Damage has been dealt by now, so a second attacker in the same frame still hurts but makes
    // no second flash or sound.
    if (m_lastFlashStamp == frame) return;
    m_lastFlashStamp = frame;
    if (IsGreenHit(attacker)) {
        Flash(&GreenColour());
        return;
    }
    if (m_soundOnFlash) PlayGameSe(*Game::Instance(), kSeEnemyHit);
    Flash(nullptr);
}

void BossPart::StartMark(const HitCircle* attacker) {
    // States from 100 up are breaking, broken and retired, which take no mark.
    if (m_state >= 100 || !attacker) return;
    const Player* player = AttackingPlayer(attacker->GetOwner());
    if (!player) return;
    m_marked = 1;
    m_markSide = player->GetStatus()->side;
    m_markTick = 0;
    // A further mark starts the full time again and hands the mark to the newest player's side.
    m_markFramesLeft = kMarkFrames;
}

void BossPart::StopMark() {
    m_markSide = -1;
    m_marked = 0;
}

void BossPart::UpdateMark() {
    if (!m_marked) return;
    ++m_markTick;
    --m_markFramesLeft;
    Game* game = Game::Instance();
    // Checked before the tick, so a player who is gone or out of view deals no more damage through
    // the mark.
    if (!game->IsPlayerPresent(m_markSide) || !game->IsPlayerInView(m_markSide)) {
        StopMark();
        return;
    }
    // With one update a frame, an unbroken mark ticks at updates 60, 120 and so on to 1800: 30
    // ticks of 75, or 2250 damage. The reset to 0 also restarts the glow at full strength.
    if (m_markTick % kMarkInterval == 0) {
        m_markTick = 0;
        Damage(kMarkDamage, nullptr);
    }
    // Running out takes one update past the last tick, when the count goes from 0 to -1. Unlike
    // StopMark, this keeps the marking side.
    if (m_markFramesLeft < 0) m_marked = 0;
}

void BossPart::HandleMain(int32_t) {
    // The mark goes first, so Step already sees the damage of this frame's tick.
    UpdateMark();
    Step();
    SendToChildren(EVENT_MAIN, 0);
}

void BossPart::HandleDraw(int32_t) {
    // The glow gives way when a hit flashed in the previous play frame, because a flash tints for
    // two frames and would be overwritten.
    if (m_marked && m_markTick <= kGlowFrames && m_lastFlashStamp != PlayFrame() - 1) {
        // Fades linearly: 1 at tick 0, 0.5 at tick 15, 0 at tick 30.
        const float k = static_cast<float>(kGlowFrames - m_markTick) / kGlowFrames;
        const SVec4& g = GreenColour();
        const SVec4 glow(g.x * k, g.y * k, g.z * k, 1.0f);
        Flash(&glow);
    }
    SendToChildren(EVENT_DRAW, 0);
}

void BossPart::Reward(const SVec4& position, HitCircle* attacker) {
    Game* game = Game::Instance();
    if (!attacker) {
        // A break by the mark drops no items and shows no popup; with the side at -1 it pays no
        // score either.
        if (m_markSide == 0 || m_markSide == 1) AddScore(*game, m_markSide, m_score);
        return;
    }
    BreakCredit credit;
    // A node of a group no player attacks through pays nobody.
    if (!AttackerCredit(attacker, &credit) || !credit.player) return;
    GiveBreakDrops(credit, position, m_items);
    const int32_t side = credit.player->GetStatus()->side;
    if (credit.scaled)
        AddScoreScaled(*game, side, m_score);
    else
        AddScore(*game, side, m_score);
}
