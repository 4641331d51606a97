// A boss's life: the phase lists, the one entry every hit goes through, and what a broken
// phase and the kill give.
#include "Game/Boss/BossBase.h"
#include "Game/Boss/BossCredit.h"
#include "Game/Boss/BossTables.h"
#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageRecord.h"
#include "Game/Stage/HitCircle.h"

#include <algorithm>

namespace {

// The multiplier level whose kill is remembered.
constexpr int32_t kMaxMultiplier = 8;
// The director's-mode stage-5 scores when the record's score switch is set.
constexpr int32_t kSwitchedMidBossScore = 8000000;

// Who a broken phase credits and how.
struct Credit {
    Player* player = nullptr;
    int32_t level = 1;
    bool scaled = false;
    bool countsBreak = false;
};

// The credit of an attacker node by its group; drops and popups are given on the way. A
// node of no player-side group is the player's own body.
Credit CreditOf(HitCircle* attacker, int32_t drops, const SVec4& pos) {
    BreakCredit rule;
    const int32_t group = attacker->GetGroup();
    Credit c;
    if (!AttackerCredit(attacker, &rule)) {
        rule.player = dynamic_cast<Player*>(attacker->GetOwner());
        rule.itemKind = kBreakItemCoin;
        rule.popup = true;
    }
    c.player = rule.player;
    c.scaled = rule.scaled;
    if (group == 2)
        // The seventh character's group-2 attack breaks no phase for the records.
        c.countsBreak =
            c.player && CharacterOf(c.player->GetStatus()->factoryIndex) != kCharacterDov;
    else
        c.countsBreak = group == 1 || group == 9 || (group >= 12 && group <= 14);
    if (!c.player) return Credit{};
    if (group != 2) c.level = c.player->GetStatus()->multiplier;
    GiveBreakDrops(rule, pos, drops);
    return c;
}

} // namespace

int32_t BossBase::PhaseHp(int32_t i) const {
    if (!m_hpList || i < 0 || i >= m_phaseCount) return -1;
    Game* game = Game::Instance();
    const float factor = BossDifficultyFactor(game->GetSettings()->difficulty);
    // The float factor widened before the product: 1700 x 0.7f is 1189.99998, so 1189
    // (a product rounded to float would give 1190).
    const int32_t hp = static_cast<int32_t>(static_cast<double>(m_hpList[i]) * factor);
    return hp < 0 ? 1 : hp;
}

int32_t BossBase::GetPhaseMaxHp() const {
    return m_phaseIndex < 0 ? -1 : PhaseHp(m_phaseIndex);
}

void BossBase::SetHpList(const int32_t* list) {
    m_hpList = list;
    m_defeated = 0;
    m_phaseCount = BossListLength(list);
    if (m_phaseCount > 0) {
        m_phaseIndex = m_phaseCount - 1;
        m_hp = m_hpSeen = PhaseHp(m_phaseIndex);
    } else {
        // No phases (a parameter file with gauge count 0): nothing to damage.
        m_phaseIndex = -1;
        m_hp = m_hpSeen = -1;
    }
}

void BossBase::SetDropList(const int32_t* list) {
    m_dropList = list;
    m_dropIndex = BossListLength(list) - 1;
}

int32_t BossBase::Damage(int32_t amount, HitCircle* attacker, const SVec4* dropPos) {
    if (m_defeated || m_hp < 0) return 0;
    if (attacker && IsNodeShielded(attacker->GetPartner())) {
        PlaySe(kSeDeflect);
        return 0;
    }
    Game* game = Game::Instance();
    NoteHit(static_cast<int32_t>(game->GetFrameCount()));
    PlaySe(kSeEnemyHit);
    const bool onePlayer = game->GetPlayState()->playersInPlay == 1;
    m_hp -= onePlayer ? amount : static_cast<int32_t>(static_cast<float>(amount) * 0.75f);
    if (m_hp > 0) return m_hp;

    StopDamageOverTime();
    KillCounterBullets();
    ResetCounterFire();

    Credit credit;
    if (attacker && m_dropIndex >= 0 && m_dropList) {
        const int32_t drops = m_dropList[m_dropIndex--];
        const SVec4 pos = dropPos ? *dropPos : *GetPosition();
        credit = CreditOf(attacker, drops, pos);
        if (credit.player && credit.countsBreak && m_phaseIndex == 1)
            ++game->GetPlayRecord(credit.player->GetStatus()->side & 1)->phaseBreaks;
    }

    --m_phaseIndex;
    const bool secondHalf = game->GetPlayState()->stageCode % 10 == 2;
    VibratePads(*game, 2, secondHalf ? 90 : 60);
    if (m_phaseIndex >= 0) {
        SetState(kBreak, 0);
        PauseTimers(1);
        m_hp = m_hpSeen = PhaseHp(m_phaseIndex);
        return kPhaseBroken;
    }

    StopOni();
    Seams<HudCalls>().endBossDisplay();
    SetState(kBreak, 0);
    DisableHit();
    StopTimers();
    CloseFightRecord();
    bool switched = false;
    const int32_t score = KillScore(&switched);
    if (!switched && credit.level == kMaxMultiplier) m_killedAtMaxMultiplier = 1;
    RecordKill();
    m_defeated = 1;
    if (credit.player) {
        const int32_t side = credit.player->GetStatus()->side;
        if (credit.scaled)
            AddScoreScaled(*game, side, score);
        else
            AddScore(*game, side, score);
    }
    for (int32_t side = 0; side < 2; ++side) {
        Player* p = game->GetPlayer(side);
        if (p && game->IsPlayerActive(side)) p->EndHiTension();
    }
    return kDefeated;
}

// The score word of this stage's record: the 14-word record for a stage boss, the 45-word
// one for a mid-boss. In director's mode the stage-5 record's score switch replaces it
// (and the kill then leaves the multiplier-8 mark alone).
int32_t BossBase::KillScore(bool* switched) const {
    *switched = false;
    Game* game = Game::Instance();
    const int32_t stage = game->GetPlayState()->stageCode / 10;
    if (stage < 1 || stage > kParamStages) return 0;
    const GameParamBlock* block = game->GetParamBlock();
    const int32_t* record =
        m_kind == kStageBoss ? block->midBoss[stage - 1].words : block->boss[stage - 1].words;
    if (stage == 5 && game->GetSettings()->gameMode == kGameModeDirector &&
        ScoreSwitchOf(record) != 0) {
        *switched = true;
        return m_kind == kStageBoss ? 0 : kSwitchedMidBossScore;
    }
    return record[kBossScore];
}

void BossBase::RecordKill() {
    Game* game = Game::Instance();
    const bool onlyP2 = IsOnlyPlayer2(game->GetPlayState()->playersInPlay == 2,
                                      game->IsPlayer1Active(), game->IsPlayer2Active());
    PlayRecord* rec = game->GetPlayRecord(onlyP2 ? 1 : 0);
    const int32_t code = game->GetPlayState()->stageCode;
    const int32_t stage = std::clamp(code / 10 - 1, 0, 4);
    const bool firstHalf = code % 2 == 1;
    rec->bossX8Kills[stage][firstHalf ? 0 : 1] = static_cast<int8_t>(m_killedAtMaxMultiplier);
    (firstHalf ? rec->midBossTimeLeft : rec->bossTimeLeft) = std::max(m_timeLimit, 0);
}
