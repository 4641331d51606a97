#pragma once
// A bullet emitter: a process taken from the global emitter pool; the kernel's disposal
// deletes it, which gives its slot back.
#include "Vrek/Kernel/SProc.h"

class EShotGen : public SProc {
public:
    EShotGen() = default;
    ~EShotGen() override = default;
};
