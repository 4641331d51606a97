/*
 * Fires a short burst of enemy shot emitters that outlive the process creating them. INIT takes
 * the speed once, and MAIN counts frames, firing the rings at frame 0 and the spray until frame
 * 20. Each shot goes through Fire, which looks up the pattern, to Launch, which hangs an emitter
 * under the owner. A full burst asks for 80 emitters: 8, then 32, then 2 in each of 20 frames.
 */
#include "Game/Boss/BossReverse.h"

#include "Game/Boss/BossBase.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/RandSigned.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "Game/Toolkit/Easing.h"

namespace {

bool TimeStopped() {
    Game* game = Game::Instance();
    return game->IsTimeStopped();
}

} // namespace

EShotGen* BossReverse::Launch(SProc* parent, const float* source, const TamaRecord* pattern,
                              float angle, float speed, bool copy) {
    ObjPool<EShotGen>* pool = EShotGenPool();
    // The pool is asked last, so a missing parent, source or pattern takes no emitter out of it.
    EShotGen* emitter = pool && parent && source && pattern ? pool->Alloc() : nullptr;
    if (!emitter) return nullptr;
    if (copy)
        emitter->SetupAtCopy(source, pattern, TurnsToFixed16(angle), 0);
    else
        emitter->Setup(source, pattern, TurnsToFixed16(angle), 0);
    emitter->SetSpeedScale(speed);
    if (parent->AddChildLayer0(emitter, 0) < 0) return nullptr;
    // The emitter's INIT names it after its class; the boss finds its counter-fire by
    // this name at a phase break.
    emitter->SetName(BossBase::kCounterFireName);
    return emitter;
}

void BossReverse::SetOriginCopy(const SVec4* position) {
    m_originCopy = *position;
    // The origin now points into this object; Fire compares that address to decide whether
    // emitters need their own copy.
    m_origin = &m_originCopy;
}

void BossReverse::HandleInit(int32_t) {
    SetName(BossBase::kCounterFireName);
    // Starting at the end makes the first MAIN fire nothing and kill the process.
    m_frame = TimeStopped() ? kFrames : 0;
    m_speed = BossBase::CounterFireSpeed();
    SetResult(0);
}

void BossReverse::Fire(int32_t record, float angle) {
    const auto* rsc = dynamic_cast<const ZakoRsc*>(CurrentModeResource(kModePartsReverse));
    // The burst lives 25 frames and its emitters longer: they must not read its own copy.
    Launch(m_owner, m_origin ? &m_origin->x : nullptr, rsc ? rsc->Tama(record) : nullptr, angle,
           m_speed, m_origin == &m_originCopy);
}

void BossReverse::HandleMain(int32_t) {
    if (TimeStopped()) m_frame = kFrames;
    if (m_frame == 0) {
        for (int32_t k = 0; k < 8; ++k)
            Fire(0, static_cast<float>(k) / 8.0f);
        // Pairs stand 22.5 degrees apart, and the second of each pair is turned one degree
        // further.
        for (int32_t k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) / 16.0f;
            Fire(1, a);
            Fire(1, a + 1.0f / 360.0f);
        }
    }
    // Angles are in turns: 1/36 is 10 degrees at frame 0, about 0.139 or 50 degrees at frame 10,
    // and about 86 degrees at frame 19, the last that sprays.
    const float spread =
        Lerp(1.0f / 36.0f, 0.25f, static_cast<float>(m_frame) / static_cast<float>(kSprayFrames));
    if (m_frame < kSprayFrames) {
        for (int32_t i = 0; i < 2; ++i)
            Fire(2, RandSigned() * spread);
    }
    if (++m_frame >= kFrames) Kill(0);
}
