// A boss's answer to a player who keeps hitting it: a streak of hits less than 61 frames
// apart fires volleys from its 60th frame, denser as the streak goes on. Frames are the
// Game's own count, which runs on through pauses and time stops.
#include "Game/Boss/BossBase.h"
#include "Game/Boss/BossReverse.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Stage/ZakoRsc.h"

namespace {

struct VolleyRow {
    int32_t fromCount; // the first volley count of the level
    int32_t countdown;
};
constexpr VolleyRow kVolleys[5] = {{0, 60}, {2, 50}, {5, 40}, {9, 30}, {17, 20}};
// The boss id that never counter-fires.
constexpr int32_t kNoCounterBoss = 9;

} // namespace

int32_t BossBase::VolleyLevel(int32_t volleyCount) {
    int32_t level = 0;
    while (level < 4 && volleyCount >= kVolleys[level + 1].fromCount)
        ++level;
    return level;
}

int32_t BossBase::VolleyCountdown(int32_t level) {
    return kVolleys[level < 0 ? 0 : level > 4 ? 4 : level].countdown;
}

float BossBase::CounterFireSpeed() {
    Game* game = Game::Instance();
    const int32_t mode = game->GetPlayState()->playMode;
    return mode == kPlayModeExtra2 ? 2.0f : mode == kPlayModeExtra3 ? 3.0f : 1.0f;
}

void BossBase::ResetCounterFire() {
    m_streakStart = m_lastHitFrame = m_volleyCountdown = -1;
    m_streakActive = 0;
    m_volleyCount = 0;
}

void BossBase::NoteHit(int32_t frame) {
    if (m_lastHitFrame < 0) {
        m_lastHitFrame = m_streakStart = frame;
        m_streakActive = 1;
    } else if (frame - m_lastHitFrame < kStreakGap) {
        m_lastHitFrame = frame;
    } else {
        // The streak lapsed; this hit is not kept, the next one starts anew.
        ResetCounterFire();
    }
}

void BossBase::UpdateCounterFire(int32_t frame) {
    Game* game = Game::Instance();
    const PlayState& ps = *game->GetPlayState();
    const bool firingMode = ps.playMode >= kPlayModeExtra1 && ps.playMode <= kPlayModeExtra3;
    if (ps.bossId == kNoCounterBoss || !firingMode || !m_streakActive ||
        frame - m_streakStart <= kStreakLead)
        return;
    if (frame - m_lastHitFrame >= kStreakGap) {
        ResetCounterFire();
        return;
    }
    if (m_volleyCountdown < 0) {
        const int32_t level = VolleyLevel(m_volleyCount);
        m_volleyCountdown = VolleyCountdown(level);
        FireCounterVolley(level);
        ++m_volleyCount;
    }
    --m_volleyCountdown;
}

void BossBase::FireCounterVolley(int32_t level) {
    Game* game = Game::Instance();
    if (game->IsTimeStopped()) return;
    const auto* rsc = dynamic_cast<const ZakoRsc*>(ZakBossReverse);
    BossReverse::Launch(this, &GetPosition()->x, rsc ? rsc->Tama(level) : nullptr, 0.0f,
                        CounterFireSpeed());
}

void BossBase::KillCounterBullets() {
    // A killed process no longer matches, so the search moves on past it.
    for (SProc* p = FindFirstInLayer(kCounterFireName, 0); p; p = FindNext(kCounterFireName))
        p->Kill(0);
}
