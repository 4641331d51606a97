#pragma once
// The root process of the game. It owns every other game process as a child, holds the
// state all modules share (settings, play state and records, game parameters, draw-
// priority packets, pads, camera matrices), decides each frame which of its child layers
// are stepped, opens the pause menu and, at the end of each frame, takes at most one
// scene request and creates the next screen, stage or test.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/FadeRecord.h"
#include "Game/Core/GameCamera.h"
#include "Game/Core/GameParamBlock.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/GradientOverlay.h"
#include "Game/Core/PauseMenu.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/SGpObj_Material.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Core/SceneTable.h"
#include "Game/Core/StageRecord.h"
#include "Game/Toolkit/FrameSpriteBatch.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SGpText.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <vector>

class Player;
struct StageStartRow;

// The Game's child layers.
enum GameLayer : uint32_t {
    GAME_LAYER_HIT = 0,     // collision manager
    GAME_LAYER_PLAYER = 1,  // the players
    GAME_LAYER_ZAKO = 2,    // small enemies
    GAME_LAYER_UNUSED = 3,  // holds no process
    GAME_LAYER_ESHOT = 4,   // enemy shots and bullet emitters
    GAME_LAYER_SCREEN = 5,  // current screen or test module, residents, pause menu
    GAME_LAYER_STAGE = 6,   // the stage and stage-like tests
    GAME_LAYER_MANAGER = 7, // player shots, items, effects, oni, map
    GAME_LAYER_OVERLAY = 8, // the stage's title overlays
    GAME_LAYER_COUNT = 9,
};

// Play-field edges in screen space (origin at the centre, y down).
inline constexpr float kScreenLeft = -240.0f;
inline constexpr float kScreenRight = 240.0f;
inline constexpr float kScreenTop = -320.0f;
inline constexpr float kScreenBottom = 320.0f;
inline float ScreenLeft() {
    return kScreenLeft;
}
inline float ScreenRight() {
    return kScreenRight;
}
inline float ScreenTop() {
    return kScreenTop;
}
inline float ScreenBottom() {
    return kScreenBottom;
}

inline constexpr int32_t kGamePads = 5;
inline constexpr int32_t kSystemPad = 2; // the keyboard's pad of the menus

// View modes: the portrait window, normal full screen, and full screen turned a quarter
// turn either way.
inline constexpr int32_t kViewModes = 4;

class Game : public SProc {
public:
    // The six matrices, in their order.
    enum MatrixIndex : int32_t {
        kBaseView = 0,
        kFieldTransform = 1,
        kCharacterMatrix = 2,
        kMapCamera = 3,
        kFieldView = 4,
        kFieldViewInverse = 5,
    };
    // Game phases.
    enum Phase : int32_t { kPhasePlay = 0, kPhaseHeld = 1, kPhaseFrozen = 2, kPhaseGameOver = 3 };
    // The build's read-cache flags: bit 0 gives the cache archive a 32 MB heap.
    static constexpr int32_t kCacheFlags = 3;
    static constexpr float kFadeFactorBase = 0.0625f;
    static constexpr int32_t kFadeFactorLength = 300;

    Game();
    ~Game() override;

    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // The one Game while it exists (GameCreate builds it).
    static Game* Instance() { return s_instance; }

    // --- Shared records.
    PlayState* GetPlayState() { return &m_playState; }
    const PlayState* GetPlayState() const { return &m_playState; }
    GameSettings* GetSettings() { return &m_settings; }
    const GameSettings* GetSettings() const { return &m_settings; }
    PlayRecord* GetPlayRecord(int32_t side) { return &m_playRecords[side]; }
    float GetExtendProgress() const { return m_playState.extendProgress; }
    GameParamBlock* GetParamBlock() { return &m_paramBlocks[m_paramIndex]; }
    void SetParamIndex(int32_t i) { m_paramIndex = i & 1; }
    StageRecordBlock& GetStageRecordBlock() { return m_stageRecordBlock; }
    int32_t* GetBossBonusCounts() { return m_bossBonusCounts; }

    // --- Play state and records.
    void InitPlayState();
    void ResetPlayState();
    void ResetPlayRecord(int32_t side);
    void ResetStageCounters(int32_t side);
    void CopyPlayRecord(int32_t sourceSide);

    // --- Pads.
    static SPad* GetPadRaw(int32_t slot);
    // A player below 2 maps through the 1P/2P swap; other values are slots already.
    int32_t PadIndex(int32_t player) const;
    SPad* GetPad(int32_t player) { return GetPadRaw(PadIndex(player)); }

    // --- Flags, phase, scene.
    bool IsPaused() const { return m_paused != 0; }
    bool IsPractice() const { return m_playState.practice.State() >= PracticeSettings::kRunning; }
    bool IsTimeStopped() const { return m_timeStopped != 0; }
    void SetTimeStop(bool stop) { m_timeStopped = stop ? 1 : 0; }
    bool IsSlowMotion() const { return m_slowMotion != 0; }
    // In slow motion: whether this frame is one on which the world moves.
    bool IsSlowMotionStep() const { return m_slowStep != 0; }
    int32_t GetPhase() const { return m_phase; }
    bool IsContinuePhase() const { return m_phase == kPhaseFrozen; }
    // The raw phase word; the phase rules set it with their side effects.
    int32_t& PhaseWord() { return m_phase; }
    int32_t GetSceneId() const { return m_sceneId; }
    void SetSceneId(int32_t id) { m_sceneId = id; }
    bool IsStageScene() const {
        return m_sceneId == kRequestProlog || m_sceneId == kRequestStage ||
               m_sceneId == kRequestStageResult;
    }
    int32_t GetViewMode() const { return m_viewMode; }
    int32_t GetScreenRotationSign() const;
    int32_t GetShotsClearedStamp() const { return m_shotsClearedStamp; }
    void SetShotsClearedStamp(int32_t frame) { m_shotsClearedStamp = frame; }

    // --- Fade factor of two small-enemy types: eases to 1.0 in 20 frames, holds until
    // the countdown runs out and falls back to the base in 60 frames.
    float GetFadeFactor() const { return m_fadeFactor; }
    void RestartFactorEnvelope();

    // --- Draw priorities. Priority i is draw-list bucket i; 44 is drawn first (farthest
    // back), 0 last. Each has a render-state set, a projection and a view.
    // Builds the 45 sets and the shared packets, then applies the current view mode.
    void BuildDrawStates();
    // Projections at the view mode's size, base view, viewport and the screen views.
    void SetViewMode(int32_t mode);
    // The per-frame views: play field, world, rotation-only and far priorities.
    void UpdateViewMatrices();
    float LayerDepth(int32_t i) const { return m_layerDepths[i]; }
    // The distance a priority starts with (0 outside 0..44).
    static float InitialLayerDepth(int32_t i);
    // The stage's timeline moves priorities 31 to 42; SetViewMode then makes their
    // projections follow.
    void SetLayerDepth(int32_t i, float distance) { m_layerDepths[i] = distance; }
    SGpObj_StateSet* GetDrawState(int32_t i) { return &m_drawStates[i]; }
    SGpObj_View* GetView(int32_t i) { return &m_views[i]; }
    SGpObj_ClipRange* GetClipRange(int32_t i) { return &m_clipRanges[i & 1]; }
    // The two ambient colours the map's fade sets: A and B.
    SGpObj_Ambient* GetAmbientPacket() { return &m_ambients[0]; }
    SGpObj_Ambient* GetAmbientPacket2() { return &m_ambients[1]; }
    // The batches through which effects, the HUD and the screens draw sprites at a
    // priority; the index is not checked.
    SGpSpriteBatch* GetSpriteBatch(int32_t i) { return &m_spriteBatches[i]; }
    FrameSpriteBatch* GetFrameSpriteBatch(int32_t i) { return &m_frameBatches[i]; }
    // Every batch's per-texture quads go (an area ends); their requests stay.
    void ClearDrawBatches();
    // The bitmap-font text object, set up by the resident managers' scene.
    SGpText* GetText() { return &m_text; }

    // --- Fade and overlay.
    // Fades the whole screen from its current value to target (0 black, 1 normal, 2
    // white) over frames, drawn at fadePriority + 1; 0 frames jumps at once.
    void Fade(int32_t fadePriority, float target, int32_t frames) {
        m_fade.Start(fadePriority, target, frames);
    }
    void SetOverlayMode(int32_t mode) { m_overlay.SetMode(mode); }
    void SetOverlayColor(int32_t corner, const SVec4& c) { m_overlay.SetColor(corner, c); }

    // --- Camera matrices, stage lights and view angles.
    SMatrix* GetPlayFieldMatrix() { return &m_matrices[kFieldTransform]; }
    SMatrix* GetMatrix2() { return &m_matrices[kCharacterMatrix]; }
    SMatrix* GetMatrix3() { return &m_matrices[kMapCamera]; }
    SMatrix* GetPlayFieldView() { return &m_matrices[kFieldView]; }
    SMatrix* GetPlayFieldViewInverse() { return &m_matrices[kFieldViewInverse]; }
    SGpFrame* GetSceneFrame() { return &m_sceneFrame; }
    // A fresh identity node in place of the scene frame (a stage or the demo starts).
    void ResetSceneFrame() { m_sceneFrame = SGpFrame(); }
    void ResetCamera() { m_camera.Reset(); }
    SMatrix* GetCameraMatrix() { return m_camera.GetMatrix(); }
    // Light set B, ambient B and material A from the stage's preset; a negative stage
    // changes nothing.
    void SetStageLights(int32_t stage);
    // The elevation and bearing (turns) under which the point (x, y) of priority p's
    // plane, dz in front of it, is seen.
    SVec2* PointViewAngles(SVec2* out, int32_t p, float x, float y, float dz) const;
    SVec2* ProjectVec3(SVec2* out, int32_t p, const SVec3* point) const {
        return PointViewAngles(out, p, point->x, point->y, point->z);
    }
    // The position of an object's transform as seen at priority a, from where it stands
    // at priority b; returns the scale LayerDepth (a) / depth.
    float ProjectBetweenLayers(int32_t a, int32_t b, const SMatrix& transform, SVec3* out);
    float ProjectBetweenLayersFlat(int32_t a, int32_t b, const SMatrix& transform, SVec3* out);
    // The direction in turns from (x, y) to the point kept for the side.
    float AngleToPlayer(int32_t side, float x, float y) const;

    // --- Scene requests.
    // Queues a request; it is taken at the end of a later (or this) frame's END.
    void PostRequest(int32_t id, int32_t p1, int32_t p2, int32_t p3, int32_t p4);
    // Takes the oldest request when no load is pending and creates what it names.
    void DispatchRequests();
    const std::vector<SceneRequest>& GetRequests() const { return m_requests; }
    // Creates one process of a class on a child layer (the dispatcher's step, and the
    // practice start's stage); traces when the class is not built.
    void CreateScene(SceneClass cls, uint32_t layer, int32_t arg);

    // Abandons the current play: stage objects, HUD, players; posts two empty requests.
    void AbortPlay();
    // Called by the graphic manager after presenting: keeps the frame-skip flag clear.
    void CountPlayFrames();

    // --- Players in play.
    void CreatePlayer(int32_t side, int32_t factoryIndex, int32_t characterId, int32_t character);
    void KillPlayer(int32_t side);
    Player* GetPlayer1() const;
    Player* GetPlayer2() const;
    Player* GetPlayer(int32_t side) const;
    bool IsPlayerActive(int32_t side);
    bool IsPlayer1Active() { return IsSideActive(0); }
    bool IsPlayer2Active() { return IsSideActive(1); }
    bool IsPlayerPresent(int32_t side) const;
    bool IsPlayerInView(int32_t side) const;
    int32_t PickTargetInView() const;
    Player* PickPlayerInView() const;
    // The pick for a given draw r of RandSigned: side 1 first when r >= 0.
    int32_t PickTargetFor(float r) const;
    void KillAllPlayerShots();
    float GetPlayerStatusFloat(int32_t side) const;

    // A new world-transform packet in the current frame's packet buffer (identity until
    // set); null when the buffer is full or there is none.
    static SGpObj_World* NewStatePacket();

private:
    friend class GameProbe;

    bool IsSideActive(int32_t side);
    void ControlPause();
    void TakePauseResult();
    void StepLayers(int32_t event);
    void StepFadeFactor();
    void SetUpFieldQuads();
    void EnterBatches();
    void StepLoopSound();
    // The dispatcher's table.
    void ActOnRequest(const SceneRequest& request);
    void StartStage(const SceneRequest& request);
    void StartDemo(const SceneRequest& request);
    void StartFromRow(const StageStartRow& row, const SceneRequest& request);

    // The block the stage-record file stores and restores verbatim.
    StageRecordBlock m_stageRecordBlock{};
    int32_t m_bossBonusCounts[2] = {0, 0};
    uint8_t m_paused = 0;
    int32_t m_sceneId = 0;
    std::vector<SceneRequest> m_requests;
    GameSettings m_settings{};
    PlayState m_playState{};
    PlayRecord m_playRecords[2]{};
    GameParamBlock m_paramBlocks[2]{};
    int32_t m_paramIndex = 0;
    int32_t m_viewMode = 0;
    SMatrix m_matrices[6];
    SGpFrame m_sceneFrame;
    GameCamera m_camera;
    FadeRecord m_fade;
    GradientOverlay m_overlay;
    SGpObj_StateSet m_drawStates[kDrawPriorities];
    SGpObj_Projection m_projections[kDrawPriorities];
    SGpObj_View m_views[kDrawPriorities];
    // Shared state packets set up with the draw priorities and the stage lights.
    SGpObj_Viewport m_viewport;
    SGpObj_ClipRange m_clipRanges[2];
    SGpObj_AlphaTest m_alphaTest;
    SGpObj_Light m_lights[3];
    SGpObj_Ambient m_ambients[3];
    SGpObj_Material m_materials[2];
    SGpObj_Fog m_fogs[2];
    // The opaque black quad over the play field, drawn first, and the dark-blue mask
    // over everything outside it, drawn among the last.
    SGpObj_PrimDQuad m_fieldQuad;
    SGpObj_PrimDQuad m_borderMask;
    SGpSpriteBatch m_spriteBatches[kDrawPriorities];
    FrameSpriteBatch m_frameBatches[kDrawPriorities];
    SGpText m_text;
    SPad m_pads[kGamePads];
    SVec4 m_sidePoints[2];
    uint8_t m_timeStopped = 0;
    uint8_t m_slowMotion = 0;
    int32_t m_slowInterval = 0;
    int32_t m_slowCounter = 0;
    uint8_t m_slowStep = 0;
    int32_t m_phase = 0;
    float m_fadeFactor = 0.0f;
    float m_fadeFactorStart = 0.0f;
    float m_fadeFactorBase = 0.0f;
    int32_t m_fadeCountdown = 0;
    int32_t m_fadeLength = 0;
    int32_t m_shotsClearedStamp = 0;
    PauseMenu m_pauseMenu;
    // The distance of each priority's plane, the one the projection shows 1:1.
    float m_layerDepths[kDrawPriorities];

    static Game* s_instance;
};

// The program's one Game, built after the persistent managers and torn down before them;
// Game::Instance is the one pointer to it. GameCreate returns the existing Game when there
// is one; GameDestroy also empties the player table.
Game* GameCreate();
void GameDestroy();

// Set by the application when its window gains the input focus (and by the stage after a
// long load); Game::CountPlayFrames clears it.
extern uint8_t RefocusFlag;
