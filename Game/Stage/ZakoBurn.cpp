// The small enemy's burn: a damage-over-time state with its green tint. Nothing in play
// starts one; it belongs to a character whose factory indexes are 12 and 13.
#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRecords.h"
#include "Game/Stage/ZakoTypes.h"

namespace {
constexpr float kTintR = 0.125f, kTintG = 0.75f, kTintB = 0.125f;
} // namespace

void Zako::SetBurn(int32_t frames, int32_t interval, int32_t damage) {
    m_burnFrames = frames;
    m_burnInterval = interval;
    m_burnDamage = damage;
    m_burnClock = 0;
}

void Zako::StartBurn() {
    if (m_typeIndex == kZakoTypeWall3 || m_typeIndex == kZakoTypeStone) return;
    SetBurn(kBurnFrames, kBurnInterval, kBurnDamage);
}

bool Zako::BurnActs() {
    Game* game = Game::Instance();
    const int32_t* sides = game ? game->GetPlayState()->factoryIndex : nullptr;
    return sides && (sides[0] == FactoryIndexOf(kCharacterDov, 0) ||
                     sides[1] == FactoryIndexOf(kCharacterDov, 1));
}

void Zako::UpdateBurn() {
    if (m_burnTint > 0) --m_burnTint;
    if (m_burnFrames <= 0 || !BurnActs()) return;
    --m_burnFrames;
    if (++m_burnClock < m_burnInterval) return;
    m_burnClock = 0;
    m_burnTint = kBurnTintFrames;
    // The hit points take the tick as they take damage: never below a kill once dead,
    // never from an enemy that cannot lose any.
    if (m_hp <= 0 || m_hp == ZakoDef::kInvulnerableHp) return;
    m_hp -= m_burnDamage;
    // Burnt out: it dies as from damage, credited to nobody.
    if (m_hp <= 0) DispatchEvent(kEventDeath, 0);
}

bool Zako::BurnTint(SVec4* out) const {
    if (m_burnTint <= 0) return false;
    const float f = static_cast<float>(m_burnTint) / kBurnTintFrames;
    *out = SVec4(kTintR * f, kTintG * f, kTintB * f, 1.0f);
    return true;
}
