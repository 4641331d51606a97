#pragma once
// The resource manager: a registry of resource types by tag, the queue of requested
// resources (started one at a time, run once per frame in END) and sixteen groups, each
// one child layer of the manager and one linear memory arena. Modules hand it static
// lists of request rows and poll or wait for the loads.
#include "Vrek/Kernel/SNode.h"
#include "Vrek/Kernel/SProc.h"
#include "Vrek/Resource/SRsc.h"

#include <cstdint>
#include <vector>

// Builds a new resource of one type, or null when memory runs out.
using SRscCreateFn = SRsc* (*)();

// One registered type.
class SRscType : public SNode {
public:
    virtual void SetTag(uint32_t tag) { m_tag = tag; }
    virtual void SetCreate(SRscCreateFn create) { m_create = create; }
    virtual uint32_t GetTag() const { return m_tag; }
    virtual SRsc* Create() const { return m_create ? m_create() : nullptr; }

private:
    uint32_t m_tag = 0;
    SRscCreateFn m_create = nullptr;
};

// One group's arena: 32-byte aligned blocks taken one after the other, never freed one by
// one; emptied by Init or Reset.
class ResourceBuffer {
public:
    virtual ~ResourceBuffer() = default;
    // base := buffer rounded up to 32 bytes; the bytes skipped leave the capacity.
    virtual void Init(void* buffer, int32_t size);
    virtual void* GetBase() const { return m_base; }
    virtual int32_t GetCapacity() const { return m_capacity; }
    // size in 32-byte steps; null without memory (silently) or when full (traced).
    virtual void* Alloc(int32_t size);
    virtual void Reset() { m_fill = m_base; }

private:
    char* m_base = nullptr;
    char* m_fill = nullptr;
    int32_t m_capacity = 0;
};

// A row of a static request list. A null handle slot ends the list. Rows are constant
// data: the lists are complete before any code runs.
struct SRscEntry {
    SRsc** slot = nullptr; // receives the created resource (null for an unknown tag)
    uint32_t tag = 0;
    const char* name = nullptr; // data path without extension, e.g. "\Module\mode_select"
    uint32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;

    // The end row.
    constexpr SRscEntry() = default;
    constexpr SRscEntry(SRsc** slot_, uint32_t tag_, const char* name_, uint32_t p1_ = 0,
                        uint32_t p2_ = 0, uint32_t p3_ = 0, uint32_t p4_ = 0)
        : slot(slot_), tag(tag_), name(name_), p1(p1_), p2(p2_), p3(p3_), p4(p4_) {}
    // Makes this row the end row (the argument is ignored).
    void InitEnd(int) { slot = nullptr; }
};

class SRscMan : public SProc {
public:
    static constexpr int32_t kGroupCount = 16;
    // Iterations of a blocking wait with the same head loading and no file in the I/O
    // queue after which the head counts as hung and is failed.
    static constexpr int32_t kWaitStallLimit = 100000;
    // Frames a load may stay at the head of the queue, neither done nor failed, before its
    // name is traced (once; it keeps loading).
    static constexpr int32_t kLoadTraceFrames = 600;

    // Registers the instance GetRscMan returns.
    SRscMan();
    // Leaves the resources still queued idle and clears the registration.
    ~SRscMan() override;

    void HandleInit(int32_t arg) override;
    // Runs every started resource's loader (MAIN), then the queue step.
    void HandleEnd(int32_t arg) override;

    // Cancels every queued request (of every group), kills the started resources of the
    // group and gives its arena the memory (null, 0: none).
    virtual void SetupGroup(uint32_t group, void* buffer, int32_t size);
    // wait false: whether no load is pending. wait true: loads every queued resource,
    // with synchronous reads, before it returns true.
    virtual bool WaitAll(bool wait);
    virtual int32_t PendingCount() const { return static_cast<int32_t>(m_queue.size()); }
    virtual SRsc* Front() const { return m_queue.empty() ? nullptr : m_queue.front(); }
    // A tag registered twice keeps both entries; the first wins.
    virtual void RegisterType(uint32_t tag, SRscCreateFn create);
    // Creates, groups, names and requests a resource (state queued, last in the queue);
    // null for an unregistered tag (traced) or when the create function fails.
    virtual SRsc* Create(uint32_t group, uint32_t tag, const char* name, uint32_t p1, uint32_t p2,
                         uint32_t p3, uint32_t p4);
    // Create for each row up to the end row (or count rows; -1 no limit), storing each
    // result into the row's slot at once; a resource empties its slot when it is destroyed.
    virtual void CreateFromTable(uint32_t group, const SRscEntry* rows, int32_t count);
    // A started resource named name whose type is tag; null when none.
    virtual SRsc* FindByType(uint32_t tag, const char* name);
    virtual void* GroupBuffer(uint32_t group) const;
    virtual void* AllocFromGroup(uint32_t group, int32_t size);
    // Appends an idle or failed resource and marks it queued; others are left alone.
    virtual void Enqueue(SRsc* resource);
    // Erases the resource from the queue; a queued one becomes idle, a started one keeps
    // its state. (The node's own Remove, leaving its list, stays callable.)
    virtual void Remove(SRsc* resource);
    using SProc::Remove;

private:
    friend class SRscManProbe;

    void QueueStep();
    void StartHead(SRsc* head);
    // Counts the frames the head has been loading and traces its name at the bound.
    void NoteLoading(SRsc* head);

    std::vector<SRscType> m_types;
    std::vector<SRsc*> m_queue;
    ResourceBuffer m_arenas[kGroupCount];
    const SRsc* m_loadingHead = nullptr;
    int32_t m_loadingFrames = 0;
    // Inside a blocking wait the steps are not frames.
    uint8_t m_blockingWait = 0;
};

// The resource manager, or null before its construction and after its destruction.
SRscMan* GetRscMan();

// Create functions of the engine's own types ('IMG', 'MDL', 'SND'), installed by the
// layers that build those classes before the manager's INIT, which registers the installed
// ones in that order. A tag whose function is not installed stays unregistered.
void SetEngineRscCreate(uint32_t tag, SRscCreateFn create);
SRscCreateFn GetEngineRscCreate(uint32_t tag);

// The engine's type tags.
inline constexpr uint32_t kRscTagImage = RscTag("IMG"); // 0x494D47
inline constexpr uint32_t kRscTagModel = RscTag("MDL"); // 0x4D444C
inline constexpr uint32_t kRscTagSound = RscTag("SND"); // 0x534E44
