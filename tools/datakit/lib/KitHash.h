#pragma once
// A deterministic hash of two words, for the kit's choices (notes, noise lattices) that
// must never touch the program's random sequence.
#include <cstdint>

inline uint32_t KitHash(uint32_t a, uint32_t b) {
    uint32_t x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return x;
}
