#include "Game/Debug/ScriptTest.h"

#include "Game/Core/Characters.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GradientOverlay.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Core/StageCode.h"
#include "Vrek/Kernel/SDebug.h"

namespace {

constexpr const char* kStageNames[ScriptTest::kStages] = {
    "STAGE1", "STAGE2", "STAGE3", "STAGE4", "STAGE5", "ENDING", "PRESTART", "HOWTOPLAY"};
constexpr const char* kSceneNames[ScriptTest::kScenes] = {"STAGE-START", "BOSS-BEFORE",
                                                          "BOSS-AFTER"};

struct CharacterRow {
    const char* name;
    int32_t id;
};
constexpr CharacterRow kCharacterRows[ScriptTest::kCharacters] = {
    {"NULL", -1},  {"DOV", 12},   {"TERUVI", 14}, {"TEMO", 2},  {"VARO", 0},    {"ZALNE", 4},
    {"OSPEL", 16}, {"GORSEN", 6}, {"WESSA", 10},  {"PLINT", 8}, {"LORKAV", 18},
};

// The talk player's run states the test waits for.
constexpr int32_t kTalkIdle = 0, kTalkFinished = 3;

void Print(DebugString* debug, int32_t x, int32_t y, const char* text, float r, float g, float b) {
    if (debug) debug->Print(x, y, text, r, g, b, 1.0f);
}

struct Label {
    int32_t y;
    const char* text;
};
constexpr Label kLabels[] = {
    {-250, "SCRIPT TEST"},
    {-210, "STAGE ->"},
    {-170, "SCENE ->"},
    {-130, "1P    ->"},
    {-90, "2P    ->"},
    {120, "CURSOR : UP OR DOWN KEY"},
    {140, "SELECT : SHOT BUTTON"},
    {160, "CANCEL : BOMB BUTTON"},
    {180, "EXIT : C BUTTON"},
};

} // namespace

const char* ScriptTest::StageName(int32_t i) {
    return i >= 0 && i < kStages ? kStageNames[i] : "";
}

const char* ScriptTest::SceneName(int32_t i) {
    return i >= 0 && i < kScenes ? kSceneNames[i] : "";
}

const char* ScriptTest::CharacterName(int32_t i) {
    return i >= 0 && i < kCharacters ? kCharacterRows[i].name : "";
}

int32_t ScriptTest::CharacterId(int32_t i) {
    return i >= 0 && i < kCharacters ? kCharacterRows[i].id : -1;
}

EventMan* ScriptTest::TalkPlayer() const {
    return GetEventMan();
}

void ScriptTest::HandleInit(int32_t) {
    SetName("ScriptTest");
    for (int32_t i = 0; i < 4; ++i) {
        m_index[i] = 0;
        m_text[i].clear();
    }
    m_step = kStage;
    if (m_background.Alloc(1) == 0) {
        PlaceQuad(m_background, 0, kFieldRect);
        m_background.SetCursor(0, 0);
        m_background.SetColor(0.22f, 0.2f, 0.2f, 1.0f);
        m_background.SetDrawCount(1);
    }
    SetResult(0);
}

void ScriptTest::HandleDraw(int32_t arg) {
    GetTransformPacket(1)->EntryPrio(kPrioFarBack);
    m_background.EntryPrio(kPrioFarBack);
    SendToChildren(EVENT_DRAW, arg);
}

void ScriptTest::HandleMain(int32_t arg) {
    DebugString* debug = GetDebugString();
    for (const Label& l : kLabels)
        Print(debug, -210, l.y, l.text, 1.0f, 1.0f, 1.0f);
    const SPad* pad = Game::GetPadRaw(0);
    if (pad) RunStep(*pad, *Game::Instance());
    for (int32_t line = 0; line < 4; ++line) {
        const bool current = line == m_step;
        Print(debug, -10, -210 + 40 * line, m_text[line].c_str(), 1.0f, current ? 0.0f : 1.0f,
              0.0f);
    }
    // Nothing of the test shows over a running scene.
    if (m_step == kRunning) debug->Clear();
    SendToChildren(EVENT_MAIN, arg);
}

void ScriptTest::RunStep(const SPad& pad, Game& game) {
    EventMan* talk = TalkPlayer();
    switch (m_step) {
    case kStage:
        Choose(pad, kStages, &StageName);
        break;
    case kScene:
        Choose(pad, kScenes, &SceneName);
        break;
    case kPlayer1:
    case kPlayer2:
        Choose(pad, kCharacters, &CharacterName);
        break;
    case kConfirm:
        Print(GetDebugString(), -10, -50, "OK?", 1.0f, 0.0f, 0.0f);
        if (pad.GetBomb() == 0)
            m_step = kPlayer2;
        else if (pad.GetShot() == 0)
            StartScene(game);
        break;
    case kRunning:
        if (m_index[0] == kHowToPlay && talk) {
            if (const SPad* pad1 = Game::GetPadRaw(1)) {
                if (pad1->GetDown() == 0) talk->SignalAdvance();
                if (pad1->GetUp() == 0) talk->RequestSkip();
            }
        }
        if (!talk || talk->GetState() == kTalkFinished) EndScene(game);
        break;
    case kWaiting:
        // The ending's staff roll outlives its talk and leads on to the game result and
        // further screens. A second ending started beside any of them would load its
        // pictures over theirs, which they still draw: the test waits until they are gone.
        if ((!talk || talk->GetState() == kTalkIdle) &&
            !(m_index[0] == kEnding && ScreenBesideRuns(game)))
            m_step = kStage;
        break;
    default:
        break;
    }
}

bool ScriptTest::ScreenBesideRuns(Game& game) const {
    if (!game.GetRequests().empty()) return true;
    SList* layer = game.GetLayerList(GAME_LAYER_SCREEN);
    for (SNode* node = layer ? layer->GetHead() : nullptr; node; node = node->GetNext()) {
        const auto* proc = static_cast<const SProc*>(node);
        // The residents of the layer are static; every screen is made for its request.
        if (proc != this && !proc->IsStatic() && proc->GetState() < SProc::STATE_KILLED)
            return true;
    }
    return false;
}

void ScriptTest::Choose(const SPad& pad, int32_t count, const char* (*name)(int32_t)) {
    const int32_t step = m_step;
    int32_t& index = m_index[step];
    if (pad.GetUp() == 0 && --index < 0) index = count - 1;
    if (pad.GetDown() == 0 && ++index >= count) index = 0;
    // The two sides never play the same row, "NULL" included.
    const bool samePair = step == kPlayer2 && m_index[3] == m_index[2];
    if (pad.GetShot() == 0 && !samePair) m_step = step + 1;
    if (step > kStage && pad.GetBomb() == 0) {
        m_step = step - 1;
        m_text[step].clear();
    } else {
        m_text[step] = name(index);
    }
}

void ScriptTest::StartScene(Game& game) {
    const int32_t id1 = CharacterId(m_index[2]);
    const int32_t id2 = m_index[3] == 0 ? -1 : CharacterId(m_index[3]) + 1;
    // A row without a player class in this build creates nothing.
    if (id1 != -1) game.CreatePlayer(0, id1, id1, CharacterOf(id1));
    if (id2 != -1) game.CreatePlayer(1, id2, id2, CharacterOf(id2));
    m_step = kRunning;
    EventMan* talk = TalkPlayer();
    switch (m_index[0]) {
    case kEnding:
        // The stage epilogue plays the ending scene beside the test.
        game.GetPlayState()->talkScriptsOn = 1;
        game.PostRequest(kRequestEpilog, 0, 0, 0, 0);
        return;
    case kPrestart:
        if (talk) talk->StartScriptAt(kNoStage, kTalkPrestart, id1, id2);
        break;
    case kHowToPlay:
        if (talk) talk->StartScriptAt(kNoStage, kTalkHowToPlay, id1, id2);
        break;
    default:
        if (talk) talk->StartScriptAt((m_index[0] + 1) * 10, m_index[1], id1, id2);
        break;
    }
    // Nobody of the cast takes part (no player class for either row): no script starts and
    // no finished state would ever come, which would leave the test blank with no way out.
    if (!talk || talk->GetState() == kTalkIdle) {
        DebugPrintf("ScriptTest: no talk script started\n");
        EndScene(game);
    }
}

void ScriptTest::EndScene(Game& game) {
    game.Fade(0, 1.0f, 0);
    m_step = kWaiting;
    if (game.IsPlayer1Active()) game.KillPlayer(0);
    if (game.IsPlayer2Active()) game.KillPlayer(1);
}

void ScriptTest::HandleEnd(int32_t arg) {
    const SPad* pad = Game::GetPadRaw(0);
    if (m_step < kRunning && pad && pad->GetButtonC() == 0) {
        Kill(0);
        Game::Instance()->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
    }
    SendToChildren(EVENT_END, arg);
}
