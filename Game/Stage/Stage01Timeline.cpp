// The stage-1 timeline: Stage01's END handler and its phases on the map time.
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/Player.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Core/StageActorTable.h"
#include "Game/Core/StageCode.h"
#include "Game/Core/StageLinks.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/Stage01.h"
#include "Game/Stage/Stage01Rsc.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include <initializer_list>

namespace {

// The order counts: HandleEnd takes every value above kLoading as a stage in play. RunPhase moves
// from one to the next, while a practice section stays in the phase it ended in.
enum Phase : int32_t {
    kLoading = 0,
    kFirstHalf = 1,
    kMidBossApproach = 2,
    kMidBossFight = 3,
    kMidBossDefeat = 4,
    kSecondHalf = 5,
    kBossApproach = 6,
    kBossFight = 7,
    kBossDefeat = 8,
    kStageClear = 9,
    kEnded = 10,
};

constexpr int32_t kSecondHalfCode = kStage1 + 1;
// A boss's states the timeline waits for: beaten, then its defeat sequence over.
constexpr int32_t kBossBeaten = 6;
constexpr int32_t kBossGone = 8;
constexpr int32_t kDrawLayer = GAME_LAYER_OVERLAY;

// Draw priorities of the map objects, applied in this order.
struct PriorityRow {
    int32_t priority;
    std::initializer_list<int32_t> objects;
};
// An object named in no row keeps the priority it already has, and an empty row changes nothing.
const PriorityRow kPriorities[] = {
    {kPrioWorldOverUnlit, {30}},
    {kPrioWorldOverFogB, {39, 31}},
    {kPrioWorldUnlit, {1, 2, 6, 7, 9, 10, 28, 29, 40}},
    {kPrioWorldCutout, {4, 24, 25, 26, 27, 32, 33, 34, 37, 38}},
    {kPrioWorldLitOver, {}},
    {kPrioWorldCutoutUnlit, {3, 41}},
    {kPrioWorldDepth, {}},
};
// Objects whose material 0 scrolls its texture a step a frame: the water.
constexpr int32_t kScrolling[] = {7, 9, 10, 28};

void RestartMap(float t) {
    GetMapMng()->StartCameraTrack(MapMng::kStageTrack, t);
}

// Player 1, then player 2, of the sides in play; only those whose state passes.
template <class F> void EnterPlayers(Game& game, F&& pass) {
    for (int32_t side = 0; side < 2; ++side) {
        Player* p = game.IsPlayerActive(side) ? game.GetPlayer(side) : nullptr;
        if (p && pass(*p)) p->SetState(PlayerStatus::kEntry, 0);
    }
}

bool AnyPlayerInPlay(Game& game) {
    return game.GetPlayState()->playersInPlay > 0;
}

void Caption(Game& game, StageActor cls, int32_t arg) {
    CreateStageActor(game, cls, kDrawLayer, arg);
}

void ClearField(Game& game) {
    ClearEnemyShots(game);
    DismissAllZako(game);
}

} // namespace

// A true result from UpdateGameOver holds the whole timeline: no phase event, no frame counted, no
// END for the children. RunPhase returns false only while the stage still loads. The count rises
// after RunPhase, so a phase entered with m_phaseFrames set to 0 sees 1 on its first frame.
void Stage01::HandleEnd(int32_t arg) {
    if (UpdateGameOver()) return;
    MapMng* map = GetMapMng();
    if (!RunPhase(map->GetTime())) return;
    if (m_phase > kLoading) ScrollTextures();
    ++m_phaseFrames;
    SendToChildren(EVENT_END, arg);
}

void Stage01::SetDrawPriorities() {
    MapMng* map = GetMapMng();
    for (const PriorityRow& row : kPriorities)
        for (int32_t object : row.objects)
            if (MapDraw* d = map->GetObject(object)) d->SetDrawPriority(row.priority);
}

void Stage01::ScrollTextures() {
    MapMng* map = GetMapMng();
    for (int32_t object : kScrolling) {
        MapDraw* d = map->GetObject(object);
        // A missing object, or a model not loaded or of another type, is skipped for this frame.
        if (auto* model = d ? dynamic_cast<SRsc_Model_Ex*>(d->GetModel()) : nullptr)
            model->AdvanceUVScroll(0);
    }
}

// The easy play mode takes its waves from the second enemy file, the other modes from the first.
// List 0 belongs to the first half of the stage and list 1 to the second. If the file is not there
// as a ZakoRsc, the generator is started with null.
void Stage01::StartWaves(int32_t list) {
    Game* game = Game::Instance();
    const bool second = game->GetPlayState()->playMode == kPlayModeEasy;
    const auto* zako = dynamic_cast<const ZakoRsc*>(Stage01Zako[second ? 1 : 0]);
    m_waves.Start(zako ? zako->GetEntryList(list) : nullptr);
}

void Stage01::StopWaves() {
    m_waves.Stop();
}

// Keeps the scenery moving while a fight lasts as long as it needs. With to = 4246 and from = 4148
// the map repeats a stretch of 98 units until the phase changes; the next timed event, at 4300,
// lies beyond the loop and cannot fire early.
void Stage01::LoopMap(float t, float to, float from) {
    if (t >= to) RestartMap(from);
}

// Layer 0 is the one BossState searches, so the two must agree. An actor that is not a Boss comes
// back as null.
Boss* Stage01::CreateBoss(StageActor cls, int32_t arg) {
    return dynamic_cast<Boss*>(CreateStageActor(*this, cls, 0, arg));
}

// Compares addresses first and reads the state only on a match. Null or not found gives 0, which
// is neither kBossBeaten nor kBossGone.
int32_t Stage01::BossState(const Boss* boss) {
    // A boss that has ended is no longer among the stage's children; its pointer is not
    // read then.
    SList* layer = boss ? GetLayerList(0) : nullptr;
    for (SNode* n = layer ? layer->GetHead() : nullptr; n; n = n->GetNext())
        if (static_cast<SProc*>(n) == boss) return boss->GetState();
    return 0;
}

// Called each frame from RunPhase until the resources are in; false keeps the phase at kLoading.
// The draw priorities are set only after that wait, on the map's objects.
bool Stage01::StartPlay() {
    SRscMan* rsc = GetRscMan();
    if (rsc && !rsc->WaitAll(false)) return false;
    Game& game = *Game::Instance();
    PlayState& ps = *game.GetPlayState();
    StartStagePlay(game);
    SetDrawPriorities();
    const struct {
        int32_t mode, phase;
        float time;
        int32_t code;
    } kStarts[] = {{2, kMidBossApproach, 3700.0f, kStage1},
                   {5, kSecondHalf, 4246.0f, kSecondHalfCode},
                   {6, kBossApproach, 7800.0f, kSecondHalfCode}};
    // Start modes 2, 5 and 6 jump into the stage: mode 5 sets the map to 4246, just past the
    // mid-boss loop, and the code of the second half. The players enter here because the entry
    // event at 300 belongs to the first half, which is passed over. Other modes fall through to
    // the start of the stage.
    for (const auto& s : kStarts) {
        if (s.mode != m_startMode) continue;
        m_phase = s.phase;
        RestartMap(s.time);
        ps.stageCode = s.code;
        EnterPlayers(game, [](Player&) { return true; });
        return true;
    }
    ps.stageCode = kStage1;
    m_phase = kFirstHalf;
    if (m_musicEnabled) {
        PlayMusic(1, MusicChannels(ps.arrangedMusicOn != 0)[0].track, 1);
        Caption(game, StageActor::BgmTitle, 0);
    }
    return true;
}

// The value is the map time cut to a whole number, and an event runs on a frame where it equals
// the case. A map step of more than one unit could pass over an event.
void Stage01::FirstHalf(int32_t now) {
    Game& game = *Game::Instance();
    PlayState& ps = *game.GetPlayState();
    switch (now) {
    case 300:
        // Only a player still in the ready state is sent in, so one already past it is not made to
        // enter again.
        EnterPlayers(game, [](Player& p) { return p.GetStatus()->state == PlayerStatus::kReady; });
        break;
    case 400:
        Caption(game, StageActor::StageTitle, ps.stageCode);
        ps.progress = 2;
        break;
    case 580:
        StartWaves(0);
        m_wavesRunning = 1;
        break;
    case 3700:
        // In practice the section ends here and the phase stays, so the mid-boss is not reached;
        // the waves and the field are cleared either way.
        if (game.IsPractice())
            ps.practice.EndSection(PracticeSettings::kCleared, 120, 60);
        else
            m_phase = kMidBossApproach;
        StopWaves();
        ClearField(game);
        break;
    default:
        break;
    }
}

void Stage01::MidBossApproach(int32_t now) {
    Game& game = *Game::Instance();
    switch (now) {
    case 3760:
        ClearField(game);
        break;
    case 3800:
        FadeOutMusic(1, 300);
        break;
    case 3860:
        // With nobody in play the boss music and its caption are left out, but the boss still
        // comes at 4100.
        if (!AnyPlayerInPlay(game)) break;
        PlayMusic(3, 17, 1);
        Caption(game, StageActor::BgmTitle, 16);
        break;
    case 4100:
        m_midBoss = CreateBoss(StageActor::Boss11, 0);
        // The map is at 4100 here, short of the loop, and runs on to 4246 before it first jumps
        // back to 4148.
        m_midBossActive = 1;
        m_phase = kMidBossFight;
        game.GetPlayState()->progress = 3;
        break;
    default:
        break;
    }
}

void Stage01::SecondHalf(int32_t now) {
    Game& game = *Game::Instance();
    PlayState& ps = *game.GetPlayState();
    // Counted in frames of the phase, not map time: the mid-boss can be gone at any point of the
    // loop, so the map time at entry varies. The music starts on the 60th frame counted.
    if (m_phaseFrames == 60) PlayMusic(2, MusicChannels(ps.arrangedMusicOn != 0)[1].track, 1);
    switch (now) {
    case 4300:
        ps.stageCode = kSecondHalfCode;
        break;
    case 4600:
        Caption(game, StageActor::StageTitle, ps.stageCode);
        ps.progress = 4;
        break;
    case 4900:
        StartWaves(1);
        m_wavesRunning = 1;
        break;
    case 7800:
        StopWaves();
        if (game.IsPractice())
            ps.practice.EndSection(PracticeSettings::kCleared, 240, 60);
        else
            m_phase = kBossApproach;
        break;
    default:
        break;
    }
}

void Stage01::BossApproach(int32_t now) {
    Game& game = *Game::Instance();
    switch (now) {
    case 7860:
        ClearField(game);
        break;
    case 7900:
        FadeOutMusic(2, 300);
        break;
    case 7960:
        if (!AnyPlayerInPlay(game)) break;
        PlayMusic(4, 4, 1);
        Caption(game, StageActor::BgmTitle, 10);
        break;
    case 8100:
        // The timeline also runs during the game-over sequence, when UpdateGameOver returns false.
        // No boss is made then, and the phase stays at the approach.
        if (game.GetPhase() != Game::kPhasePlay && game.GetPhase() != Game::kPhaseHeld) {
            DebugPrintf("BOSS ERROR\n");
            break;
        }
        m_boss = CreateBoss(StageActor::Boss12, 1);
        m_bossActive = 1;
        m_phase = kBossFight;
        game.GetPlayState()->progress = 5;
        break;
    default:
        break;
    }
}

// Runs one phase a frame; a phase set inside a case first acts on the next call. The loops compare
// the map time as it is, the timed events its whole part.
bool Stage01::RunPhase(float t) {
    if (m_phase == kLoading) return StartPlay();
    Game& game = *Game::Instance();
    PracticeSettings& practice = game.GetPlayState()->practice;
    const int32_t now = static_cast<int32_t>(t);
    switch (m_phase) {
    case kFirstHalf:
        // The debug free scroll leaves the map to the hand: no event of the first half.
        if (!m_freeScrollAllowed) FirstHalf(now);
        break;
    case kMidBossApproach:
        MidBossApproach(now);
        break;
    case kMidBossFight:
        LoopMap(t, 4246.0f, 4148.0f);
        if (BossState(m_midBoss) == kBossBeaten) m_phase = kMidBossDefeat;
        break;
    case kMidBossDefeat:
        LoopMap(t, 4246.0f, 4148.0f);
        if (game.IsPractice()) {
            // The phase does not change in practice, so the check for kCleared keeps EndSection
            // from being called again on later frames.
            if (!practice.IsState(PracticeSettings::kCleared) &&
                BossState(m_midBoss) == kBossGone) {
                practice.EndSection(PracticeSettings::kCleared, 120, 60);
                m_midBossActive = 0;
                m_phaseFrames = 0;
            }
        } else if (BossState(m_midBoss) == kBossGone) {
            m_phase = kSecondHalf;
            m_midBossActive = 0;
            m_phaseFrames = 0;
        }
        break;
    case kSecondHalf:
        SecondHalf(now);
        break;
    case kBossApproach:
        BossApproach(now);
        break;
    case kBossFight:
        LoopMap(t, 16311.0f, 13231.0f);
        if (BossState(m_boss) == kBossBeaten) {
            // In arcade mode the beaten boss's shots go without their cancel flashes.
            if (game.GetSettings()->gameMode == kGameModeArcade)
                Links<StageLinks>().clearEnemyShots(false);
            m_phase = kBossDefeat;
        }
        break;
    case kBossDefeat:
        LoopMap(t, 16311.0f, 13231.0f);
        if (game.IsPractice()) {
            if (!practice.IsState(PracticeSettings::kCleared) && BossState(m_boss) == kBossGone) {
                practice.EndSection(PracticeSettings::kCleared, 120, 60);
                AwardStageBonus(game);
                m_bossActive = 0;
            }
        } else if (BossState(m_boss) == kBossGone) {
            m_bossActive = 0;
            m_phase = kStageClear;
        }
        break;
    case kStageClear:
        LoopMap(t, 16311.0f, 13231.0f);
        // Posted once, as the phase moves on at once; kEnded then only keeps the map looping.
        game.PostRequest(kRequestStageResult, 0, 0, 0, 0);
        m_phase = kEnded;
        break;
    default:
        LoopMap(t, 16311.0f, 13231.0f);
        break;
    }
    return true;
}
