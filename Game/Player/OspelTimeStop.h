#pragma once
// The conductor of OSPEL's bomb: it plays the bomb's pictures and sounds on its own clock
// (streaks on frames 1 to 51, the sparks called in from 92, the disc at 102, the flash at
// 112, the wave and the burst at 113, the closing model and voice at 114), then ends.
#include "Game/Player/ChildSet64.h"
#include "Vrek/Graphic/SMatrix.h"

#include <cstdint>

class POspel;

class OspelTimeStop : public ChildObject {
public:
    static constexpr int32_t kBurstSprites = 512;

    // Adopts a new conductor into the set and plays the bomb's opening sounds and voice.
    static OspelTimeStop* Create(ChildSet64* set, POspel* player);

    void Update() override;

    // The burst around the player: 512 sparks when the pools have room.
    static void Burst(const float* at);

private:
    friend class OspelTimeStopProbe;
    OspelTimeStop() = default;
    void PlaceAtPlayer();

    POspel* m_player = nullptr;
    SMatrix m_placement = SMatrix::FromPreset(1);
    int32_t m_phase = 0;
    int32_t m_counter = 0;
    // The call that gathers the sparks is kept by the player: the sparks outlive this
    // conductor, which ends on frame 114.
    int32_t* m_gather = &m_ownGather;
    int32_t m_ownGather = 0;
};
