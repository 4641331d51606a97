#pragma once
// The built-in test waves the character test stages fly against: 27 waves of 308 spawns
// naming 49 enemy definitions of the program's own, with their movement commands, fire
// lists and bullet patterns. They are written once into an enemy-file image and linked
// through the enemy-file reader, so the waves are the same records a stage file gives.
#include <cstdint>

class EntryRecord;
class ZakoRsc;

inline constexpr int32_t kStageTestWaves = 27;
inline constexpr int32_t kStageTestSpawns = 308;
inline constexpr int32_t kStageTestDefs = 49;

// The wave list, from its first wave to its end code. Built on the first call and kept for
// the rest of the program, since the enemies it spawns keep pointers into it and may
// outlive the stage that started them.
const EntryRecord* StageTestWaveList();
// The linked records behind the list (for checks of the table).
const ZakoRsc& StageTestWaveFile();
