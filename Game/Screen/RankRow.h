#pragma once
// One row of the ranking browser: an entry formatted into ten labels and up to five
// animated sprites (background, portraits, variant badges). It slides in from its side,
// pulses while it is the entry just made, and drops and fades out when the table changes.
#include "Game/Core/Ranking.h"
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/Toolkit/TextLabel.h"
#include "Game/hga/HgaAnim.h"

#include <cstddef>
#include <cstdint>

// "%010u0" of the stored score: ten digits and the trailing 0 of the tens kept.
void RankScoreText(char* out, size_t size, uint32_t score);
// "STAGE:1-1" .. "STAGE:5-2", "STAGE:ALL" from stage 61 on.
void RankStageText(char* out, size_t size, int32_t stage);

class RankRow {
public:
    enum Phase : int32_t { kEntering = 0, kShown = 1, kLeaving = 2 };
    enum Label : int32_t {
        kRank,
        kSuffix,
        kName1,
        kName2,
        kAnd,
        kClass,
        kScore,
        kStage,
        kX8,
        kX8Count,
        kLabels
    };
    enum Sprite : int32_t { kBackground, kPortrait1, kBadge1, kPortrait2, kBadge2, kSprites };
    static constexpr int32_t kMoveFrames = 30;

    RankRow();
    virtual ~RankRow();

    // (Re)fills the row for the entry at a position, entering from its side.
    void FormatRankRow(int32_t row, const RankEntry* entry, bool highlight);
    void Update(int32_t step);
    void Draw(int32_t priority);
    void SetVisible(bool flag) { m_visible = flag ? 1 : 0; }
    bool IsVisible() const { return m_visible != 0; }
    void SetPhase(int32_t phase) {
        m_phase = phase;
        m_timer = 0;
    }
    int32_t GetPhase() const { return m_phase; }
    void ReleaseSprites();

private:
    // Tests read the state below through it.
    friend class RankRowProbe;

    HgaSprite* NewSprite(int32_t sprite, SRsc* pack, int32_t item);
    void SetPortrait1(int32_t id);
    void SetPortrait2(int32_t id);
    void SetDuetPortraits(int32_t id1, int32_t id2);
    void Place();

    int32_t m_row = 0;
    const RankEntry* m_entry = nullptr;
    int32_t m_portraitIndex[2] = {-1, -1};
    uint8_t m_highlight = 0;
    int32_t m_frameCounter = 0;
    SpriteBatchRenderer m_batch;
    HgaAnim m_anims[kSprites];
    HgaSprite* m_sprites[kSprites] = {};
    SVec4 m_baseColour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_timer = 0;
    int32_t m_phase = kEntering;
    uint8_t m_duet = 0;
    float m_x = 0.0f, m_y = 0.0f;
    uint8_t m_visible = 0;
    float m_opacity = 0.0f;
    TextLabel m_labels[kLabels];
};
