/*
 * Forwards to malloc and free, so the two must be paired.
 */
#include "Vrek/Kernel/SMemory.h"

#include <cstdlib>

void* MemAlloc(size_t size) {
    return std::malloc(size);
}

void MemFree(void* p) {
    std::free(p);
}
