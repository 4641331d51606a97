/*
 * Sets up, runs and tears down one stage. HandleInit turns its parameter into flags, fills the
 * resource group whose rows feed the map manager's slots, opens the music and leaves the phase at
 * 0; until the phase moves on, HandleMain and HandleDraw do nothing. After that each MAIN updates
 * the view keys, the waves and the optional free scroll, then shows or hides map objects by the
 * resulting map time and passes the event to the children. HandleDispose releases what the stage
 * put into the shared managers.
 */
#include "Game/Stage/Stage01.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameCache.h"
#include "Game/Core/GameMode.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/MapScale.h"
#include "Game/Stage/Stage01Rsc.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/StageTimeline.h"
#include "Sound/BgmMan.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Resource/SRscMan.h"

#include <new>

namespace {

// Emptied both before loading and on dispose, so nothing else may keep resources in this group.
constexpr uint32_t kStageGroup = 3;

// Each entry is channel, track, loop. The two variants differ only in the tracks on channels 1 and
// 2, and channel 0 alone does not loop.
constexpr Stage01::MusicChannel kMusic[2][Stage01::kMusicChannels] = {
    {{1, 2, 1}, {2, 3, 1}, {3, 17, 1}, {4, 4, 1}, {0, 18, 0}},
    {{1, 23, 1}, {2, 24, 1}, {3, 17, 1}, {4, 4, 1}, {0, 18, 0}},
};

// Object 39's placements that the clouds' window never shows.
constexpr uint32_t kHiddenClouds[] = {22, 36, 37, 38, 45};

void Window(int32_t object, bool shown) {
    MapMng* map = GetMapMng();
    if (MapDraw* d = map->GetObject(object)) d->SetVisible(shown);
}

// The robot and its shadow: the object and its placement 0 only.
void RobotWindow(int32_t object, bool shown) {
    MapMng* map = GetMapMng();
    MapDraw* d = map->GetObject(object);
    if (!d) return;
    d->SetVisibleFlag(shown);
    d->SetPlacementVisible(0, shown);
}

} // namespace

// The fields are waves, music, free scroll and start mode. Parameters 1 and 2 allow the free
// scroll and differ only in music; 10, 11 and 12 start at phases 2, 5 and 6; any other value is a
// normal start. No mode combines waves with the free scroll.
Stage01::StartMode Stage01::StartModeOf(int32_t parameter) {
    switch (parameter) {
    case 1:
        return {false, true, true, 1};
    case 2:
        return {false, false, true, 1};
    case 10:
        return {true, true, false, 2};
    case 11:
        return {true, true, false, 5};
    case 12:
        return {true, true, false, 6};
    default:
        return {true, true, false, 1};
    }
}

const Stage01::MusicChannel* Stage01::MusicChannels(bool variant) {
    return kMusic[variant ? 1 : 0];
}

void Stage01::ApplyStartMode(int32_t parameter) {
    const StartMode mode = StartModeOf(parameter);
    m_startMode = mode.startMode;
    m_wavesEnabled = mode.waves;
    m_musicEnabled = mode.music;
    m_freeScrollAllowed = mode.freeScroll;
    m_freeScrollActive = 0;
}

void Stage01::HandleInit(int32_t arg) {
    SetName("Stage01");
    // Must come first: the wave and music steps below test the flags it sets.
    ApplyStartMode(arg);

    Game* game = Game::Instance();
    SRscMan* rsc = GetRscMan();
    MapMng* map = GetMapMng();
    if (rsc) rsc->SetupGroup(kStageGroup, nullptr, 0);
    const int32_t gameMode = game->GetSettings()->gameMode;
    if (rsc) {
        const std::vector<SRscEntry> rows = Stage01RscList(gameMode, *map);
        rsc->CreateFromTable(kStageGroup, rows.data(), -1);
    }
    LoadCache(*game, gameMode == kGameModeArcade ? "\\cache\\st1" : "\\cache\\st1a", false);

    m_phase = 0;
    m_phaseFrames = 0;
    m_midBossActive = 0;
    m_bossActive = 0;
    m_wavesRunning = 0;
    if (m_wavesEnabled) m_waves.Init();
    SetMapScale(1.0f);
    if (auto* fog = new (std::nothrow) StageTimeline) {
        AddChildLayer0(fog, 0);
        // A parent other than this stage means the timeline was not attached, so no process tree
        // would ever end it and it is deleted here.
        if (fog->GetParent() != this) delete fog;
    }

    if (m_musicEnabled) {
        BgmMan* bgm = GetBgmMan();
        const bool variant = game->GetPlayState()->arrangedMusicOn != 0;
        const MusicChannel* channels = MusicChannels(variant);
        for (int32_t i = 0; i < kMusicChannels; ++i)
            bgm->OpenTrack(channels[i].channel, channels[i].track, channels[i].loop);
    }
    game->SetStageLights(1);
    game->GetClipRange(1)->Set(512.0f, 65535.0f);
    game->GetClipRange(0)->Set(8.0f, 65535.0f);
    ResetViewKeys();
    // The time spent loading is not frame time.
    RefocusFlag = 1;
    SetResult(0);
}

void Stage01::ResetViewKeys() {
    m_viewEvent = 0;
    m_eyeDistance = 0.0f;
    m_viewReload = 1;
    m_eyeFrom = 0.0f;
    m_eyeTo = 0.0f;
}

void Stage01::HandleDraw(int32_t arg) {
    // Phase 0 is loading, so the children are not drawn before their resources are in.
    if (m_phase > 0) SendToChildren(EVENT_DRAW, arg);
}

void Stage01::HandleMain(int32_t arg) {
    Game* game = Game::Instance();
    if (m_phase == 0 || (game->GetPhase() == Game::kPhaseFrozen)) return;
    UpdateViewKeys(0);
    if (m_wavesEnabled && m_wavesRunning) m_waves.Update();
    if (m_freeScrollAllowed) UpdateFreeScroll();
    MapMng* map = GetMapMng();
    // Runs after the free scroll, so the objects match a time moved by hand in the same frame.
    ApplyVisibilityWindows(map->GetTime());
    // While the free scroll is on, the children stand still but are still drawn.
    if (!m_freeScrollActive) SendToChildren(EVENT_MAIN, arg);
}

void Stage01::UpdateFreeScroll() {
    SPad* pad = Game::GetPadRaw(0);
    MapMng* map = GetMapMng();
    if (!pad) return;
    // A counter of 0 is the frame of the press, so holding the button does not toggle again. Input
    // numbers sit 3 above the pad's: 12 reads button 9.
    if (pad->GetButton(kInputToggle - 3) == 0) {
        m_freeScrollActive = !m_freeScrollActive;
        // Stops the map manager's own advance, which would otherwise add to the time set by hand.
        map->SetStopped(m_freeScrollActive != 0);
    }
    if (!m_freeScrollActive) return;
    float t = map->GetTime();
    // Each tested in turn, each restarting the track: two inputs in one frame restart it
    // twice.
    const struct {
        int32_t counter;
        float step;
    } moves[] = {
        {pad->GetDirection(SPad::LEFT), 1.0f},
        {pad->GetDirection(SPad::RIGHT), -1.0f},
        {pad->GetDirection(SPad::UP), 300.0f},
        {pad->GetDirection(SPad::DOWN), -300.0f},
    };
    for (const auto& m : moves) {
        if (m.counter != 0) continue;
        t += m.step;
        // Restarts the track instead of advancing it, because events toggle visibility and a step
        // back is only right after a full rebuild. The steps add up: at 1000, LEFT and UP pressed
        // together give 1001, then 1301.
        map->StartCameraTrack(MapMng::kStageTrack, t);
    }
    // Any counter from 0 up means held, so this adds one frame on every MAIN, on top of the steps
    // above.
    if (pad->GetButton(kInputRun - 3) >= 0) {
        t += 1.0f;
        map->StartCameraTrack(MapMng::kStageTrack, t);
    }
}

void Stage01::ApplyVisibilityWindows(float t) {
    Window(32, t > 7800.0f);
    Window(35, t < 300.0f);
    // Both ends count, so at exactly 300 object 35 is already hidden and the clouds are shown,
    // with no gap between them.
    const bool clouds = t >= 300.0f && t <= 5000.0f;
    Window(31, clouds);
    Window(39, clouds);
    MapMng* map = GetMapMng();
    // Comes after Window(39) and is repeated every frame, so these placements end hidden whatever
    // SetVisible did to them.
    if (MapDraw* d = map->GetObject(39))
        for (uint32_t p : kHiddenClouds)
            d->SetPlacementVisible(p, false);
    // Objects 40 and 41 share one window, so the robot and its shadow appear and vanish in the
    // same frame.
    const bool robot = t >= 556.0f && t <= 776.0f;
    RobotWindow(40, robot);
    RobotWindow(41, robot);
}

void Stage01::HandleDispose(int32_t) {
    // The game-over music on channel 0 plays on.
    if (BgmMan* bgm = GetBgmMan()) bgm->StopOthers(1);
    // The map lets go of its handles before the group is emptied; the other order would leave it
    // pointing at released resources in between.
    if (MapMng* map = GetMapMng()) map->Reset();
    if (SRscMan* rsc = GetRscMan()) rsc->SetupGroup(kStageGroup, nullptr, 0);
}
