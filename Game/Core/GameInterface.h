#pragma once
// The in-game HUD, a persistent process on the Game's layer 5. It draws each side's panel
// (score with the continue digit, plate, bomb stock, lives, x8 counter, soft colour bars,
// tension gauge), the multiplier popups over kills, the boss timer with its ring and,
// through the boss gauge it adds as a static child on its child layer 3, the boss's life;
// in draw mode 1 a scrolling background behind the front-end screens. A side not in play
// shows its prompt or the join-in selector through which a second player enters; a side
// out of lives gets the continue countdown or the game over, both as children on layer 0.
#include "Game/Core/BossInterface.h"
#include "Game/Core/Characters.h"
#include "Game/Core/CountdownDigits.h"
#include "Game/Core/HudPopup.h"
#include "Game/Core/HudSpriteList.h"
#include "Game/Core/PanelState.h"
#include "Game/Toolkit/TextLabel.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Push.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class Boss;
class Continue;
class Player;
class PrimEntryA;
struct SGpCell;
struct SpriteFont;

class GameInterface : public SProc {
public:
    static constexpr int32_t kChildLayers = 4;
    static constexpr uint32_t kBossGaugeLayer = 3;
    static constexpr int32_t kSpriteCapacity = 256;
    static constexpr int32_t kPopupCapacity = 128;
    static constexpr int32_t kTimerFadeFrames = 60;
    static constexpr int32_t kStockSlots = 5, kLifeSlots = 3;
    static constexpr uint32_t kContinueLayer = 0;
    static constexpr int32_t kJoinFrames = 1200;
    static constexpr int32_t kJoinSpritesPerSide = 6;
    // The character numbers a join chooses from; the third only while unlocked.
    static constexpr int32_t kJoinCharacters[3] = {kCharacterVaro, kCharacterZaline,
                                                   kCharacterOspel};
    // The join selector's sprites of a side.
    enum JoinSprite : int32_t {
        kJoinPortrait,
        kJoinChosenType,
        kJoinOtherType,
        kJoinLeftArrow,
        kJoinRightArrow,
        kJoinTypeArrow,
    };
    // The four cells of the character select a join draws: the type tabs 0 and 1, the
    // arrow and its mirror image.
    enum JoinCell : int32_t { kCellType0, kCellType1, kCellArrow, kCellArrowMirrored };
    // Anchor indices: eight a side, then the bars.
    enum Anchor : int32_t {
        kAnchorScore,
        kAnchorPlate,
        kAnchorStockCaption,
        kAnchorStockMarks,
        kAnchorLifeMarks,
        kAnchorLifeCaption,
        kAnchorX8Caption,
        kAnchorX8Counter,
        kAnchorsPerSide,
        kAnchorStockBars = 2 * kAnchorsPerSide, // 1P, 2P
        kAnchorLifeBars = kAnchorStockBars + 2, // 1P, 2P
        kAnchorCount = kAnchorLifeBars + 2,
    };

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    // The join sprites go back while the Game's sprite batches still hold them.
    void HandleDispose(int32_t arg) override;

    // --- What the screens, the Game and the bosses call.
    void SetDrawMode(int32_t mode) { m_drawMode = mode; }
    int32_t DrawMode() const { return m_drawMode; }
    void ShowPanels() { m_panelsShown = 1; }
    void HidePanels() { m_panelsShown = 0; }
    // A side's PanelState.
    void SetSlotState(int32_t side, int32_t state);
    int32_t SlotState(int32_t side) const;
    void ResetSlots();
    void AttachBossGauge(Boss* boss) { m_bossGauge.AttachBoss(boss); }
    void AttachBossHpList(Boss* boss, const int32_t* list) { m_bossGauge.AttachHpList(boss, list); }
    void ShowBanner(int32_t index) { m_bossGauge.ShowBanner(index); }
    void ShowBossTimer(int32_t frames);
    void SetBossTimer(int32_t frames) { m_bossTimerValue = frames; }
    void SetBossTimerMode(int32_t mode);
    void EndBossDisplay();
    void ClearBossDisplay();
    // A multiplier popup of kind 2..8 at a position; other kinds change nothing.
    void SpawnPopup(int32_t side, const SVec4* position, int32_t kind, uint8_t large);
    void ClearPopups() { m_popups.FreeAll(); }
    void UpdatePopups();
    // The Game calls it for both sides when play is abandoned; the HUD keeps nothing a
    // side would need reset.
    void ResetSide(int32_t) {}
    // Five entry points the HUD keeps without behaviour and one that answers 1; nothing
    // calls them.
    void ReservedHookA() {}
    void ReservedHookB() {}
    void ReservedHookC() {}
    void ReservedHookD() {}
    void ReservedHookE() {}
    int32_t ReservedQuery() const { return 1; }

    // --- Panel states 2..12: prompts and the join-in.
    // The fonts of the prompt lines and the select screen's join cells (four, in JoinCell
    // order); the front end hands them in at install. Without them no prompt or join
    // sprite shows.
    static void SetScreenTables(const SpriteFont* prompt, const SpriteFont* secondLine,
                                const SGpCell* joinCells);
    void SetJoinCharacter(int32_t side, int32_t index);
    void SetJoinTimer(int32_t side, int32_t frames);
    PrimEntryA* GetJoinSprite(int32_t side, int32_t i) const {
        return m_joinSprites[(side & 1) * kJoinSpritesPerSide + i];
    }
    // Both controllers assigned and not in practice.
    static bool PromptsVisible();
    static bool IsPairAllowed(int32_t a, int32_t b);
    void PrintPrompt(TextLabel& label, float x, float y, const char* text);
    // What a side not in state 1 shows.
    void DrawSideState(int32_t side);
    // The join-in input of one side (END).
    void JoinInput(int32_t side);
    void ConfirmJoin(int32_t side);

    // --- Game over and continue.
    void OnGameOver(int32_t side);
    void OnContinueResult(bool timedOut);
    void KillContinue();
    void StartGameOver();
    // The stage result as the HUD's child, for the first side present (nothing when no
    // side is). Nothing calls it: the scene dispatcher starts the stage result.
    void StartStageResult();
    static void RestoreSeVolume();

    // --- The panels (what DRAW builds for a side in state 1).
    void LayoutPanels(int32_t layout);
    static bool IsPlayingState(int32_t state) { return state != 0 && state != 8 && state != 9; }
    // The side's player when it is in state 1 and plays; null otherwise.
    Player* PanelPlayer(int32_t side) const;
    void DrawPanel(int32_t side);
    void DrawScore(int32_t side);
    void DrawMarks(int32_t side, int32_t count, int32_t slots, float spacing, int32_t slotCell,
                   int32_t markCell, Anchor anchor);
    void DrawX8Counter(int32_t side, int32_t value);
    // The strips of a side's stock (or life) bars; returns how many are in use.
    int32_t BuildBars(SGpObj_PrimD& strips, int32_t side, bool life, int32_t count);
    void BuildTensionFrames();
    void BuildTensionBar(int32_t side, int32_t counter);
    // The panel opacities from where the ships are.
    void FadePanels();
    // The score text: the score with the continue digit, or the digit alone at score 0.
    static std::string ScoreText(uint32_t score, int32_t continues);
    // x of the first character of a text of n characters right-aligned from an anchor.
    static float ScoreStart(float anchorX, int32_t n) { return anchorX + float(10 - n) * 14.0f; }
    static float X8Start(float anchorX, int32_t n) { return anchorX + float(5 - n) * 14.0f; }

private:
    // Tests read the state below through it.
    friend class GameInterfaceProbe;

    void SetupBackground();
    void EnterPanels();
    void SetupPrompts();
    void CreateJoinSprites();
    void HideJoinSprites(int32_t side, uint32_t mask);
    void ShowJoinCharacter(int32_t side, bool arrows);
    void ShowJoinType(int32_t side);
    void StepJoinCharacter(int32_t side, int32_t dir);
    void ShowGameOverAt(int32_t side);

    PrimEntryA* m_joinSprites[2 * kJoinSpritesPerSide] = {};
    HudSpriteList m_sprites;
    int32_t m_panelState[2] = {kPanelNone, kPanelNone};
    int32_t m_joinCharacter[2] = {-1, -1};
    int32_t m_joinType[2] = {-1, -1};
    int32_t m_joinTimer[2] = {-1, -1};
    int32_t m_drawMode = 0;
    SGpFrame m_backgroundFrame;
    SGpObj_Model m_backgroundModel;
    SGpObj_PrimDQuadV m_backgroundShade;
    SVec2 m_anchors[kAnchorCount];
    SGpObj_PrimD m_lifeBars[2];
    SGpObj_PrimD m_stockBars[2];
    SGpStateSave m_stateSave;
    SGpStateRestore m_stateRestore;
    LivePool<HudPopup> m_popups;
    int32_t m_bossTimerValue = 0;
    int32_t m_bossTimerMode = 2;
    int32_t m_bossTimerFade = 0;
    float m_panelOpacity[2] = {1.0f, 1.0f};
    float m_panelOpacityTarget[2] = {1.0f, 1.0f};
    SGpObj_PrimDTQuad m_tensionInner[2];
    SGpObj_PrimDQuadV m_tensionBar[2];
    SGpObj_PrimDTQuad m_tensionOuter[2];
    // The tension counter each side's bar was last built for.
    int32_t m_tensionSeen[2] = {-1, -1};
    CountdownDigits m_countdowns[3];
    uint8_t m_panelsShown = 0;
    bool m_backgroundBound = false;
    Continue* m_continue = nullptr;
    TextLabel m_prompts[4];
    BossInterface m_bossGauge;
};
