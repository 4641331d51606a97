#pragma once
// The player subsystem's operations that the core rules and the Game call, and the
// start-up data the common load hands over. The players themselves are reached through
// the Player class (Player.h).
#include "Game/Core/LinkSlot.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

class Game;
struct BitmapFontDesc;

struct PlayerLinks {
    // Player shots of one side, or every shot for 2.
    LinkSlot<void(int32_t side)> killPlayerShots{"killPlayerShots"};
    // Scene request 2: the Game's text object with the second start-up font.
    LinkSlot<void(Game&)> setupTextObject{"setupTextObject"};
    // Scene request 1: the common resource list and the list of parameter files and sound
    // banks, each ended by its end row; null while the start-up data is not built.
    const SRscEntry* commonResources = nullptr;
    const SRscEntry* commonParamsAndSounds = nullptr;
    // The debug text's font, which its lines are set up with at its INIT (null: they draw
    // nothing).
    const BitmapFontDesc* debugFont = nullptr;
    // The mode switch: the zako texture slot that shows the active stage-3 wall variant
    // (null: the switch keeps it itself), and the enemy-shot table's kind-2 choice.
    SRsc** activeWallTexture = nullptr;
    LinkSlot<void(int32_t mode)> selectEnemyShotKind2{"selectEnemyShotKind2"};
};
