#pragma once
// The settings of the road's scripted plays: the easiest difficulty, nine lives and the
// most frequent extends; for two players controller 1 on the keyboard and controller 2 on
// the scripted pad, whose fourth button is its rapid shot.
#include "App/HeadlessRun.h"
#include "Game/Core/GameSettings.h"

#include <cstring>

inline GameSettings RoadSettings(bool duet) {
    GameSettings s = DefaultSettings();
    s.difficulty = 0;
    s.startLives = 9;
    s.lifeCharge = 0;
    if (duet) {
        s.device[0] = 0;
        s.device[1] = 1;
        std::memcpy(s.deviceGuid[1], kScriptPadGuid, 16);
        s.padMap[1][2] = 8;
    }
    return s;
}
