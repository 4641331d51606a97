#pragma once
// The program's one random generator. It reproduces the classic Windows C run-time
// generator exactly, because every draw shapes the replays; the C library's rand is
// never called.
#include <cstdint>

constexpr int32_t VREK_RAND_MAX = 32767;

// Same sequence as the C run-time: state = state * 214013 + 2531011, output bits 16-30.
int32_t Rand();
void Srand(uint32_t seed);
// The state the next draw starts from (state digests and replay checks read it).
uint32_t RandState();
