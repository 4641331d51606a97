/*
 * Runs the launcher as a menu that takes one step at a time: HandleMain prints the labels, lets
 * StepMenu act on pad 0 and then prints the value lines, so a choice shows in the same pass. The
 * stage and player rows are stepped by PlayerPairRows, while section, talk and confirmation are
 * stepped here. m_step ties it together, deciding which row reads the pad, which value is red and
 * whether C may leave. Start turns the choices into players and a stage.
 */
#include "Game/Debug/PlayTest.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageCode.h"
#include "Game/Debug/DebugScenes.h"

namespace {

constexpr const char* kStageNames[PlayTest::kStages] = {"NULL",   "STAGE1", "STAGE2",
                                                        "STAGE3", "STAGE4", "STAGE5"};
constexpr const char* kSectionNames[PlayTest::kSections] = {"FIRST ZAKO", "MID BOSS", "SECOND ZAKO",
                                                            "STAGE BOSS"};
constexpr const char* kTalkNames[2] = {"NO", "YES"};

} // namespace

void PlayTest::HandleInit(int32_t) {
    SetName("PlayTest");
    m_stage = LeadRow{0, kStages, kStageNames, {}};
    m_section = m_talk = 0;
    m_players = PlayerPairRows{};
    m_step = kStage;
    m_sectionLine.clear();
    m_talkLine.clear();
    SetResult(0);
}

void PlayTest::HandleMain(int32_t arg) {
    DebugString* debug = GetDebugString();
    PrintDebugWhite(*debug, -210, -250, "PLAY TEST");
    PrintDebugWhite(*debug, -210, -210, "STAGE\t   ->");
    PlayerPairRows::PrintLabels(*debug);
    PrintDebugWhite(*debug, -210, -10, "SKIP ->");
    PrintDebugWhite(*debug, -210, 30, "DEMO ON ->");
    PrintDebugHelp(*debug, 120);
    if (const SPad* pad = Game::GetPadRaw(0)) StepMenu(*pad);
    Print();
    // Start may just have run inside StepMenu, so the text printed above is dropped before it can
    // show over the play.
    if (m_step == kStarted) debug->Clear();
    SendToChildren(EVENT_MAIN, arg);
}

void PlayTest::StepMenu(const SPad& pad) {
    const bool shot = pad.GetShot() == 0;
    const bool bomb = pad.GetBomb() == 0;
    switch (m_step) {
    case kStage:
    case kP1Char:
    case kP1Type:
    case kP2Char:
    case kP2Type:
        // StepWithLead returns plain numbers from 0 to 5, and 5 has to stay kSection for SHOT on
        // the last player row to arrive there.
        m_step = m_players.StepWithLead(m_step, pad, m_stage);
        break;
    case kSection:
        StepWrapped(pad, m_section, kSections);
        m_sectionLine = kSectionNames[m_section];
        if (shot) {
            m_step = kTalk;
        } else if (bomb) {
            // BOMB goes back to the character row, not the type row, because "NULL" skips the type
            // row.
            m_players.type[1] = -1;
            m_players.typeLine[1].clear();
            m_sectionLine.clear();
            m_step = kP2Char;
        }
        break;
    case kTalk:
        // Two values need no direction: UP and DOWN both flip 0 and 1, and pressing both together
        // flips only once.
        if (pad.GetUp() == 0 || pad.GetDown() == 0) m_talk ^= 1;
        m_talkLine = kTalkNames[m_talk];
        if (shot) {
            m_step = kConfirm;
        } else if (bomb) {
            m_talkLine.clear();
            m_step = kSection;
        }
        break;
    case kConfirm:
        if (shot) {
            Start(*Game::Instance());
        } else if (bomb) {
            m_step = kTalk;
        }
        break;
    default:
        break;
    }
}

void PlayTest::Start(Game& game) {
    game.ResetPlayRecord(0);
    game.ResetPlayRecord(1);
    // The choices are still read and m_step is still written after this, so the object has to
    // outlive the call.
    Kill(0);
    m_players.CreatePlayers(game);
    PlayState& ps = *game.GetPlayState();
    ps.talkScriptsOn = static_cast<uint8_t>(m_talk);
    if (m_stage.value == 0) {
        // The host stage takes no section; the choice made in that row is ignored here.
        CreateProcOf(game, GAME_LAYER_STAGE, GetSceneFactory(DebugScene::StageTestHost),
                     "StageTestHost", 0);
    } else {
        // Every stage row plays stage 1; a later section keeps the dispatcher's code 107.
        if (m_section == 0) ps.stageCode = kStage1;
        CreateProcOf(game, GAME_LAYER_STAGE, GetSceneFactory(SceneClass::Stage01), "Stage01",
                     kSectionArgs[m_section]);
    }
    m_step = kStarted;
}

void PlayTest::Print() const {
    DebugString* debug = GetDebugString();
    PrintDebugValue(*debug, -10, -210, m_stage.line, m_step == kStage);
    // Maps steps 1 to 4 to rows 0 to 3. Other steps fall outside, such as kStage at -1 or kSection
    // at 4, and highlight no player row.
    m_players.Print(*debug, m_step - kP1Char);
    PrintDebugValue(*debug, -10, -10, m_sectionLine, m_step == kSection);
    PrintDebugValue(*debug, -10, 30, m_talkLine, m_step == kTalk);
    if (m_step == kConfirm) debug->Print(-10, 70, "OK?", 1.0f, 0.0f, 0.0f, 1.0f);
}

void PlayTest::HandleEnd(int32_t arg) {
    LeaveOnC(*this, m_step < kTalk);
    SendToChildren(EVENT_END, arg);
}
