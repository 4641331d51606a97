#pragma once
// The name entry: the player, or both players at once, pick up to four characters from a
// 9 x 5 grid with a cursor each; the names are written into the ranking entry the game
// result has just made, then the screen fades out and ends. It runs as the game result's
// child.
#include "Game/Screen/NameInput.h"
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/Toolkit/TextLabel.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Game;

class NameEntry : public SProc {
public:
    enum State : int32_t { kBuilding = 0, kTyping = 1, kStoring = 2, kFading = 5 };
    static constexpr int32_t kItems = 56;
    static constexpr int32_t kFadeFrames = 30;

    NameEntry() = default;
    ~NameEntry() override = default;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t arg) override;

private:
    // Tests read the state below through it.
    friend class NameEntryProbe;

    enum Label : int32_t { kHeading, kRankLabel, kNameLabel, kName1, kName2, kLabels };
    bool InPlay(int32_t side) const { return m_playerMode == 2 || m_playerMode == side; }
    void Build();
    HgaSprite* NewSprite(SpriteBatchRenderer& batch, int32_t item, float x, float y);
    // One player's frame of typing; true when a character was appended.
    bool Type(Game& game, int32_t side);
    void Store(Game& game);
    void ReleaseSprites();

    HgaAnim m_anims[kItems];
    SpriteBatchRenderer m_batchA; // cursors, markers, decorations
    SpriteBatchRenderer m_batchB; // the grid characters
    HgaSprite* m_sprites[kItems] = {};
    TextLabel m_labels[kLabels];
    SGpObj_PrimLineFlat m_bands;
    int32_t m_state = kBuilding;
    int32_t m_playerMode = 0;
    int32_t m_counter = 0;
    GridCursor m_cursors[2];
    NameBuffer m_names[2];
    uint8_t m_done[2] = {0, 0};
};
