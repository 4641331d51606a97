#pragma once
// An expanding heart of bullets from the stage boss's heart nodes: four volleys ten frames
// apart, each faster than the last, one plain shot from every odd node moving outwards.
// A child of the boss, whose nodes it reads at each volley; it ends after the fourth.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class HeartShot : public SProc {
public:
    static constexpr int32_t kVolleys = 4, kVolleyGap = 10;
    static constexpr float kSpeeds[kVolleys] = {2.5f, 2.7f, 2.9f, 3.1f};

    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;

private:
    int32_t m_frame = 0;
};
