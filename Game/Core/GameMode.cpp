/*
 * Keeps both modes' resources loaded and copies the chosen mode's handles into active slots, from
 * which CurrentModeResource reads. ApplyGameMode must run after the variants are created, because
 * it copies the handles as they are at that moment.
 */
#include "Game/Core/GameMode.h"

#include "Game/Core/Game.h"
#include "Game/Core/GparamRsc.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"

SRsc* ModeVariantHandles[kModeResourceCount][2] = {};

namespace {

SRsc* g_active[kModeResourceCount] = {};
int32_t g_mode = kGameModeArcade;

// The wall variant in force is the zako texture the stage-3 wall draws with.
SRsc** ActiveSlot(int32_t resource) {
    return resource == kModeStage3Wall ? &ZakoTexture[kZakoWall1] : &g_active[resource];
}

} // namespace

SRsc*& ModeResourceSlot(int32_t resource, int32_t mode) {
    // An unknown resource falls back to row 0 and only the mode's lowest bit counts, so the
    // reference returned lies inside the table.
    return ModeVariantHandles[resource >= 0 && resource < kModeResourceCount ? resource : 0]
                             [mode & 1];
}

SRsc* CurrentModeResource(int32_t resource) {
    return resource >= 0 && resource < kModeResourceCount ? *ActiveSlot(resource) : nullptr;
}

int32_t EnemyShotKind2Variant() {
    return g_mode;
}

void ApplyGameMode(Game& game, int32_t mode) {
    GameSettings& s = *game.GetSettings();
    s.gameMode = mode;
    // The parameter block is chosen first because the boss tables are published from the block in
    // force.
    game.SetParamIndex(mode);
    PublishBossTables();
    const bool director = mode == kGameModeDirector;
    g_mode = director ? kGameModeDirector : kGameModeArcade;
    for (int32_t r = 0; r < kModeResourceCount; ++r)
        *ActiveSlot(r) = ModeVariantHandles[r][g_mode];
    SelectEShotKind2(g_mode);
    PlayState& ps = *game.GetPlayState();
    ps.playerMargin = director ? kPlayerMarginDirector : kPlayerMarginArcade;
    ps.shotMargin = director ? kShotMarginDirector : kShotMarginArcade;
}

int32_t RemapDirectorIndex(Game& game, int32_t i) {
    // Index 7 gives 13, 13 gives 14 and 18 gives 12. The mapping is not reversible: 8 becomes 4,
    // while 4 itself stays 4.
    static constexpr int32_t kDirector[12] = {13, 4, 5, 6, 7, 8, 14, 15, 9, 10, 11, 12};
    if (game.GetSettings()->gameMode != kGameModeDirector || i < 7 || i > 18) return i;
    return kDirector[i - 7];
}
