// The scene requests: the queue and the dispatcher's table of request ids.
#include "Game/Core/CommonLoadCalls.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameCache.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/StageCode.h"
#include "Game/Core/StageStart.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"

// Requests queue at the back and one is taken per dispatch, so a request posted during an action
// runs on a later dispatch, after those already waiting.
void Game::PostRequest(int32_t id, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
    m_requests.push_back(SceneRequest{id, p1, p2, p3, p4});
}

void Game::DispatchRequests() {
    SRscMan* rsc = GetRscMan();
    // The queue stands still while a resource manager exists and its WaitAll(false) gives false.
    // An action may therefore start loads and leave the next request to count on them.
    if ((rsc && !rsc->WaitAll(false)) || m_requests.empty()) return;
    // A copy: the action may post requests and move the queue's storage.
    const SceneRequest request = m_requests.front();
    // The road through the scenes, for logged runs; the frame is the Game's own count.
    DebugPrintf("scene request %d/%d on frame %u\n", request.id, request.p1, GetFrameCount());
    ActOnRequest(request);
    // The scene id changes after the action, so code run inside ActOnRequest still reads the id of
    // the previous request.
    m_sceneId = request.id;
    // The request stays at the front while it is acted on, and posts go behind it. If A posts B,
    // the queue goes from [A] to [A, B], and this erase leaves [B]; clearing the queue instead
    // would lose B.
    m_requests.erase(m_requests.begin());
}

void Game::CreateScene(SceneClass cls, uint32_t layer, int32_t arg) {
    const char* name = SceneClassName(cls);
    CreateProcOf(*this, layer, GetSceneFactory(cls), name ? name : "?", arg);
}

namespace {

// The Game's text object as scene request 2 sets it up: the 32 x 32 font for 256
// characters, two pixels between characters, light grey.
void SetupGameText(Game& game) {
    SGpText& text = *game.GetText();
    text.Init(&GameFont32[1], 256);
    text.SetSpacing(2.0f, 2.0f);
    text.SetColor(0.85f, 0.85f, 0.85f, 1.0f);
}

} // namespace

void Game::ActOnRequest(const SceneRequest& r) {
    switch (r.id) {
    case kRequestCommonLoad:
        // The loads asked for here are waited for by the next dispatch, not here, which is why the
        // work that needs them sits in the residents request.
        Seams<CommonLoadCalls>().commonResources();
        LoadCache(*this, "\\cache\\common", true);
        Seams<CommonLoadCalls>().gameData();
        ApplyGameMode(*this, m_settings.gameMode);
        break;
    case kRequestResidents:
        // The common load is complete: the banks hold what their lists gave.
        NoteShortSoundBanks();
        // The screen layer is emptied before the debug string goes into it; in the other order the
        // kill would hit the layer with the new child in it.
        KillLayer(GAME_LAYER_SCREEN, 0);
        Links<RootLinks>().addResidents(*this);
        ResetPlayRecord(0);
        ResetPlayRecord(1);
        AddStaticChild(GAME_LAYER_SCREEN, GetDebugString(), 0);
        SetupGameText(*this);
        break;
    case kRequestBoot:
        switch (r.p1) {
        case kBootNotice:
            CreateScene(SceneClass::Notice, GAME_LAYER_SCREEN, 0);
            break;
        case kBootSignature:
            CreateScene(SceneClass::Signature, GAME_LAYER_SCREEN, 0);
            break;
        case kBootNowLoading:
            CreateScene(SceneClass::NowLoading, GAME_LAYER_SCREEN, 0);
            break;
        case kBootZirel:
            CreateScene(SceneClass::Zirel, GAME_LAYER_SCREEN, 0);
            break;
        default:
            break;
        }
        break;
    case kRequestTitle:
        // The title screen alone gets p2 as its argument; a p1 that matches neither value creates
        // no scene.
        if (r.p1 == kTitleScreen)
            CreateScene(SceneClass::Title, GAME_LAYER_SCREEN, r.p2);
        else if (r.p1 == kTitleDebugMenu)
            CreateScene(SceneClass::DebugMenu, GAME_LAYER_SCREEN, 0);
        break;
    case kRequestCharSel:
        // p1 is checked and then handed on, so the one scene class learns from its argument which
        // of the two screens to open.
        if (r.p1 == kCharSelModeSelect || r.p1 == kCharSelCharacters)
            CreateScene(SceneClass::CharSel, GAME_LAYER_SCREEN, r.p1);
        break;
    case kRequestTutorial:
        CreateScene(SceneClass::Tutorial, GAME_LAYER_SCREEN, 0);
        break;
    case kRequestProlog: // the prologue reads the stage code from the play state
        CreateScene(SceneClass::StageProlog, GAME_LAYER_SCREEN, 0);
        break;
    case kRequestStage:
        StartStage(r);
        break;
    case kRequestDemo:
        StartDemo(r);
        break;
    case kRequestStageResult:
        CreateScene(SceneClass::StageResult, GAME_LAYER_SCREEN, 0);
        break;
    case kRequestGameEnd:
        Seams<HudCalls>().killContinue();
        ClearStage(*this);
        // Two empty requests hold back whatever the new scene posts: the queue reads [end, empty,
        // empty, next], so two dispatches pass without an action before the next one acts.
        PostRequest(kRequestEmpty, 0, 0, 0, 0);
        PostRequest(kRequestEmpty, 0, 0, 0, 0);
        if (r.p1 == kGameEndResult || r.p1 == kGameEndResultHeld) {
            // The cleared mark takes the value of p1 itself, so the two kinds of result stay
            // distinguishable in the play state.
            m_playState.stageCleared = static_cast<uint8_t>(r.p1);
            CreateScene(SceneClass::GameResult, GAME_LAYER_SCREEN, r.p1);
        } else if (r.p1 == kGameEndTaiken) {
            m_playState.stageCleared = 1;
            CreateScene(SceneClass::Taiken, GAME_LAYER_SCREEN, 0);
        }
        break;
    case kRequestHighScore:
        CreateScene(SceneClass::HighScore, GAME_LAYER_SCREEN, 0);
        break;
    case kRequestEpilog:
        CreateScene(SceneClass::StageEpilog, GAME_LAYER_SCREEN, 0);
        break;
    case kRequestStaffRoll:
        CreateScene(SceneClass::StaffRoll, GAME_LAYER_SCREEN, 0);
        break;
    default: // 0, 6, 14 and ids outside 1..16 only take their frame
        break;
    }
}

// Carries out one row of a start table. The steps run from refusal to scene: a row that does not
// accept p2 leaves records, player and scene alone, though the caller has already written the play
// state.
void Game::StartFromRow(const StageStartRow& row, const SceneRequest& r) {
    if (!row.Accepts(r.p2)) return;
    // Overrides the stage code the caller took from the request, before the player and the scene
    // are created.
    if (row.flags & kStartPlaysStage1) m_playState.stageCode = kStage1;
    if (row.flags & kStartResetsRecords) {
        ResetPlayRecord(0);
        ResetPlayRecord(1);
    }
    // A restart row queues the boot notice and ends here, with no player or scene created; the
    // record reset above has still taken place if the row asks for it.
    if (row.flags & kStartRestartsBoot) {
        PostRequest(kRequestBoot, kBootNotice, 0, 0, 0);
        return;
    }
    const StartPlayer& p = row.player;
    // A negative factory marks a row that starts without a player.
    if (p.factory >= 0) {
        // p2 counts as a yes or no here: p2 = 3 raises the character id by 1, not by 3.
        const int32_t plus = (row.flags & kStartIdPlusP2) && r.p2 != 0 ? 1 : 0;
        CreatePlayer(0, p.factory, p.characterId + plus, p.character);
    }
    // The & binds tighter than the ?:, so the flag chooses between p2 and the row's own argument.
    CreateScene(row.scene, row.layer, row.flags & kStartArgIsP2 ? r.p2 : row.arg);
}

// The play state is reset before the row is looked up, because StartFromRow may replace the stage
// code. A code without a row leaves the reset state and creates nothing.
void Game::StartStage(const SceneRequest& r) {
    m_playState.stageCode = r.p1;
    m_playState.stageFrame = 0;
    m_playState.finaleRunning = 0;
    m_playState.stageCleared = 0;
    ResetSceneFrame();
    if (const StageStartRow* row = FindStageStart(r.p1)) StartFromRow(*row, r);
}

void Game::StartDemo(const SceneRequest& r) {
    m_playState.playMode = kPlayModeDemo;
    // The remainder drops the variant: two values of p1 that lie one kDemoVariantStep apart play
    // the same stage code, while the lookup below gets the full p1 and can tell them apart.
    m_playState.stageCode = r.p1 % kDemoVariantStep;
    m_playState.stageFrame = 0;
    ResetSceneFrame();
    if (const StageStartRow* row = FindDemoStart(r.p1)) StartFromRow(*row, r);
}
