#pragma once
// A caption above the ranking table: which character (with its emblem), which difficulty,
// or the two-player table, on a stretchable frame.
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"

#include <cstdint>

// Captions 0-9 the characters in browser order, 10-12 the difficulties, 13 the two-player
// table.
inline constexpr int32_t kRankDuetCaption = 13;
// The caption of a ranking slot and of a ranking difficulty.
int32_t RankSlotCaption(int32_t slot);
int32_t RankDifficultyCaption(int32_t difficulty);

class RankCharPanel {
public:
    RankCharPanel();
    virtual ~RankCharPanel();

    void SetCaption(int32_t index);
    void SetPos(float x, float y) {
        m_x = x;
        m_y = y;
    }
    void Draw(int32_t textPriority, int32_t framePriority, int32_t spritePriority);
    void ReleaseSprites();

private:
    // Tests read the state below through it.
    friend class RankCharPanelProbe;

    enum { kEmblem, kDuetCaption, kCaption, kSprites };
    SGpObj_PrimDT m_frame;
    SpriteBatchRenderer m_batchA; // drawn at the text priority
    SpriteBatchRenderer m_batchB; // drawn at the sprite priority
    HgaAnim m_anims[4];
    HgaSprite* m_sprites[kSprites] = {};
    float m_x = 0.0f, m_y = 0.0f;
    int32_t m_caption = 0;
};
