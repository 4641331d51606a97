#pragma once
// Resources: everything loaded from the data files. A resource is a process created by
// the resource manager from a type tag, requested, queued, and started by the manager as
// its child in the layer of the resource's group; its INIT opens its files and its MAIN,
// from the next frame on, advances the loader until the resource declares itself loaded.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

// Load states.
enum RscState : int32_t {
    RSC_FAILED = -1, // the load failed (or a request was refused before it was queued)
    RSC_IDLE = 0,    // created, cancelled or killed; not in the queue
    RSC_LOADING = 1, // started: the manager's child, its loader runs
    RSC_LOADED = 2,  // the data is usable
    RSC_QUEUED = 3,  // requested, waiting in the manager's queue
};

// A type tag: three ASCII letters as a big-endian number in the low 24 bits.
constexpr uint32_t RscTag(const char (&t)[4]) {
    return uint32_t(uint8_t(t[0])) << 16 | uint32_t(uint8_t(t[1])) << 8 | uint8_t(t[2]);
}

class SRsc : public SProc {
public:
    SRsc() = default;
    // Leaves the manager's queue, so a destroyed resource never stays in it, and empties
    // the list slot that received it while the slot still holds it: no handle outlives
    // its resource.
    ~SRsc() override;

    // A killed resource is idle at once, before it is disposed.
    void HandleKill(int32_t arg) override;

    // group & 15; a started resource moves to the manager's child layer of that group.
    virtual void SetGroup(uint32_t group);
    virtual void SetState(int32_t state) { m_state = state; }
    // Memory from the arena of the resource's group, in 32-byte steps; null when the
    // arena has no memory or is full.
    virtual void* AllocMem(uint32_t size);
    // Takes from the group's arena what size (in 32-byte steps) adds to what the resource
    // holds; a smaller size hands nothing back.
    virtual void ReallocMem(uint32_t size);
    virtual uint32_t GetGroup() const { return m_group; }
    virtual int32_t GetState() const { return m_state; }
    // Request parameter i (0..3); 0 for any other index.
    virtual uint32_t GetParam(int32_t i) const { return i >= 0 && i < 4 ? m_params[i] : 0; }
    // The type tag of the concrete class; the base has none (0).
    virtual uint32_t GetType() const { return 0; }
    // Queues the load of an idle or failed resource with its four parameters: 0. A
    // resource already queued, loading or loaded refuses with -1 and a trace, and keeps
    // its state and its place in the queue; so does a killed one (it is about to be
    // deleted) and any resource while no manager exists.
    virtual int32_t Request(uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4);
    // Leaves the queue and kills the resource.
    virtual void Release();
    // Blocks until every pending load of the manager has ended (not only this one).
    virtual void Wait();

    // For loaders: a file that cannot be read or decoded ends the load. The text of code
    // -1 is traced with the loader's source position and the resource becomes failed, so
    // it leaves the queue and no wait hangs on it.
    void LoadFailed(const char* file, int32_t line);

private:
    friend class SRscMan;
    friend class SRscProbe;

    uint32_t m_group = 0;
    int32_t m_state = RSC_IDLE;
    uint32_t m_allocated = 0;
    uint32_t m_params[4] = {0, 0, 0, 0};
    SRsc** m_handleSlot = nullptr; // the request-list slot the manager stored it in
};

// Texts of the resource module: 0 the manager's name, -1..-4 errors; null otherwise.
const char* SRscText(int32_t code);
