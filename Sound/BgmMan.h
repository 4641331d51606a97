#pragma once
// The music controller, a persistent process on the Game's layer 5. It sets no process
// name.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class BgmMan : public SProc {
public:
    void HandleInit(int32_t arg) override;
};
