#pragma once
// A small enemy: a process taken from the global small-enemy pool; the kernel's disposal
// deletes it, which gives its slot back. The wave generator sets its spawn before it is
// added to the Game's layer 2.
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class ZakoDef;

// A position in 24.8 fixed point (pixel x 256) in play-field coordinates, y downwards,
// with its float copy in pixels.
struct ZakoPos {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    SVec3 f{0, 0, 0};
};

class Zako : public SProc {
public:
    Zako() = default;
    ~Zako() override = default;

    // The definition and the spawn position, before INIT.
    void SetSpawn(const ZakoDef* def, int32_t x, int32_t y, int32_t z);
    const ZakoDef* GetDef() const { return m_def; }
    const ZakoPos& GetSpawn() const { return m_spawn; }

private:
    ZakoPos m_spawn;
    const ZakoDef* m_def = nullptr;
};
