#pragma once
// The screen that closes a play: its statistics, stage grades, class and (in director's
// mode) title beside the players' portraits. It files the play in the ranking when nobody
// continued, runs the name entry as its child, saves the ranking file and asks for the
// ranking browser.
#include "Game/Core/Ranking.h"
#include "Game/Screen/ResultRules.h"
#include "Game/Toolkit/LinearTween.h"
#include "Game/Toolkit/TextLabel.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Game;
class PrimEntryA;
class SRsc;
struct SGpCell;

class GameResult : public SProc {
public:
    enum State : int32_t {
        kLoading = -1,
        kBuilding = 0,
        kReveal = 1,
        kHold = 2,
        kNameOrFade = 3,
        kWaitName = 4,
        kLeaving = 5,
    };
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kMusicTrack = 19;
    static constexpr uint32_t kMusicSwitchWaitMs = 15;

    GameResult();
    ~GameResult() override;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t) override {}

private:
    // Tests read the state below through it.
    friend class GameResultProbe;

    static constexpr int32_t kPortraitTween = kRows;
    void SetUpLabels();
    void BuildSprites(Game& game);
    void BuildBands();
    void ReleaseSprites();
    void SwitchMusic();
    bool ConfirmPressed(Game& game) const;
    // Queues the face picture of a factory index into slot; false when it has none.
    bool QueueFace(SRsc** slot, int32_t factoryIndex);
    void ApplyTweens();
    void PlacePortraits(float t);
    PrimEntryA* NewSprite(Game& game, const SGpCell& cell, float x, float y);

    int32_t m_state = kLoading;
    int32_t m_counter = 0;
    int32_t m_playerMode = 0;
    int32_t m_mainPlayer = 0;
    uint8_t m_continued = 0;
    LinearTween m_tweens[kRows + 1]{};
    TextLabel m_headings[kRows];
    TextLabel m_values[8];
    TextLabel m_stageLabels[kResultStages];
    TextLabel m_classText;
    PrimEntryA* m_rowImages[kRows] = {};
    PrimEntryA* m_gradeImages[kResultStages] = {};
    PrimEntryA* m_classImage = nullptr;
    SGpObj_PrimD m_bands;
    int32_t m_class = 0;
    int32_t m_title = 0;
    int32_t m_faceCount = 1;
    int32_t m_faceIndex[2] = {-1, -1}; // factory index of each panel's portrait
    SGpObj_PrimDTQuadV m_portraits[2];
    RankEntry m_entry{};
};

SProc* CreateGameResult();
