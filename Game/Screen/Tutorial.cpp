/*
 * Runs the how-to-play demonstration as a state machine driven by HandleMain: load, wait for the
 * talk script, eight steps, fade, kill. HandleInit notes who was in slot 1 and puts VARO there;
 * StartShown sets up the diagram and gauge once the resources are in. During the steps m_phase and
 * m_counter decide what StepDemo spawns and when it moves on, and each exit sets the next state
 * and releases the talk script, so pilot, talk and waves stay in step. HandleKill clears the field
 * first and calls Restore last, unless the program is quitting.
 */
#include "Game/Screen/Tutorial.h"

#include "Game/Core/Characters.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/HudQuads.h"
#include "Game/Core/Player.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PVaro.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Screen/ScreenSprite.h"
#include "Game/Screen/TutorialDefs.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Kernel/SRand.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

// Per step (phases 2 to 9): VARO's lesson state on entry is the step's index, the counter
// from which a shot ends it (0: at once) and the counter it ends on by itself after.
struct StepRow {
    int32_t shotFrom;
    int32_t limit;
};
// Row 0 as an example: a shot at counter 60 is ignored, one at 61 or later ends the step, and
// without a shot it ends at counter 361, the first value above the limit.
constexpr StepRow kSteps[8] = {{61, 360}, {0, 300},   {0, 400}, {0, 480},
                               {0, 480},  {110, 300}, {0, 300}, {0, 300}};
// Counter values of step 5 at which a bullet emitter is created.
constexpr int32_t kEmitterFrames[2] = {60, 180};
// Counter values at which the later waves start over: the early one in step 6, the late one in
// steps 8 and 9.
constexpr int32_t kRestartEarly = 150, kRestartLate = 210;
constexpr uint32_t kSilenceWaitMs = 15;
constexpr float kSpriteScale = 0.75f;
constexpr int32_t kShotsOfSideOne = 0;
// The gauge: the frame's and the cover's top-left corners, the bar's, its size at full
// tension and its two colours.
constexpr float kFrameX = -240.0f, kFrameY = -314.0f, kCoverX = -212.0f, kCoverY = -310.0f;
constexpr float kBarX = -232.0f, kBarY = -310.0f, kBarW = 180.0f, kBarH = 8.0f;
// The tensionTimer value that fills the bar; the width is not clamped, so a larger value would
// draw past kBarW.
constexpr float kFullTension = 600.0f;

// The scripted VARO's lessons; another player in slot 1 has none to give.
void SetLessonOfVaro(Player& player, int32_t state) {
    if (auto* varo = dynamic_cast<PVaro*>(&player)) varo->SetTutorialState(state);
}
bool VaroShowsButton(const Player& player, int32_t button) {
    const auto* varo = dynamic_cast<const PVaro*>(&player);
    return varo && varo->GetButtonShown(button) != 0;
}
int32_t VaroGuideVariant(const Player& player) {
    const auto* varo = dynamic_cast<const PVaro*>(&player);
    return varo ? varo->GetGuideVariant() : 0;
}

// The default calls. g_pilot is a writable copy of them, so a test can swap single entries and
// ResetTutorialHooks can put them all back.
constexpr TutorialPilot kVaroPilot = {&SetLessonOfVaro, &VaroShowsButton, &VaroGuideVariant};
constinit TutorialPilot g_pilot = kVaroPilot;

// Lambdas without captures convert to the plain function pointers of TutorialTalk. Each asks for
// the event manager when it is called, so no pointer to it is kept here.
constexpr TutorialTalk kEventMan = {
    [](int32_t kind) { GetEventMan()->StartScript(kind); },
    [] {
        EventMan* e = GetEventMan();
        return e->GetState();
    },
    [] {
        EventMan* e = GetEventMan();
        return e->GetStep();
    },
    [] { GetEventMan()->SignalAdvance(); },
    [] { GetEventMan()->RequestSkip(); },
};
constinit TutorialTalk g_talk = kEventMan;

// Null both for a resource pointer that is still null and for a resource of another type; callers
// then use an empty entry list or fire nothing.
const ZakoRsc* Zak(SRsc* rsc) {
    return dynamic_cast<const ZakoRsc*>(rsc);
}

} // namespace

TutorialPilot& GetTutorialPilot() {
    return g_pilot;
}

TutorialTalk& GetTutorialTalk() {
    return g_talk;
}

void ResetTutorialHooks() {
    g_pilot = kVaroPilot;
    g_talk = kEventMan;
}

Tutorial::~Tutorial() {
    ReleaseSprites();
}

// The joined flag is checked as well as the pad, so the buttons of a side that nobody plays cannot
// end a step.
bool Tutorial::ShotPressed(int32_t player) {
    Game* game = Game::Instance();
    const SPad* pad = game->GetPad(player);
    return pad && game->GetPlayState()->joined[player] && pad->GetShot() == 0;
}

bool Tutorial::StartPressed(int32_t player) {
    Game* game = Game::Instance();
    const SPad* pad = game->GetPad(player);
    return pad && game->GetPlayState()->joined[player] && pad->GetStart() == 0;
}

bool Tutorial::AnyShot() {
    return ShotPressed(0) || ShotPressed(1);
}

void Tutorial::HandleInit(int32_t) {
    SetName("Tutorial");
    Seams<HudCalls>().hidePanels();
    m_phase = kLoading;
    m_counter = 0;
    LoadScreenList(1, TutorialRscList);
    Game* game = Game::Instance();
    const Player* before = game->GetPlayer1();
    // The identity is copied out before KillPlayer(0) removes this player. With slot 1 empty,
    // m_saved keeps its -1 values and Restore creates nobody.
    if (before) {
        const PlayerStatus* s = before->GetStatus();
        m_saved[0] = s->factoryIndex;
        m_saved[1] = s->characterId;
        m_saved[2] = s->character;
    }
    game->KillPlayer(0);
    game->CreatePlayer(0, FactoryIndexOf(kCharacterVaro, 0), CharacterIdOf(kCharacterVaro, 0),
                       kCharacterVaro);
    if (Player* varo = game->GetPlayer1()) varo->SetState(kPlayerTutorialState, 0);
    // Written after CreatePlayer so that the flag tells whether a real player was here, not that
    // VARO now fills the slot. ShotPressed and StartPressed depend on it.
    game->GetPlayState()->joined[0] = before ? 1 : 0;
    ReleaseSprites();
    SetResult(0);
}

void Tutorial::Lesson(int32_t state) {
    Game* game = Game::Instance();
    if (Player* varo = game->GetPlayer1()) g_pilot.setLesson(*varo, state);
}

void Tutorial::SetupGauge() {
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    const SGpCell& frame = HudCells[kHudTensionOuter];
    const SGpCell& cover = HudCells[kHudTensionInner];
    // Each primitive is allocated only while it has no quad, so a repeated call reuses it. Frame
    // and cover never move and are placed once here; the bar gets its rectangle in HandleDraw.
    if (m_gaugeFrame.GetPrimCount() < 1) m_gaugeFrame.Alloc(1);
    if (m_gaugeCover.GetPrimCount() < 1) m_gaugeCover.Alloc(1);
    if (m_gaugeBar.GetPrimCount() < 1) m_gaugeBar.Alloc(1);
    PutCellRect(m_gaugeFrame, 0, kFrameX, kFrameY, kFrameX + frame.size.x, kFrameY + frame.size.y,
                frame.uv, white);
    PutCellRect(m_gaugeCover, 0, kCoverX, kCoverY, kCoverX + cover.size.x, kCoverY + cover.size.y,
                cover.uv, white);
}

// Called once from HandleMain, when the loads are done, because the sprites need the button
// texture. It ends in kWaitScript: the steps do not start counting until the talk script is far
// enough.
void Tutorial::StartShown() {
    Game* game = Game::Instance();
    game->Fade(0, 1.0f, 60);
    HudCalls& hud = Seams<HudCalls>();
    hud.setDrawMode(1);
    hud.clearPopups();
    SetupGauge();
    SGpSpriteBatch& batch = *game->GetSpriteBatch(kPrioScreenBack);
    // A slot may stay null when no sprite is handed out, so later code must keep testing m_sprites
    // before use.
    const auto take = [&](int32_t slot, float x, float y, int32_t cell, float alpha) {
        m_sprites[slot] = TakeScreenSprite(batch, x, y, &TutorialButtonCells[cell], alpha);
        if (m_sprites[slot]) m_sprites[slot]->scale = SVec2(kSpriteScale, kSpriteScale);
    };
    for (int32_t i = 0; i < 2; ++i) {
        const float x = kTutorialButtonX[i];
        take(kButton0 + i, x, kTutorialButtonY, kTutorialButtonUnlit, 1.0f);
        // The cells of the two labels follow each other in TutorialCell, which lets i select one.
        // The second mark starts invisible.
        take(kLabel0 + i, x, kTutorialButtonY + kTutorialLabelDrop, kTutorialLabel0 + i, 1.0f);
        take(kMark0 + i, x, kTutorialButtonY - kTutorialMarkRise, kTutorialMark,
             i == 0 ? 1.0f : 0.0f);
    }
    // Lesson 0 belongs to the first step; later lessons are set by StepDemo as it leaves a step.
    Lesson(0);
    g_talk.start(kTalkHowToPlay);
    m_phase = kWaitScript;
}

void Tutorial::HandleMain(int32_t arg) {
    Game* game = Game::Instance();
    // START counts only during the eight steps. The phase changes before the switch below, so the
    // fade case already runs in this same call and the counter must be 0 here.
    if (m_phase >= kFirstStep && m_phase <= kLastStep && (StartPressed(0) || StartPressed(1))) {
        m_counter = 0;
        m_phase = kFade;
        if (Player* varo = game->GetPlayer1()) varo->StopLoopSounds();
        g_talk.skip();
    }
    switch (m_phase) {
    case kLoading:
        if (ScreenLoadsDone()) StartShown();
        break;
    case kWaitScript:
        if (g_talk.state() == 2 && g_talk.step() >= 2) {
            m_phase = kFirstStep;
            m_counter = 0;
        }
        break;
    case kFade:
        ++m_counter;
        // The fade starts at counter 1 and the process is killed at 31, which leaves it
        // kFadeFrames frames to finish.
        if (m_counter == 1) game->Fade(0, 0.0f, kFadeFrames);
        if (m_counter == kFadeFrames + 1) {
            Kill(0);
            Seams<HudCalls>().setDrawMode(0);
        }
        break;
    // Only phases 2 to 9 may arrive here, since StepDemo indexes kSteps with the phase minus 2. A
    // new phase outside that range needs its own case.
    default:
        StepDemo();
        break;
    }
    // Passes the frame on to the child processes, among them the emitters that FireBullets
    // attaches.
    SendToChildren(EVENT_MAIN, arg);
}

void Tutorial::Leave(int32_t next, bool resetCounter) {
    // The script waits at each lesson until this releases it, so every way out of a step in
    // StepDemo has to go through here.
    g_talk.advance();
    m_phase = next;
    if (resetCounter) m_counter = 0;
}

void Tutorial::RestartWaves() {
    // Enemy shots of the previous run are removed first, so that the wave starts over on a clear
    // field.
    if (EShotMan* shots = GetEShotMan()) shots->ClearAll(false);
    const ZakoRsc* zr = Zak(TutorialLaterWaves);
    m_waves.Start(zr ? zr->GetEntryList(0) : ZakoRsc::EmptyEntryList());
}

void Tutorial::FireBullets() {
    const ZakoRsc* zr = Zak(TutorialBullets);
    const TamaRecord* pattern = zr ? zr->Tama(0) : nullptr;
    ObjPool<EShotGen>* pool = EShotGenPool();
    // The pattern is tested before Alloc, so no emitter is taken from the pool when there is
    // nothing to fire.
    EShotGen* emitter = pool && pattern ? pool->Alloc() : nullptr;
    if (!emitter) return;
    emitter->Setup(&m_bulletSource.x, pattern, 0, 0);
    CreateChild(0, emitter, 0);
    // An emitter that CreateChild did not attach has no owner and would never be freed.
    if (!emitter->GetParent()) delete emitter;
}

// The tutorial's fixtures run it without the stage's managers.
void Tutorial::ClearField(bool items) {
    // With items set, the enemies of the waves go too. Enemy shots are left alone here; step 5
    // clears those itself.
    if (items) {
        if (ItemMan* i = GetItemMan()) i->KillAll();
        m_waves.KillAllZako(0);
    }
    if (PShotMan* p = GetPShotMan()) p->KillShots(kShotsOfSideOne);
}

void Tutorial::StepDemo() {
    const int32_t step = m_phase - kFirstStep;
    const StepRow& row = kSteps[step];
    Hook();
    ++m_counter;
    // What runs during the step.
    switch (m_phase) {
    case 4:
        if (m_counter == 1) {
            // A fixed seed makes the random draws start from the same point on every showing.
            Srand(0);
            const ZakoRsc* zr = Zak(TutorialWaves);
            m_waves.Start(zr ? zr->GetEntryList(0) : ZakoRsc::EmptyEntryList());
        } else {
            m_waves.Update();
        }
        break;
    case 5:
        if (m_counter == kEmitterFrames[0] || m_counter == kEmitterFrames[1]) FireBullets();
        break;
    case 6:
        // Start takes the place of Update on these frames; on all others the running wave
        // advances.
        if (m_counter == 1 || m_counter == kRestartEarly)
            RestartWaves();
        else
            m_waves.Update();
        break;
    case 8:
        if (m_counter == 1 || m_counter == kRestartLate)
            RestartWaves();
        else
            m_waves.Update();
        break;
    case 9:
        // The counter carries on from step 8. If a shot ended that step at 100, the restart at 210
        // falls in this step; if step 8 ran out at 301, it has already happened there.
        if (m_counter == kRestartLate)
            RestartWaves();
        else
            m_waves.Update();
        break;
    default:
        break;
    }
    // Step 9's limit counts from where step 8 stopped: left at 100, it ends by itself at 401; left
    // at 301, at 601.
    const int32_t limit = m_phase == kLastStep ? m_counterAtStep9 + row.limit : row.limit;
    const bool shot = m_counter >= row.shotFrom && AnyShot();
    if (!shot && m_counter <= limit) return;
    // Leaving the step.
    switch (m_phase) {
    case 2:
        Lesson(1);
        ClearField(false);
        Leave(3);
        break;
    case 3:
        Lesson(2);
        Leave(4);
        break;
    case 4:
        Lesson(3);
        ClearField(true);
        Leave(5);
        break;
    case 5:
        Lesson(4);
        if (EShotMan* shots = GetEShotMan()) shots->ClearAll(false);
        ClearField(false);
        // Ends the bullet emitters, which are children of this process and would otherwise go on
        // firing in step 6.
        KillChildren(0);
        Leave(6);
        break;
    case 6:
        Lesson(5);
        ClearField(true);
        // The second mark is shown on entering step 7 and hidden again on entering step 8.
        SetSpriteAlpha(m_sprites[kMark1], 1.0f);
        Leave(7);
        break;
    case 7:
        Lesson(6);
        SetSpriteAlpha(m_sprites[kMark1], 0.0f);
        Leave(8);
        break;
    case 8:
        m_counterAtStep9 = m_counter;
        // Keeps the counter and sets no new lesson: step 9 prolongs step 8 with the same waves.
        Leave(9, false);
        break;
    default:
        Leave(kFade);
        break;
    }
}

void Tutorial::HandleDraw(int32_t) {
    // While loading the gauge has no quads yet, and during the fade it is no longer entered.
    if (m_phase == kLoading || m_phase == kFade) return;
    Game* game = Game::Instance();
    const Player* varo = game->GetPlayer1();
    if (!varo) return;
    for (int32_t i = 0; i < 2; ++i)
        if (PrimEntryA* s = m_sprites[kButton0 + i])
            s->cell = &TutorialButtonCells[g_pilot.buttonShown(*varo, i) ? kTutorialButtonLit
                                                                         : kTutorialButtonUnlit];
    SetSpriteX(m_sprites[kMark0], kTutorialButtonX[g_pilot.guideVariant(*varo) == 0 ? 0 : 1]);
    const PlayerStatus* s = varo->GetStatus();
    if (!s->tension) return;
    if (!game->IsContinuePhase()) {
        // A timer of 300 gives 180 * 300 / 600 = 90 units, half the bar. In the continue phase
        // this block is skipped and the bar keeps its last width.
        const float w = kBarW * float(s->tensionTimer) / kFullTension;
        const SVec2 uv[4] = {};
        // Two frames red, two frames yellow.
        const SVec4 colour =
            GetFrameCount() % 4 < 2 ? SVec4(1.0f, 0.0f, 0.0f, 1.0f) : SVec4(1.0f, 1.0f, 0.0f, 1.0f);
        PutCellRect(m_gaugeBar, 0, kBarX, kBarY, kBarX + w, kBarY + kBarH, uv, colour);
    }
    if (SGpObj_Texture* texture = HudCells[kHudTensionOuter].texture.GetTexture())
        texture->EntryPrio(kPrioScreen);
    m_gaugeFrame.EntryPrio(kPrioScreen);
    m_gaugeBar.EntryPrio(kPrioScreen);
    m_gaugeCover.EntryPrio(kPrioScreen);
}

// Called from HandleInit, HandleKill and the destructor, so it often meets slots that are already
// empty.
void Tutorial::ReleaseSprites() {
    for (PrimEntryA*& s : m_sprites)
        ReturnScreenSprite(s);
}

void Tutorial::HandleKill(int32_t) {
    ReleaseSprites();
    if (SRscMan* rsc = GetRscMan()) rsc->SetupGroup(1, nullptr, 0);
    Game* game = Game::Instance();
    // The demonstration player goes with the effects it left.
    if (auto* varo = dynamic_cast<PVaro*>(game->GetPlayer1())) varo->KillEffects();
    game->KillPlayer(0);
    if (EfxMan* efx = GetEfxMan()) efx->KillAll();
    m_waves.KillAllZako(0);
    if (EShotMan* shots = GetEShotMan()) shots->ClearAll(false);
    if (ItemMan* items = GetItemMan()) items->KillAll();
    if (PShotMan* p = GetPShotMan()) p->KillShots(kShotsOfSideOne);
    Seams<HudCalls>().clearPopups();
    KillChildren(0);
    // Both banks fall silent, the mixer is given its moment, then every voice stops.
    Links<ShellLinks>().silenceSounds();
    Seams<SoundCalls>().sleepMs(kSilenceWaitMs);
    Seams<SoundCalls>().stopAllVoices();
    Seams<SoundCalls>().stopAllEffects();
    // Last, so that the clearing above cannot touch the player that Restore creates.
    if (!Links<ShellLinks>().quitRequested()) Restore();
}

void Tutorial::Restore() {
    Game& game = *Game::Instance();
    PlayState& play = *game.GetPlayState();
    if (m_saved[0] >= 0) {
        game.CreatePlayer(0, m_saved[0], m_saved[1], m_saved[2]);
        play.joined[0] = 1;
    }
    game.ResetPlayRecord(0);
    game.ResetPlayRecord(1);
    // Keeps the playing bit and clears all the others.
    play.loopSoundFlags &= PlayState::kLoopSoundPlaying;
    play.stageCode = 11;
    // Set after both records were reset, so that the reset cannot wipe it.
    for (int32_t side = 0; side < 2; ++side)
        if (play.joined[side]) game.GetPlayRecord(side)->reachedProgress = play.progress;
    game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
    game.PostRequest(kRequestEmpty, 0, 0, 0, 0);
    if (!play.talkScriptsOn) {
        game.PostRequest(kRequestStage, play.stageCode, 0, 0, 0);
    } else {
        if (play.playMode == kPlayModePractice)
            play.stageCode = game.GetSettings()->practiceStage * 10 + 1;
        game.PostRequest(kRequestProlog, play.stageCode, 0, 0, 0);
    }
    Seams<HudCalls>().showPanels();
}
