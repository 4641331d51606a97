#include "Vrek/Resource/SRscMan.h"

#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <cstdint>

namespace {

SRscMan* g_rscMan = nullptr;

// The engine's types in registration order, with the create functions installed so far.
struct EngineType {
    uint32_t tag;
    SRscCreateFn create;
};
EngineType g_engineTypes[] = {
    {kRscTagImage, nullptr},
    {kRscTagModel, nullptr},
    {kRscTagSound, nullptr},
};

} // namespace

SRscMan* GetRscMan() {
    return g_rscMan;
}

void SetEngineRscCreate(uint32_t tag, SRscCreateFn create) {
    for (EngineType& t : g_engineTypes) {
        if (t.tag == tag) t.create = create;
    }
}

SRscCreateFn GetEngineRscCreate(uint32_t tag) {
    for (const EngineType& t : g_engineTypes) {
        if (t.tag == tag) return t.create;
    }
    return nullptr;
}

void ResourceBuffer::Init(void* buffer, int32_t size) {
    if (!buffer) {
        m_base = m_fill = nullptr;
        m_capacity = 0;
        return;
    }
    uintptr_t address = reinterpret_cast<uintptr_t>(buffer);
    uintptr_t skip = (32 - address % 32) % 32;
    m_base = m_fill = static_cast<char*>(buffer) + skip;
    m_capacity = size - static_cast<int32_t>(skip);
}

void* ResourceBuffer::Alloc(int32_t size) {
    if (!m_base) return nullptr;
    int64_t n = (int64_t(size) + 31) & ~int64_t(31);
    if (size < 0 || (m_fill - m_base) + n > m_capacity) {
        DebugTrace("%s(%d) : %s\n", "Vrek/Headers/SRscMan", 107, "resouce buffer overflow");
        return nullptr;
    }
    char* block = m_fill;
    m_fill += n;
    return block;
}

SRscMan::SRscMan() {
    g_rscMan = this;
}

SRscMan::~SRscMan() {
    for (SRsc* r : m_queue) {
        if (r->m_state >= RSC_QUEUED) r->m_state = RSC_IDLE;
    }
    m_queue.clear();
    if (g_rscMan == this) g_rscMan = nullptr;
}

void SRscMan::HandleInit(int32_t /*arg*/) {
    SetName(SRscText(0));
    MoveToLayer(3, 0);
    ReserveLayers(kGroupCount);
    for (const EngineType& t : g_engineTypes) {
        if (t.create) RegisterType(t.tag, t.create);
    }
    DebugPrintf("%s", EngineLogText(3));
    SetResult(0);
}

void SRscMan::HandleEnd(int32_t /*arg*/) {
    SendToChildren(EVENT_MAIN, 0);
    QueueStep();
}

void SRscMan::QueueStep() {
    while (SRsc* head = Front()) {
        switch (head->m_state) {
        case RSC_LOADING:
            NoteLoading(head);
            return; // the head keeps the queue until it has loaded or failed
        case RSC_QUEUED:
            StartHead(head);
            return;
        default:
            // Loaded, or failed / idle: a head that can no longer load leaves the queue,
            // so one bad file never holds back the loads behind it.
            Remove(head);
            break;
        }
    }
}

void SRscMan::NoteLoading(SRsc* head) {
    if (m_blockingWait) return;
    if (head != m_loadingHead) {
        m_loadingHead = head;
        m_loadingFrames = 0;
    }
    // A load that neither ends nor fails holds everything waiting for it in silence.
    if (++m_loadingFrames == kLoadTraceFrames)
        VREK_TRACE_FILE("resource still loading", head->GetName());
}

void SRscMan::StartHead(SRsc* head) {
    head->m_state = RSC_LOADING;
    int32_t result;
    if (head->GetParent() == this) {
        // Started before (a failed load requested again): run its INIT again in place.
        head->MoveToLayer(head->m_group, 0);
        head->DispatchEvent(EVENT_INIT, 0);
        result = head->GetResult();
    } else {
        // The resource reads its four parameters with GetParam; the event argument is an
        // integer and cannot carry their address.
        result = CreateChild(head->m_group, head, 0);
    }
    if (head->GetParent() != this) {
        // Could not be linked (no such layer): it would never run its loader.
        head->LoadFailed("Vrek/Resource/SRscMan", __LINE__);
    } else if (result < 0 && head->m_state == RSC_LOADING) {
        head->LoadFailed("Vrek/Resource/SRscMan", __LINE__);
    }
}

bool SRscMan::WaitAll(bool wait) {
    if (!wait) return m_queue.empty();
    SIOMan* io = GetIOMan();
    uint32_t mode = io ? io->GetAsync() : 0;
    if (io) io->SetAsync(0);
    m_blockingWait = 1;
    SRsc* lastHead = nullptr;
    int32_t stalled = 0;
    while (!m_queue.empty()) {
        if (io) {
            // A manager that is not running yet would drop the event; its step is still
            // what the loads wait for.
            if (io->SProc::GetState() == STATE_RUNNING)
                io->DispatchEvent(EVENT_BEGIN, 0);
            else
                io->HandleBegin(0);
        }
        HandleEnd(0);
        PostFrameChildren();
        SRsc* head = Front();
        bool idleIo = !io || io->GetRequestCount() == 0;
        if (head && head == lastHead && head->m_state == RSC_LOADING && idleIo)
            ++stalled;
        else
            stalled = 0;
        lastHead = head;
        if (stalled >= kWaitStallLimit) {
            // Nothing left to read and the loader still not done: no blocking wait may
            // last forever.
            head->LoadFailed("Vrek/Resource/SRscMan", __LINE__);
            stalled = 0;
        }
    }
    m_blockingWait = 0;
    if (io) io->SetAsync(mode);
    return true;
}

void SRscMan::SetupGroup(uint32_t group, void* buffer, int32_t size) {
    while (SRsc* head = Front())
        Remove(head);
    KillLayer(group & 15, 0);
    m_arenas[group & 15].Init(buffer, size);
}

void SRscMan::RegisterType(uint32_t tag, SRscCreateFn create) {
    SRscType type;
    type.SetTag(tag);
    type.SetCreate(create);
    m_types.push_back(type);
}

SRsc* SRscMan::Create(uint32_t group, uint32_t tag, const char* name, uint32_t p1, uint32_t p2,
                      uint32_t p3, uint32_t p4) {
    const SRscType* type = nullptr;
    for (const SRscType& t : m_types) {
        if (t.GetTag() == tag) {
            type = &t;
            break;
        }
    }
    if (!type) {
        DebugTrace("%s(%d) : %s\n", "Vrek/Resource/SRscMan", 132, SRscText(-4));
        return nullptr;
    }
    SRsc* resource = type->Create();
    if (!resource) return nullptr;
    resource->SetGroup(group);
    resource->SetName(name ? name : "");
    resource->Request(p1, p2, p3, p4);
    return resource;
}

void SRscMan::CreateFromTable(uint32_t group, const SRscEntry* rows, int32_t count) {
    group &= 15;
    for (; rows && count != 0 && rows->slot; ++rows, --count) {
        SRsc* r = Create(group, rows->tag, rows->name, rows->p1, rows->p2, rows->p3, rows->p4);
        *rows->slot = r;
        if (r) r->m_handleSlot = rows->slot;
    }
}

SRsc* SRscMan::FindByType(uint32_t tag, const char* name) {
    for (SProc* p = FindFirst(name); p; p = FindNext(name)) {
        auto* r = dynamic_cast<SRsc*>(p);
        if (r && r->GetType() == tag) return r;
    }
    return nullptr;
}

void* SRscMan::GroupBuffer(uint32_t group) const {
    return m_arenas[group & 15].GetBase();
}

void* SRscMan::AllocFromGroup(uint32_t group, int32_t size) {
    return m_arenas[group & 15].Alloc(size);
}

void SRscMan::Enqueue(SRsc* resource) {
    if (resource->m_state >= RSC_QUEUED) return;
    m_queue.push_back(resource);
    resource->m_state = RSC_QUEUED;
}

void SRscMan::Remove(SRsc* resource) {
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), resource), m_queue.end());
    if (resource->m_state >= RSC_QUEUED) resource->m_state = RSC_IDLE;
    if (resource == m_loadingHead) m_loadingHead = nullptr;
}
