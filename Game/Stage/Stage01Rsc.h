#pragma once
// The stage-1 resource lists, one a game mode: the same 183 rows in the same order, the
// director's list with its own map texture list. The enemy files fill Stage01Zako, the
// boss rows StageBossRsc.h, the map rows the slots of the map manager's camera track 0,
// geometry and objects 0..41.
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>
#include <vector>

class MapMng;

inline constexpr int32_t kStage01Rows = 183;
inline constexpr int32_t kStage01Objects = 42;

// "\ZR\stage1" and "\ZR\stage1e".
extern SRsc* Stage01Zako[2];

// The map object names by index (under "\Stage\1\Obj\").
extern const char* const kStage01ObjectNames[kStage01Objects];

// The list of game mode 0 (arcade) or 1 (director's) with the map manager's slots as
// targets, closed by its end row.
std::vector<SRscEntry> Stage01RscList(int32_t gameMode, MapMng& map);

// A stage-1 boss's own rows alone, for loading it without the stage: the mid-boss's four
// rows of the stage list (models, texture list, enemy file) and the boss's four (enemy
// file, the two texture lists, the model), each closed by its end row; they fill the same
// slots as the stage list.
std::vector<SRscEntry> Boss11Rsc();
std::vector<SRscEntry> Boss12Rsc();
