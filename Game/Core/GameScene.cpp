// The scene requests: the queue and the dispatcher's table of request ids.
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameServices.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"

void Game::PostRequest(int32_t id, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
    m_requests.push_back(SceneRequest{id, p1, p2, p3, p4});
}

void Game::DispatchRequests() {
    SRscMan* rsc = GetRscMan();
    if ((rsc && !rsc->WaitAll(false)) || m_requests.empty()) return;
    // A copy: the action may post requests and move the queue's storage.
    const SceneRequest request = m_requests.front();
    ActOnRequest(request);
    m_sceneId = request.id;
    m_requests.erase(m_requests.begin());
}

void Game::CreateScene(SceneClass cls, uint32_t layer, int32_t arg) {
    const SceneCreateFn create = GetSceneFactory(cls);
    if (!create) {
        DebugTrace("%s(%d) : %s is not part of this build: nothing created\n", __FILE__, __LINE__,
                   SceneClassName(cls));
        return;
    }
    SProc* proc = create();
    if (!proc) {
        DebugTrace("%s(%d) : %s could not be allocated\n", __FILE__, __LINE__, SceneClassName(cls));
        return;
    }
    // The result of INIT is not looked at: a process that failed stays in its layer.
    CreateChild(layer, proc, arg);
    if (proc->GetParent() != this) delete proc; // never linked: nothing else owns it
}

namespace {

void HandOver(const SRscEntry* rows, const char* what) {
    SRscMan* rsc = GetRscMan();
    if (!rows || !rsc) {
        DebugTrace("%s(%d) : %s: not part of this build\n", __FILE__, __LINE__, what);
        return;
    }
    rsc->CreateFromTable(0, rows, -1);
}

} // namespace

void Game::ActOnRequest(const SceneRequest& r) {
    GameServices& sv = GetGameServices();
    switch (r.id) {
    case 1: // common load
        HandOver(sv.commonResources, "common resource list");
        if (sv.loadCache) sv.loadCache(*this, "\\cache\\common", 1);
        HandOver(sv.commonParamsAndSounds, "parameter files and sound banks");
        if (sv.applyGameMode) sv.applyGameMode(*this, m_settings.gameMode);
        break;
    case 2: // residents
        KillLayer(GAME_LAYER_SCREEN, 0);
        if (sv.addResidents)
            sv.addResidents(*this);
        else
            VREK_TRACE("resident managers: not part of this build");
        ResetPlayRecord(0);
        ResetPlayRecord(1);
        if (DebugString* debug = GetDebugString()) AddStaticChild(GAME_LAYER_SCREEN, debug, 0);
        if (sv.setupTextObject) sv.setupTextObject(*this);
        break;
    case 3: // boot screens
        switch (r.p1) {
        case 0:
            CreateScene(SceneClass::Notice, GAME_LAYER_SCREEN, 0);
            break;
        case 1:
            CreateScene(SceneClass::Signature, GAME_LAYER_SCREEN, 0);
            break;
        case 3:
            CreateScene(SceneClass::NowLoading, GAME_LAYER_SCREEN, 0);
            break;
        case 4:
            CreateScene(SceneClass::Zirel, GAME_LAYER_SCREEN, 0);
            break;
        default:
            break;
        }
        break;
    case 4:
        if (r.p1 == 0)
            CreateScene(SceneClass::Title, GAME_LAYER_SCREEN, r.p2);
        else if (r.p1 == 1)
            CreateScene(SceneClass::DebugMenu, GAME_LAYER_SCREEN, 0);
        break;
    case 5:
        if (r.p1 == 0 || r.p1 == 1) CreateScene(SceneClass::CharSel, GAME_LAYER_SCREEN, r.p1);
        break;
    case 7:
        CreateScene(SceneClass::Tutorial, GAME_LAYER_SCREEN, 0);
        break;
    case 8: // the prologue reads the stage code from the play state
        CreateScene(SceneClass::StageProlog, GAME_LAYER_SCREEN, 0);
        break;
    case 9:
        StartStage(r);
        break;
    case 10:
        StartDemo(r);
        break;
    case 11:
        CreateScene(SceneClass::StageResult, GAME_LAYER_SCREEN, 0);
        break;
    case 12:
        if (sv.killContinue) sv.killContinue();
        if (sv.clearStage) sv.clearStage(*this);
        PostRequest(0, 0, 0, 0, 0);
        PostRequest(0, 0, 0, 0, 0);
        if (r.p1 == 0 || r.p1 == 1) {
            m_playState.damageHold = static_cast<uint8_t>(r.p1);
            CreateScene(SceneClass::GameResult, GAME_LAYER_SCREEN, r.p1);
        } else if (r.p1 == 2) {
            m_playState.damageHold = 1;
            CreateScene(SceneClass::Taiken, GAME_LAYER_SCREEN, 0);
        }
        break;
    case 13:
        CreateScene(SceneClass::HighScore, GAME_LAYER_SCREEN, 0);
        break;
    case 15:
        CreateScene(SceneClass::StageEpilog, GAME_LAYER_SCREEN, 0);
        break;
    case 16:
        CreateScene(SceneClass::StaffRoll, GAME_LAYER_SCREEN, 0);
        break;
    default: // 0, 6, 14 and ids outside 1..16 only take their frame
        break;
    }
}

void Game::StartStage(const SceneRequest& r) {
    GameServices& sv = GetGameServices();
    m_playState.stageCode = r.p1;
    m_playState.stageFrame = 0;
    m_playState.explosionGuard = 0;
    m_playState.damageHold = 0;
    if (sv.resetSceneFrame) sv.resetSceneFrame(*this);

    // The test players of codes 300..303 and 400..403: factory index and character.
    struct TestPlayer {
        int32_t code, factory, character;
    };
    static constexpr TestPlayer kTestPlayers[8] = {
        {300, 10, 5}, {301, 0, 0},  {302, 16, 8},  {303, 8, 4},
        {400, 2, 1},  {401, 6, -1}, {402, 18, -1}, {403, 4, -1},
    };

    switch (r.p1) {
    case 11:
    case 21:
    case 31:
    case 41:
    case 51: // this build has stage 1 only: every stage code starts it
        CreateScene(SceneClass::Stage01, GAME_LAYER_STAGE, 0);
        break;
    case 100:
        ResetPlayRecord(0);
        ResetPlayRecord(1);
        CreatePlayer(0, 12, 12, 6);
        CreateScene(SceneClass::StageTestHost, GAME_LAYER_STAGE, 0);
        break;
    case 101:
    case 102:
        m_playState.stageCode = 11;
        ResetPlayRecord(0);
        ResetPlayRecord(1);
        CreateScene(SceneClass::Stage01, GAME_LAYER_STAGE, 0);
        break;
    case 103:
        CreateScene(SceneClass::SoundTest, GAME_LAYER_SCREEN, 0);
        break;
    case 104:
        CreateScene(SceneClass::SoundTest, GAME_LAYER_SCREEN, 1);
        break;
    case 118:
        CreateScene(SceneClass::SoundTest, GAME_LAYER_SCREEN, 2);
        break;
    case 106:
        CreateScene(SceneClass::ScriptTest, GAME_LAYER_SCREEN, 0);
        break;
    case 107:
        ResetPlayRecord(0);
        ResetPlayRecord(1);
        CreateScene(SceneClass::PlayTest, GAME_LAYER_SCREEN, 0);
        break;
    case 108:
        CreateScene(SceneClass::SphereTest, GAME_LAYER_SCREEN, 0);
        break;
    case 109:
        CreateScene(SceneClass::MapTest, GAME_LAYER_SCREEN, 0);
        break;
    case 110:
        CreateScene(SceneClass::AuraTest, GAME_LAYER_SCREEN, 0);
        break;
    case 111:
        CreateScene(SceneClass::SelectTest, GAME_LAYER_SCREEN, 0);
        break;
    case 112:
        PostRequest(3, 0, 0, 0, 0);
        break;
    case 113:
        if (r.p2 == 0 || r.p2 == 1 || r.p2 == 3)
            CreateScene(SceneClass::BossEffTest, GAME_LAYER_SCREEN, r.p2);
        break;
    case 114:
        CreateScene(SceneClass::RotateTest, GAME_LAYER_SCREEN, 0);
        break;
    case 115:
        CreatePlayer(0, 12, 12, 6);
        CreateScene(SceneClass::OniTest, GAME_LAYER_STAGE, 0);
        break;
    case 116:
        CreateScene(SceneClass::WindowTest, GAME_LAYER_SCREEN, 0);
        break;
    case 117:
        CreateScene(SceneClass::BossTest, GAME_LAYER_STAGE, 0);
        break;
    case 119:
        CreateScene(SceneClass::StageTitleTest, GAME_LAYER_SCREEN, 0);
        break;
    case 120:
        ResetPlayRecord(0);
        ResetPlayRecord(1);
        CreatePlayer(0, 12, 12, 6);
        CreateScene(SceneClass::Stage01, GAME_LAYER_STAGE, 0);
        break;
    case 125:
        CreateScene(SceneClass::CharSel, GAME_LAYER_STAGE, 0);
        break;
    case 201:
        CreateScene(SceneClass::StageHZako, GAME_LAYER_STAGE, 0);
        break;
    case 204:
    case 205:
    case 206:
    case 207:
        CreatePlayer(0, 0, 0, 0);
        CreateScene(SceneClass::StageHBoss, GAME_LAYER_STAGE, r.p1 - 204);
        break;
    case 300:
    case 301:
    case 302:
    case 303:
    case 400:
    case 401:
    case 402:
    case 403:
        for (const TestPlayer& t : kTestPlayers) {
            if (t.code != r.p1) continue;
            CreatePlayer(0, t.factory, r.p2 != 0 ? t.factory + 1 : t.factory, t.character);
            CreateScene(SceneClass::StageTestLoader, GAME_LAYER_STAGE, 0);
        }
        break;
    case 304:
        if (r.p2 == 0 || r.p2 == 1) {
            CreatePlayer(0, 12, 12 + r.p2, 6);
            CreateScene(SceneClass::StageTestLoader, GAME_LAYER_STAGE, 0);
        }
        break;
    case 305:
        CreateScene(SceneClass::StageHBoss, GAME_LAYER_STAGE, 3);
        break;
    case 350:
        CreateScene(SceneClass::StageTest, GAME_LAYER_STAGE, 0);
        break;
    case 404:
    case 405:
        CreatePlayer(0, 2, 2, 1);
        CreateScene(SceneClass::StageHBoss, GAME_LAYER_STAGE, r.p1 == 404 ? 0 : 2);
        break;
    default:
        break;
    }
}

void Game::StartDemo(const SceneRequest& r) {
    m_playState.playMode = kPlayModeDemo;
    m_playState.stageCode = r.p1 % 100;
    m_playState.stageFrame = 0;
    if (GameServices& sv = GetGameServices(); sv.resetSceneFrame) sv.resetSceneFrame(*this);
    int32_t arg;
    switch (r.p1) {
    case 11:
    case 21:
    case 31:
        arg = 0;
        break;
    case 111:
    case 121:
    case 131:
        arg = 1;
        break;
    default:
        return;
    }
    ResetPlayRecord(0);
    ResetPlayRecord(1);
    CreatePlayer(0, 0, 0, 0);
    CreateScene(SceneClass::StageDemo01, GAME_LAYER_STAGE, arg);
}
