#pragma once
// The engine's process: base of every manager, screen, resource and game object.
// Processes form one tree: each owns an ordered array of child layers (intrusive lists)
// and reacts to numbered events through virtual handlers. Nothing walks the tree on its
// own: the root receives the frame's events and every process forwards them to its
// layers; the post-frame pass advances counters, states and disposal once per frame.
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>
#include <string>
#include <vector>

// An event's argument word: pointer-wide, so that a user event can carry an object (a
// collision contact carries its node). The frame and life handlers take its low 32 bits.
using SEventArg = intptr_t;

// A user event's object travels as its address.
template <class T> SEventArg EventArg(T* object) {
    return reinterpret_cast<SEventArg>(object);
}
template <class T> T* EventObject(SEventArg arg) {
    return reinterpret_cast<T*>(arg);
}

class SProc : public SNode {
public:
    // Event numbers; 7 and above are user events, delivered to HandleUser.
    enum SProcEvent : int32_t {
        EVENT_DRAW = 0,
        EVENT_BEGIN = 1,
        EVENT_MAIN = 2,
        EVENT_END = 3,
        EVENT_INIT = 4,
        EVENT_KILL = 5,
        EVENT_DISPOSE = 6,
        EVENT_USER = 7,
    };
    // Life states.
    enum SProcState : int32_t {
        STATE_NONE = 0,    // constructed, or disposed
        STATE_CREATED = 1, // INIT done, waiting for the first post-frame pass
        STATE_RUNNING = 2,
        STATE_KILLED = 3, // KILL dispatched
        STATE_DYING = 4,  // disposed by the next post-frame pass
    };

    SProc();
    SProc(const SProc&) = delete;
    SProc& operator=(const SProc&) = delete;
    // Disposes the children left, leaves the parent's layer, releases the layers. Neither
    // changes the state nor calls HandleDispose.
    ~SProc() override;

    // Handlers. The base INIT runs MAIN with the same argument; the base KILL kills the
    // children; the others do nothing.
    virtual void HandleDraw(int32_t arg);
    virtual void HandleBegin(int32_t arg);
    virtual void HandleMain(int32_t arg);
    virtual void HandleEnd(int32_t arg);
    virtual void HandleInit(int32_t arg);
    virtual void HandleKill(int32_t arg);
    virtual void HandleDispose(int32_t arg);
    virtual void HandleUser(int32_t event, SEventArg arg);
    // Called by the application on its title screen after the display device came back.
    virtual int32_t HandleDeviceRestore();
    // A further hook kept free for subclasses; nothing calls it. 0.
    virtual int32_t ReservedHook();

    // Delivers one event to this process only: DRAW, BEGIN, MAIN and END reach a running
    // process only; INIT, KILL, DISPOSE and user events are delivered in every state.
    void DispatchEvent(int32_t event, SEventArg arg);
    // DispatchEvent on every process of one layer, head to tail (a layer that does not
    // exist is skipped).
    void SendToLayer(uint32_t layer, int32_t event, SEventArg arg);
    // SendToLayer for every layer in index order.
    void SendToChildren(int32_t event, SEventArg arg);

    // Appends n empty layers; 0, or -1 (nothing added) when the array cannot grow.
    int32_t ReserveLayers(int32_t n);
    // Links child at the tail of a layer and runs its INIT at once; returns the child's
    // result, or -1 when this process is not alive, the layer does not exist (only layer
    // 0 is reserved on demand) or it cannot be reserved.
    int32_t CreateChild(uint32_t layer, SProc* child, int32_t arg);
    int32_t AddChildLayer0(SProc* child, int32_t arg) { return CreateChild(0, child, arg); }
    // For children that the tree must not delete (globals, members of other objects).
    int32_t AddStaticChild(uint32_t layer, SProc* child, int32_t arg);
    // Moves this process to another layer of its parent, at the head or the tail; -1
    // without a parent (or for a layer the parent lacks), else 0.
    int32_t MoveToLayer(uint32_t layer, int32_t atFront);

    SProc* SetName(const char* name);
    const char* GetName() const { return m_name.c_str(); }
    // The last statement of every INIT handler.
    SProc* SetResult(int32_t result);
    int32_t GetResult() const { return m_result; }
    int32_t GetState() const { return m_state; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    SProc* GetParent() const { return m_parent; }
    uint32_t GetLayer() const { return m_layer; }
    uint8_t IsStatic() const { return m_static; }
    int32_t GetLayerCount() const { return static_cast<int32_t>(m_layers.size()); }
    // Null for a layer that does not exist.
    SList* GetLayerList(int32_t i);
    int32_t LayerChildCount(int32_t layer) const;
    // Processes in all layers, not counting deeper levels.
    int32_t CountChildren() const;

    // Kill request: state 3 and KILL at once, unless already killed or dying.
    SProc* Kill(int32_t arg);
    void KillChildren(int32_t arg);
    void KillLayer(uint32_t layer, int32_t arg);
    // Immediate disposal: children first, then DISPOSE (when the state was not 0); a
    // static process is unlinked, any other is deleted.
    void Dispose();
    void DisposeChildren();

    // Makes this process the root and runs its INIT; returns the result.
    int32_t StartRoot(int32_t arg);
    // One frame of the root (DRAW, BEGIN, MAIN, END, then the post-frame pass); does
    // nothing on any other process.
    void StepRoot();
    // The post-frame pass of this subtree: children first, then the frame count and the
    // state (1 -> 2, 3 -> 4, 4 -> disposed).
    void PostFrame();
    // The same for every child subtree, leaving this process's counter and state alone.
    void PostFrameChildren();

    // Search by name (exact). A process matches while its state is below 3; a killed
    // process's subtree is still searched. Depth first, children before their parent.
    SProc* FindProc(const char* name);
    // All layers of this process; this process itself is never returned.
    SProc* FindFirst(const char* name);
    // The subtrees of one layer only; FindNext then stays in that layer.
    SProc* FindFirstInLayer(const char* name, uint32_t layer);
    // The next match after the search cursor; null at the end.
    SProc* FindNext(const char* name);

private:
    bool Matches(const char* name) const;
    void Unlink();
    SProc* FindInListFrom(SNode* node, const char* name);

    uint8_t m_static = 0;
    SProc* m_parent = nullptr;
    uint32_t m_layer = 0;
    std::string m_name;
    int32_t m_state = STATE_NONE;
    uint32_t m_frameCount = 0;
    SProc* m_searchCursor = nullptr;
    uint8_t m_searchMode = 0;
    int32_t m_result = 0;
    std::vector<SList> m_layers;
};

// The process whose handler is running and the event it was given; null and 0 outside
// any dispatch. The debug trace reports them.
SProc* GetCurrentProc();
int32_t GetCurrentEvent();
