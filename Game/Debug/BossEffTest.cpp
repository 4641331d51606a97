/*
 * Runs one effect scene, chosen by the INIT argument, through the steps load, wait, build and run.
 * HandleMain makes one step per call, so loading is spread over frames, and after the build it
 * only animates. HandleDraw stays idle until the build is done, then turns the viewer's angles and
 * zoom into frame matrices and enters the frames in draw buckets. HandleEnd reads the pad even
 * during a pause, which is how the controls keep working and the pause can be lifted.
 */
#include "Game/Debug/BossEffTest.h"

#include "Game/Boss/BossBarrier.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Debug/RingFlashEffect.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include <cstdio>

namespace {

constexpr int32_t kFront = 19, kBack = 15;
constexpr float kQuarter = 0.25f;

void PrintWhite(DebugString& debug, int32_t x, int32_t y, const char* text) {
    debug.Print(x, y, text, 1.0f, 1.0f, 1.0f, 1.0f);
}

} // namespace

void BossEffTest::HandleInit(int32_t arg) {
    SetName("BossEffTest");
    m_step = kLoad;
    m_mode = arg;
    m_controls.Reset();
    m_paused = 0;
    SetResult(0);
}

void BossEffTest::HandleMain(int32_t arg) {
    // A pause also holds back the help text and the children's main event, not just this module's
    // own animation.
    if (m_paused) return;
    RunStep();
    PrintHelp();
    SendToChildren(EVENT_MAIN, arg);
}

void BossEffTest::HandleEnd(int32_t arg) {
    if (const SPad* pad = Game::GetPadRaw(0)) {
        m_controls.Step(*pad);
        if (pad->GetButtonC() == 0) {
            Kill(0);
            Game* game = Game::Instance();
            game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
        }
        // The toggle has to be outside HandleMain, which returns early during a pause and could
        // never end it.
        if (pad->GetStart() == 0) m_paused = !m_paused;
    }
    SendToChildren(EVENT_END, arg);
}

void BossEffTest::HandleDispose(int32_t) {
    // The flash sprite would otherwise stay in its batch after the module has gone.
    if (m_flashSprite) {
        delete m_flashSprite;
        m_flashSprite = nullptr;
    }
    // This is the same call that RunStep makes before loading, with no entries for the group.
    if (SRscMan* rsc = GetRscMan()) rsc->SetupGroup(kGroup, nullptr, 0);
}

void BossEffTest::RunStep() {
    // Modes 2 and 7 stop here and stay at the load step, so HandleDraw enters nothing for them
    // while the help is still printed.
    const bool stepped = m_mode == kDamage || m_mode == kBarrier || m_mode == kShockwave ||
                         m_mode == kCopies || m_mode == kStageObject || m_mode == kFlash;
    if (!stepped) return;
    SRscMan* rsc = GetRscMan();
    switch (m_step) {
    case kLoad:
        // The copies mode has no list, so it leaves the group alone and goes straight on to the
        // wait step.
        if (const SRscEntry* list = ListOf(m_mode); list && rsc) {
            rsc->SetupGroup(kGroup, nullptr, 0);
            rsc->CreateFromTable(kGroup, list, -1);
        }
        m_step = kWait;
        break;
    case kWait:
        // The load is polled once per call until WaitAll reports true. Without a resource manager
        // the step passes at once, and Hang then skips models that are not there.
        if (!rsc || rsc->WaitAll(false)) m_step = kBuild;
        break;
    case kBuild:
        Build();
        m_step = kRunning;
        break;
    default:
        Animate();
        break;
    }
}

void BossEffTest::PrintHelp() {
    DebugString* debug = GetDebugString();
    debug->SetShow(1);
    PrintViewerHelp(*debug, "BARRIER TEST", m_controls, true);
}

void BossEffTest::Animate() {
    switch (m_mode) {
    case kDamage: {
        float factor = 0.0f;
        int32_t state = 0;
        // The curve is read before it is stepped, so the first animated frame shows the starting
        // factor of 0.8.
        m_fadeCurve.Evaluate(&factor, &state);
        m_blendA.SetFactor(factor);
        // The negative step runs the damage motion backwards, unlike the shockwave's.
        m_clockA.Advance(-1.0f);
        m_currentModel->Pose(&m_clockA, 0);
        m_fadeCurve.Step();
        break;
    }
    case kBarrier:
        RevealBarrier();
        break;
    case kShockwave:
        m_clockA.Advance(1.0f);
        m_currentModel->Pose(&m_clockA, 0);
        // Scrolling texture coordinates exist only on the extended model class; with another
        // model, or none, the cast gives null and the scroll is left out.
        if (auto* model = dynamic_cast<SRsc_Model_Ex*>(m_currentModel->GetModel())) {
            model->AdvanceUVScroll(0);
            model->AdvanceUVScroll(1);
        }
        break;
    case kCopies: {
        DebugString& debug = *GetDebugString();
        char line[32];
        std::snprintf(line, sizeof line, "X=%05.2f", double(m_controls.angles.x));
        PrintWhite(debug, -150, -200, line);
        std::snprintf(line, sizeof line, "Y=%05.2f", double(m_controls.angles.y));
        PrintWhite(debug, -150, -180, line);
        break;
    }
    case kFlash:
        AnimateFlash();
        break;
    default:
        break;
    }
}

// Pieces light up one after another: each time the timer curve reports state 0, the next piece's
// pulse starts, until all 21 run. The pieces below m_counter then take their blend factors from
// their own curves, so a new piece is already updated in the call that starts it.
void BossEffTest::RevealBarrier() {
    if (m_growing) {
        float value = 0.0f;
        int32_t state = 0;
        m_fadeCurve.Evaluate(&value, &state);
        if (state == 0) {
            StartBarrierPulse(m_barrierCurves[m_counter]);
            // Starting piece 20 raises the counter to 21 and ends the growth, so the index above
            // never leaves the array.
            if (++m_counter >= kBarrierPieces) {
                m_counter = kBarrierPieces;
                m_growing = 0;
            }
        }
        m_fadeCurve.Step();
    }
    for (int32_t i = 0; i < m_counter; ++i) {
        float value = 0.0f;
        int32_t state = 0;
        m_barrierCurves[i].Evaluate(&value, &state);
        m_barrierBlends[i].SetFactor(value);
        m_barrierCurves[i].Step();
    }
    m_bossClock.SetTime(m_bossTime);
    m_bossModel.Pose(&m_bossClock, 0);
    m_bossTime += 1.0f;
    // The time is posed before it grows, so the values 0 to 31 are all shown and the loop takes 32
    // calls.
    if (m_bossTime > kBossLoop) m_bossTime = 0.0f;
}

void BossEffTest::AnimateFlash() {
    m_flashSeq.Advance(1.0f);
    if (m_flashSprite) {
        m_flashSprite->cell = reinterpret_cast<const SGpCell*>(m_flashSeq.GetFrame());
        m_flashSprite->scale = SVec2(m_controls.scale, m_controls.scale);
    }
    // On every 60th call three rings are spawned, one for each tilt; the other calls end here.
    if (++m_counter % kRingPeriod != 0) return;
    EfxMan* efx = GetEfxMan();
    const SVec4 inner(0.0f, 0.0f, 0.0f, 0.0f), outer(1.0f, 1.0f, 1.0f, 1.0f);
    const float tilts[3][2] = {{0.22f, 0.0f}, {0.18f, 0.18f}, {-0.18f, 0.18f}};
    for (const auto& tilt : tilts) {
        SMatrix m;
        m.LoadPreset(1);
        m.SetRotationPreset(1).RotateX(tilt[0]).RotateY(tilt[1]).RotateZ(0.0f);
        m.SetTranslation(0.0f, 0.0f, 0.0f);
        efx->SpawnRing({.cell = 0,
                        .easing = kRingEaseOut,
                        .transform = &m,
                        .endRadius = 120.0f,
                        .endWidth = 60.0f,
                        .innerColour = &inner,
                        .outerColour = &outer,
                        .life = 35});
    }
}

void BossEffTest::HandleDraw(int32_t arg) {
    if (m_step > kBuild) {
        switch (m_mode) {
        case kDamage:
            m_controls.BuildMatrix(m_frameA.GetMatrix());
            m_frameA.EntryPrio(kFront);
            break;
        case kBarrier:
            // The boss is entered ahead of the pieces in the same bucket, and only its matrix
            // takes the extra -0.3.
            m_controls.BuildMatrix(m_frameC.GetMatrix(), kQuarter, -0.3f);
            m_frameC.EntryPrio(kFront);
            m_controls.BuildMatrix(m_frameA.GetMatrix(), kQuarter);
            m_frameA.EntryPrio(kFront);
            break;
        case kShockwave:
            m_controls.BuildMatrix(m_frameA.GetMatrix());
            m_frameA.EntryPrio(kBack);
            break;
        // The scale is set again on every draw, so the zoom has no lasting effect in this mode.
        case kCopies: {
            // The copies turn here, so they go on turning while the module is paused.
            m_controls.scale = 2.0f;
            m_controls.angles.AddXYZ(SVec4(0.004f, 0.005f, 0.01f, 0.0f));
            m_controls.BuildMatrix(m_frameA.GetMatrix());
            m_secondAngles.AddXYZ(SVec4(0.009f, -0.008f, 0.01f, 0.0f));
            // The second copy borrows the controls' scale but has its own angles; working on a
            // copy keeps the first one's rotation intact.
            ViewerControls second = m_controls;
            second.angles = m_secondAngles;
            second.BuildMatrix(m_frameB.GetMatrix());
            // Order matters within the bucket: the depth mode must come before both frames to
            // apply to them, and the two state packets follow once they are entered.
            GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kBack);
            m_frameA.EntryPrio(kBack);
            m_frameB.EntryPrio(kBack);
            EnterDrawStatePacket(kBack, kGpSlotDepth);
            EnterDrawStatePacket(kBack, kGpSlotBlend);
            break;
        }
        case kStageObject:
            m_controls.BuildMatrix(m_frameA.GetMatrix());
            GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kBack);
            m_frameA.EntryPrio(kBack);
            EnterDrawStatePacket(kBack, kGpSlotDepth);
            break;
        default:
            break;
        }
    }
    SendToChildren(EVENT_DRAW, arg);
}
