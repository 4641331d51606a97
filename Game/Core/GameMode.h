#pragma once
// Arcade mode (0) and director's mode (1): the settings' mode, the game-parameter block
// in force, the boss tables published from it, the resources that differ between the
// modes and the play field's margins.
#include <cstdint>

class Game;
class SRsc;

// The settings' game mode.
enum GameModeCode : int32_t { kGameModeArcade = 0, kGameModeDirector = 1 };

// The resources that have one variant per mode. Both variants are loaded by the
// play screen's resource list; switching the mode only switches which one is used.
enum ModeResource : int32_t {
    kModeExtreamA = 0,
    kModeExtreamB = 1,
    kModeExtreamC = 2,
    kModeExtreamD = 3,
    kModePartsReverse = 4, // boss-part counter-fire data
    kModeStage3Wall = 5,
    kModeResourceCount = 6,
};
// Names by resource and mode; the enemy data are 'ZAK' resources, the wall an 'IMG'.
inline constexpr const char* kModeResourceNames[kModeResourceCount][2] = {
    {"\\zr\\extream_a", "\\zr\\extream_a_new"},
    {"\\zr\\extream_b", "\\zr\\extream_b_new"},
    {"\\zr\\extream_c", "\\zr\\extream_c_new"},
    {"\\zr\\extream_d", "\\zr\\extream_d_new"},
    {"\\zr\\parts_reverse", "\\zr\\parts_reverse_new"},
    {"\\Enemy\\st3_wall_1\\st3_wall_1", "\\Enemy\\st3_wall_1\\st3_wall_1a"}};

// The handle variables of both variants, by resource and mode: the rows of the play
// screen's resource list fill them, and both stay loaded.
extern SRsc* ModeVariantHandles[kModeResourceCount][2];
// The handle slot of a resource's variant.
SRsc*& ModeResourceSlot(int32_t resource, int32_t mode);
// The resource of the mode in force: the active slot's content (null until a mode has been
// applied to created variants).
SRsc* CurrentModeResource(int32_t resource);
// The animation variant of enemy-shot kind 2: the mode in force.
int32_t EnemyShotKind2Variant();

// Play-field margins by mode: players, shots.
inline constexpr float kPlayerMarginArcade = 32.0f;
inline constexpr float kShotMarginArcade = 32.0f;
inline constexpr float kPlayerMarginDirector = 8.0f;
inline constexpr float kShotMarginDirector = 70.0f;

// Switches to a mode: the settings, the parameter block, the boss tables, the variant
// handles copied into their active slots, the enemy-shot kind-2 sequence and the margins.
void ApplyGameMode(Game& game, int32_t mode);
// In director's mode the indexes 7..18 map onto that mode's order; others are unchanged.
int32_t RemapDirectorIndex(Game& game, int32_t i);
