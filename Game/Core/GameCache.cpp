#include "Game/Core/GameCache.h"

#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"

namespace {

int32_t g_cacheSwitch = kCacheDefault;

void CacheMode(SIOMan* io, bool on) {
    if (io) io->SetCacheMode(on ? 2 : 0, 0, 0, 0);
}

// One I/O step after another until nothing is pending. A queue that makes no progress
// for as long as the resource manager's own bound ends the pump with a trace, so a load
// that can never finish does not hang the program.
void PumpLoads(SIOMan* io, SRscMan* rsc) {
    int32_t stalled = 0;
    int32_t last = rsc->PendingCount();
    while (rsc->PendingCount() > 0) {
        if (io) io->DispatchEvent(SProc::EVENT_BEGIN, 0);
        rsc->DispatchEvent(SProc::EVENT_END, 0);
        rsc->PostFrameChildren();
        const int32_t now = rsc->PendingCount();
        if (now < last) {
            last = now;
            stalled = 0;
        } else if (++stalled >= SRscMan::kWaitStallLimit) {
            VREK_TRACE("cache load stalled");
            return;
        }
    }
}

} // namespace

int32_t GetCacheSwitch() {
    return g_cacheSwitch;
}

void SetCacheSwitch(int32_t value) {
    g_cacheSwitch = value;
}

void LoadCache(Game&, const char* name, bool wait) {
    SIOMan* io = GetIOMan();
    SRscMan* rsc = GetRscMan();
    if (g_cacheSwitch == 0 || !name) {
        CacheMode(io, false);
        return;
    }
    if (!io || !rsc) return;
    io->ClearCache();
    // A missing archive is the first run's normal path, not a fault: it is not mounted
    // (which would trace an open error) but built below.
    const bool present = io->CacheExists(name) == 0;
    if ((g_cacheSwitch & kCacheMount) && present && io->MountCache(name) == 0) {
        CacheMode(io, true);
        if (wait) {
            rsc->WaitAll(true);
        } else {
            const uint32_t readMode = io->GetAsync();
            io->SetAsync(0);
            PumpLoads(io, rsc);
            io->SetAsync(readMode);
        }
        CacheMode(io, false);
    } else if (g_cacheSwitch & kCacheBuild) {
        if (!present) DebugTrace("building the cache archive %s\n", name);
        CacheMode(io, true);
        rsc->WaitAll(true);
        io->SaveCache(name);
        CacheMode(io, false);
    }
}
