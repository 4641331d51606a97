#pragma once
// The character selection: each player picks a grid slot (the character) and then one of
// its two familiar types on a panel of its own, while the real player object flies beside
// the character's big face. A second player may join once. When everybody has decided
// the players are created for the play and the next scene is asked for; a cancel goes
// back to the mode select.
#include "Game/Screen/CellQuads.h"
#include "Game/Screen/CharSelFace.h"
#include "Game/Toolkit/FadeValue.h"
#include "Game/Toolkit/Tween.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Game;
class Player;

class CharSelect : public SProc {
public:
    class SelectInfo;
    enum State : int32_t {
        kSelecting = 0,
        kAllDecided = 1,
        kConfirmed = 2,
        kJoining = 3,
        kCancelAsked = 4,
        kCancelled = 5,
    };
    // Slots the cursor can stop on.
    static constexpr int32_t kSlotOspel = 0, kSlotZaline = 1, kSlotVaro = 5;
    static constexpr int32_t kLayers = 5;
    static constexpr int32_t kExitFrames = 60;
    static constexpr int32_t kJoinFrames = 20;
    // User events to the panels.
    static constexpr int32_t kEventJoin = 8, kEventFreeze = 11;
    static constexpr float kAloneShift = 209.0f;

    ~CharSelect() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t who) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // --- What the panels call; side is 0 or 1.
    bool IsPresent(int32_t side) const { return LayerChildCount(side) > 0; }
    int32_t PanelCount() const { return CountChildren(); }
    int32_t GetDecidedCount() const { return m_decidedCount; }
    void Decide(int32_t) { ++m_decidedCount; }
    int32_t GetCursor(int32_t side) const { return m_cursor[side & 1]; }
    void SetBlink(int32_t side, bool on) { m_blinkOn[side & 1] = on ? 1 : 0; }
    SVec2* GetPanelOffset(int32_t side) { return &m_panelOffset[side & 1]; }
    void SetPanelOffset(int32_t side, const SVec2* offset) { m_panelOffset[side & 1] = *offset; }
    void MoveHorizontal(int32_t side, int32_t dir);
    void MoveUp(int32_t side);
    void MoveDown(int32_t side);
    void SetVariant(int32_t side, int32_t v);
    void AddJoinPanel();
    void RequestCancel() {
        if (m_state < kCancelAsked) m_state = kCancelAsked;
    }

    // --- The picture.
    int32_t AddQuad(const SGpCell& cell, int32_t layer, const SVec2* position, const SVec2* offset,
                    const SVec4* colour, uint8_t flipA, uint8_t flipB);
    void BuildGrid();
    void BuildSide(int32_t side);

private:
    // Tests read the state below through it.
    friend class CharSelectProbe;

    bool Present(int32_t side) const { return IsPresent(side) && m_cursor[side & 1] >= 0; }
    bool OtherAbsent(int32_t side) const { return m_cursor[(side & 1) ^ 1] < 0; }
    void SetCursorTo(int32_t side, int32_t slot);
    void SpawnPreview(int32_t side, bool alone);
    void OnCursorChanged(int32_t side);
    void NormalizeCursor(int32_t side, bool force);
    void StartFace(int32_t side);
    void Start(Game& game);
    void TakeJoin(Game& game);
    void StepJoin(Game& game);
    void RebuildPicture();
    void ToggleGuide(Game& game);
    void SetPanels(Game& game);
    void Commit(Game& game);
    void SetPreviewPose(int32_t side, int32_t pose);
    void PlaySe(int32_t voice);

    int32_t m_decidedCount = 0;
    int32_t m_state = kSelecting;
    int32_t m_cursor[2] = {-1, -1};
    int32_t m_variant[2] = {-1, -1};
    int32_t m_blinkTimer[2] = {0, 0};
    SVec2 m_panelOffset[2] = {{0, 0}, {0, 0}};
    CellQuads m_layers[kLayers];
    FadeValue m_faceOpacity[2];
    SGpObj_PrimLineFlat m_guideLines;
    Tween m_mainTween{};
    Tween m_faceTween[2]{};
    Tween m_sideTween[2]{};
    CharSelFace m_face[2];
    uint8_t m_blinkOn[2] = {1, 1};
    int32_t m_started = 0;
    uint8_t m_joining = 0;
    int32_t m_joinPanelSide = 0;
    int32_t m_joinSide = 0;
    int32_t m_joinCounter = 0;
    uint8_t m_guideOn = 0;
};
