#include "Vrek/Resource/SRsc.h"

#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"

SRsc::~SRsc() {
    if (SRscMan* man = GetRscMan()) man->Remove(this);
    if (m_handleSlot && *m_handleSlot == this) *m_handleSlot = nullptr;
}

void SRsc::HandleKill(int32_t /*arg*/) {
    m_state = RSC_IDLE;
}

void SRsc::SetGroup(uint32_t group) {
    m_group = group & 15;
    if (m_state == RSC_LOADING || m_state == RSC_LOADED) MoveToLayer(m_group, 0);
}

void* SRsc::AllocMem(uint32_t size) {
    SRscMan* man = GetRscMan();
    if (!man) return nullptr;
    uint32_t n = (size + 31) & ~31u;
    void* block = man->AllocFromGroup(m_group, static_cast<int32_t>(n));
    if (block) m_allocated += n;
    return block;
}

void SRsc::ReallocMem(uint32_t size) {
    SRscMan* man = GetRscMan();
    int64_t delta = int64_t((size + 31) & ~31u) - int64_t(m_allocated);
    // Shrinking would hand back arena bytes that a later block of the group may hold.
    if (!man || delta <= 0) return;
    if (man->AllocFromGroup(m_group, static_cast<int32_t>(delta)))
        m_allocated += static_cast<uint32_t>(delta);
}

int32_t SRsc::Request(uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4) {
    SRscMan* man = GetRscMan();
    if (m_state >= RSC_LOADING || !man || SProc::GetState() >= STATE_KILLED) {
        // Refused without touching the state: a loaded resource stays usable and a
        // queued one keeps a state the queue knows.
        DebugTrace("%s(%d) : %s\n", "Vrek/Resource/SRsc", 26, SRscText(-1));
        return -1;
    }
    m_params[0] = p1;
    m_params[1] = p2;
    m_params[2] = p3;
    m_params[3] = p4;
    man->Enqueue(this);
    return 0;
}

void SRsc::LoadFailed(const char* file, int32_t line) {
    DebugTrace("%s(%d) : %s\n", file, line, SRscText(-1));
    m_state = RSC_FAILED;
}

void SRsc::Release() {
    if (SRscMan* man = GetRscMan()) man->Remove(this);
    if (!GetParent()) {
        // Never started, so not in the tree: no post-frame pass would ever dispose it.
        Kill(0);
        delete this;
        return;
    }
    Kill(0);
}

void SRsc::Wait() {
    if (SRscMan* man = GetRscMan()) man->WaitAll(true);
}

const char* SRscText(int32_t code) {
    static const char* const texts[] = {
        "resoruce type error",      // -4
        "resource busy error",      // -3
        "resource initilize error", // -2
        "resource open error",      // -1
        "VREK Resource Manager",    // 0
    };
    if (code < -4 || code > 0) return nullptr;
    return texts[code + 4];
}
