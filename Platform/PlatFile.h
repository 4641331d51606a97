#pragma once
// Files of the system: C stdio streams behind the small set of calls the engine makes.
// Paths are written as data paths are (see ResolvePath).
#include <cstdint>
#include <cstdio>
#include <string>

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

// Replaces the whole content of path with size bytes so that a crash or a power cut at
// any moment leaves either the old file or the new one, never a torn or empty one: the
// bytes go to path + ".tmp" (a stale one from a killed save is removed first), which is
// synced, renamed over path, and the folder synced after. False when a step fails, with
// the step, its file and the system's reason in reason; the old file is untouched then.
bool FileReplace(const char* path, const void* data, size_t size, std::string* reason);

} // namespace plat
