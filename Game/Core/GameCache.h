#pragma once
// Loading a module's resources through a cache archive: the archive is mounted when it
// exists, or built from the files just read and saved when it does not.
#include <cstdint>

class Game;

// The cache switch: bit 1 mounts an existing archive, bit 0 builds and saves one when
// none could be mounted; the program runs with both.
inline constexpr int32_t kCacheMount = 2;
inline constexpr int32_t kCacheBuild = 1;
inline constexpr int32_t kCacheDefault = kCacheMount | kCacheBuild;
int32_t GetCacheSwitch();
void SetCacheSwitch(int32_t value);

// Loads what the resource manager has queued, through the archive name ("\cache\st1").
// wait false pumps the I/O and resource managers itself with synchronous reads; wait true
// leaves it to the resource manager's blocking wait. The caller hands its resource list
// over before the call.
void LoadCache(Game& game, const char* name, bool wait);
