#pragma once
// A small enemy: a process taken from the global small-enemy pool; the kernel's disposal
// deletes it, which gives its slot back.
#include "Vrek/Kernel/SProc.h"

class Zako : public SProc {
public:
    Zako() = default;
    ~Zako() override = default;
};
