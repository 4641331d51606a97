#pragma once
// Files of the system: C stdio streams behind the small set of calls the engine makes.
// Paths are written as data paths are (see ResolvePath).
#include <cstdint>
#include <cstdio>

namespace plat {

// Opens for writing ("wb") or reading ("rb"); null on failure.
FILE* FileOpen(const char* path, bool write);
// Byte counts, element size 1; each returns the bytes moved (0 for a null stream or size <= 0).
int32_t FileRead(FILE* fp, void* buffer, int32_t size);
int32_t FileWrite(FILE* fp, const void* buffer, int32_t size);
// Seeks to offset from the start: the position after the seek, or -1.
int32_t FileSeek(FILE* fp, int32_t offset);
// The length of an open stream (its position is kept), or -1; -1 also above 2^31 - 1 bytes.
int32_t FileLength(FILE* fp);
// 0, or -1 when closing fails (or fp is null).
int32_t FileClose(FILE* fp);

} // namespace plat
