/*
 * Builds a caption in SetCaption, then places and queues it in Draw. SetCaption writes the frame's
 * colours and texture coordinates once, and Draw rewrites just the positions, so both must walk
 * the same eight vertices in the same order. SetCaption therefore has to come before the first
 * Draw. The sprites it makes last until the next SetCaption, ReleaseSprites or the destructor.
 */
#include "Game/Screen/RankCharPanel.h"

#include "Game/Core/Ranking.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/PackSprite.h"
#include "Game/Screen/ScreenImage.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

constexpr float kTextureW = 512.0f, kTextureH = 1024.0f;
// Caption of the characters 0..9.
constexpr int32_t kCharacterCaption[10] = {5, 0, 1, 2, 9, 3, 4, 7, 8, 6};
constexpr int32_t kDifficultyCaption[3] = {12, 10, 11};
// Items of "\module\srank01".
constexpr int32_t kEmblemItem = 0, kDuetItem = 1;
// Captions 0 to 9 take items 10 to 19, and 10, 11 and 12 take items 8, 9 and 6. The two-player
// caption must not come here, as it would index past the table.
int32_t CaptionItem(int32_t index) {
    constexpr int32_t kDifficultyItems[3] = {8, 9, 6};
    return index < 10 ? 10 + index : kDifficultyItems[index - 10];
}
// The frame's texels: left cap 8, stretchable middle 6, right cap 8.
constexpr float kFrameU[8] = {0, 0, 8, 8, 14, 14, 22, 22};
constexpr float kFrameV[8] = {4, 72, 4, 72, 4, 72, 4, 72};

} // namespace

int32_t RankSlotCaption(int32_t slot) {
    if (slot < 0 || slot >= kRankCharacters) return kRankDuetCaption;
    // The tens are dropped: slots 3 and 13 both give caption 2.
    return kCharacterCaption[slot % 10];
}

int32_t RankDifficultyCaption(int32_t difficulty) {
    // A difficulty outside 0..2 is taken as 1, which gives caption 10.
    return kDifficultyCaption[difficulty >= 0 && difficulty < 3 ? difficulty : 1];
}

RankCharPanel::RankCharPanel() {
    m_frame.AllocStrips(1, 8);
}

RankCharPanel::~RankCharPanel() {
    ReleaseSprites();
}

void RankCharPanel::ReleaseSprites() {
    for (HgaSprite*& s : m_sprites)
        ReleasePackSprite(s);
}

void RankCharPanel::SetCaption(int32_t index) {
    // The old sprites go first, since make overwrites their pointers without releasing them.
    ReleaseSprites();
    m_caption = index;
    const auto make = [this](SpriteBatchRenderer& batch, int32_t sprite, int32_t item) {
        ParsePackItem(HighScoreAnims1, item, m_anims[sprite]);
        m_sprites[sprite] =
            NewPackSprite(batch, HighScoreTex, kTextureW, kTextureH, m_anims[sprite], m_x, m_y);
    };
    if (index < kRankDuetCaption) {
        m_frame.SetCursor(0, 0);
        for (int32_t v = 0; v < 8; ++v) {
            m_frame.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            m_frame.SetTexCoord(kFrameU[v] / kTextureW, kFrameV[v] / kTextureH);
            m_frame.NextVertex();
        }
        make(m_batchB, kCaption, CaptionItem(index));
        if (index < 10) make(m_batchB, kEmblem, kEmblemItem);
    } else {
        make(m_batchA, kDuetCaption, kDuetItem);
    }
}

void RankCharPanel::Draw(int32_t textPriority, int32_t framePriority, int32_t spritePriority) {
    const auto put = [this](int32_t sprite, float x) {
        if (HgaSprite* s = m_sprites[sprite]) s->position = SVec4(x, m_y, 0.0f, 0.0f);
    };
    if (m_caption < kRankDuetCaption) {
        const float x0 = m_x + 5.0f;
        const float w = RankPlateWidths[m_caption];
        // The width goes into the middle alone; the caps stay 8 wide, the size of their texels.
        const float xs[4] = {x0 - 8.0f, x0, x0 + w, x0 + w + 8.0f};
        m_frame.SetCursor(0, 0);
        for (int32_t v = 0; v < 8; ++v) {
            m_frame.SetPosition(xs[v / 2], v % 2 == 0 ? m_y - 9.0f : m_y + 9.0f, 0.0f);
            m_frame.NextVertex();
        }
        // Without the texture, neither it nor the frame is queued.
        if (SGpObj_Texture* texture = ScreenTexture(HighScoreTex)) {
            texture->EntryPrio(framePriority);
            m_frame.EntryPrio(framePriority);
        }
        if (m_caption < 10) {
            // The emblem sits midway in the first 144 units and the caption midway in the rest: a
            // width of 300 puts it at 144 + 78 = 222.
            put(kEmblem, x0 + 72.0f);
            put(kCaption, x0 + 144.0f + (w - 144.0f) / 2.0f);
        } else {
            put(kCaption, x0 + w / 2.0f);
        }
    } else {
        put(kDuetCaption, m_x + 70.0f);
    }
    m_batchA.EntryPrio(textPriority);
    m_batchB.EntryPrio(spritePriority);
}
