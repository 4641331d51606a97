#pragma once
// The words of the stand-in talk scenes: for each cast of playable characters and each
// scene (setting out, facing the stage boss, after its fall, the trial's ending and the
// evening before), the lines of every page the scene's script shows, in the voice of the
// speaker its face and name plate show; and the speakers' names.
#include <cstdint>
#include <string>
#include <vector>

struct StandInSceneLines {
    const char* opening[2] = {};    // the first character's page
    const char* partner = nullptr;  // the second player's character, in a scene of two
    const char* familiar = nullptr; // VARO's familiar, in a scene where VARO speaks first
    const char* boss = nullptr;     // the stage boss, before its fight or after its fall
    const char* pair = nullptr;     // under the picture of two characters (no name plate)
    const char* two = nullptr;      // under two faces at once (no name plate)
    const char* last = nullptr;     // the first character's last word
};

// The lines of the scene of `kind` (0 setting out, 1 before the boss, 2 after it, 3 the
// ending, 4 the evening before) for the characters (VARO 0, ZALINE 2, OSPEL 8; one, or two
// in the order the talk table names them); null when the kit has no such scene.
const StandInSceneLines* StandInSceneLinesFor(const std::vector<int32_t>& characters, int32_t kind);

// The speaker a name plate of the talk texture names: face codes 1..10 the characters,
// 11 and 12 (VARO's familiars, who share one plate) "FAMILIAR", 13..17 the bosses; empty
// for other codes.
std::string StandInTalkSpeakerName(int32_t code);
