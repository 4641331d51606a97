#pragma once
// CRC-32 of packed-file bodies.
#include <cstdint>

// The reflected CRC-32 (polynomial 0xEDB88320) started at 0xFFFFFFFF and left without the
// final inversion, so it is the complement of the common CRC-32: "123456789" gives
// 0x340BC6D9 and no bytes give 0xFFFFFFFF.
uint32_t PackCrc32(const void* data, uint32_t length);
