#pragma once
// Allocation functions of the engine: they return null when memory runs out and never
// throw. Code that tests for a failed allocation uses these or `new (std::nothrow)`.
#include <cstddef>

void* MemAlloc(size_t size);
void MemFree(void* p);
