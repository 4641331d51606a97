#include "Vrek/Kernel/SRand.h"

namespace {
uint32_t g_randState = 1; // the run-time starts as if seeded with 1
}

int32_t Rand() {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int32_t>((g_randState >> 16) & 0x7fff);
}

void Srand(uint32_t seed) {
    g_randState = seed;
}

uint32_t RandState() {
    return g_randState;
}
