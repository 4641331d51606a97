/*
 * A menu that picks a boss and two players, asks for confirmation and then starts the boss stage.
 * HandleMain reads the pad before it prints the values, so a choice shows in the same call, and
 * StepMenu moves m_step through the rows.
 */
#include "Game/Debug/BossTest.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/SceneTable.h"
#include "Game/Debug/DebugScenes.h"

namespace {

constexpr const char* kBossNames[BossTest::kBosses] = {
    "BOSS11", "BOSS12", "BOSS21", "BOSS22", "BOSS31", "BOSS32", "BOSS41", "BOSS42", "BOSS51",
};

} // namespace

void BossTest::HandleInit(int32_t) {
    SetName("BossTest");
    m_boss = LeadRow{0, kBosses, kBossNames, {}};
    m_players = PlayerPairRows{};
    m_step = kBoss;
    SetResult(0);
}

void BossTest::HandleMain(int32_t arg) {
    DebugString* debug = GetDebugString();
    PrintDebugWhite(*debug, -210, -250, "BOSS TEST");
    PrintDebugWhite(*debug, -210, -210, "BOSS\t   ->");
    PlayerPairRows::PrintLabels(*debug);
    PrintDebugHelp(*debug, 120);
    if (const SPad* pad = Game::GetPadRaw(0)) StepMenu(*pad);
    PrintDebugValue(*debug, -10, -210, m_boss.line, m_step == kBoss);
    // The step is passed relative to the first player's character row, which is row 0 of the pair.
    m_players.Print(*debug, m_step - kP1Char);
    if (m_step == kConfirm) debug->Print(-10, -10, "OK?", 1.0f, 0.0f, 0.0f, 1.0f);
    // Clearing comes after all the printing, so the call that starts the stage leaves no menu text
    // behind.
    if (m_step == kStarted) debug->Clear();
    SendToChildren(EVENT_MAIN, arg);
}

void BossTest::StepMenu(const SPad& pad) {
    switch (m_step) {
    case kBoss:
    case kP1Char:
    case kP1Type:
    case kP2Char:
    case kP2Type:
        m_step = m_players.StepWithLead(m_step, pad, m_boss);
        break;
    case kConfirm:
        if (pad.GetShot() == 0) {
            Game* game = Game::Instance();
            Kill(0);
            // The players are created before the stage, which receives the chosen boss value as
            // its argument.
            m_players.CreatePlayers(*game);
            CreateProcOf(*game, GAME_LAYER_STAGE, GetSceneFactory(DebugScene::StageHBoss),
                         "StageHBoss", m_boss.value);
            m_step = kStarted;
        } else if (pad.GetBomb() == 0) {
            // Back to the first player's type; the second player's is chosen again.
            m_players.type[1] = -1;
            m_players.typeLine[1].clear();
            m_step = kP1Type;
        }
        break;
    default:
        break;
    }
}

void BossTest::HandleEnd(int32_t arg) {
    // The condition is already false at the "OK?" question, where bomb is the way back.
    LeaveOnC(*this, m_step < kConfirm);
    SendToChildren(EVENT_END, arg);
}
