#pragma once
// The stage's operations that the core rules and the Game call: its pools, the stage
// objects a clear ends, the map, the camera track and the practice end. Filled by
// InstallStage and by the stage classes as they are built.
#include "Game/Core/LinkSlot.h"

#include <cstdint>

class Player;
struct PracticeSettings;

struct StageLinks {
    // The Game's INIT: 64 wave spawners; 256 bullet emitters and 256 small enemies.
    LinkSlot<void()> reserveEnemyPools{"reserveEnemyPools"};
    LinkSlot<void()> sizeEmitterAndZakoPools{"sizeEmitterAndZakoPools"};
    LinkSlot<void()> killItems{"killItems"};                  // every item
    LinkSlot<void(int32_t state)> setOniState{"setOniState"}; // 0 off, 1 running, 2 stopping
    LinkSlot<void(bool withEffect)> clearEnemyShots{"clearEnemyShots"}; // every enemy shot
    LinkSlot<void(bool active)> setMapActive{"setMapActive"}; // the map draws and moves while set
    // The map stands still while set (a continue holds play).
    LinkSlot<void(bool stopped)> setMapStopped{"setMapStopped"};
    LinkSlot<void(int32_t track, int32_t time)> startCameraTrack{"startCameraTrack"};
    // The small enemies' explosion pattern.
    LinkSlot<void()> resetZakoExplosionCounter{"resetZakoExplosionCounter"};
    // The practice end countdown of the practice record.
    LinkSlot<void(PracticeSettings& practice)> updatePracticeEnd{"updatePracticeEnd"};
    // The practice section ends once (state, frames to the end, fade frames).
    LinkSlot<void(PracticeSettings& practice, int32_t state, int32_t frames, int32_t fade)>
        endPracticeSection{"endPracticeSection"};
    LinkSlot<int32_t()> oniState{"oniState"};
    // The map manager's stage time (0 without a map).
    LinkSlot<float()> mapTime{"mapTime"};
    // A hit player's held items scatter around it.
    LinkSlot<void(Player& player)> dropPlayerItems{"dropPlayerItems"};
};
