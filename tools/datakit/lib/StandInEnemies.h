#pragma once
// Stand-in enemy data: the 27 ".zr" files the trial opens (stage waves, revenge bullets,
// boss patterns, tutorial waves and the debug viewer's stages 2 to 5).
#include "tools/datakit/lib/ZrWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The muzzle count of each enemy type 0..14 (its fire records use indices below it).
int32_t StandInMuzzleCount(int32_t type);

// The waves of stage 1: entry list 0 (from map time 580) and list 1 (from 4900), every
// enemy type, every movement opcode and placement. extra: "\ZR\stage1e", denser bullets.
ZrFile StandInStageOneEnemies(bool extra);

struct StandInEnemyFile {
    std::string path; // under the Data folder, with its extension
    ZrFile file;
};
// Every enemy file of the kit, in a fixed order.
std::vector<StandInEnemyFile> StandInEnemyFiles();

// Writes them under dataRoot (the Data folder); 0, or -1 when a file cannot be written.
int32_t WriteStandInEnemies(const std::string& dataRoot);
