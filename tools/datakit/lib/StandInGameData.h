#pragma once
// Stand-in game data of the core: the two game-parameter files and the two attract-demo
// replays, written under <data>/Root/common/.
#include <cstdint>
#include <string>
#include <vector>

// The text of a game-parameter file (CR LF lines, 0x1A at the end) with every section and
// key the game reads. directorsMode picks "\common\game_new.gpr"'s text.
std::string StandInGameParamsText(bool directorsMode);

// Writes "Root/common/game.gpr" and "Root/common/game_new.gpr" under dataRoot (the Data
// folder) as packed containers with tag 0x0401. 0, or -1 when a file cannot be written.
int32_t WriteStandInGameParams(const std::string& dataRoot);

// The scripted input of the demo of one side (0 or 1): one byte per frame in the replay
// layout (UP, DOWN, LEFT, RIGHT, SHOT, BOMB from bit 7 down).
std::vector<uint8_t> StandInDemoFrames(int32_t side);

// Writes "Root/common/Demo01_1p.rpd" and "Root/common/Demo01_2p.rpd" under dataRoot.
// 0, or -1 when a file cannot be written.
int32_t WriteStandInDemos(const std::string& dataRoot);
