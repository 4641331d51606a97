/*
 * Runs a tree of processes: events pass down it, life states advance once a frame and names are
 * looked up in it. CreateChild links a child and runs its INIT, handlers forward events with
 * SendToLayer, and StepRoot closes the frame with PostFrame. Kill only marks and announces; the
 * disposal follows from PostFrame. Disposal deletes a process that is not static, so it must come
 * from new and must not be used afterwards. The current process and event are plain globals, so
 * one thread has to do the dispatching.
 */
#include "Vrek/Kernel/SProc.h"

#include "Vrek/Kernel/SDebug.h"

#include <cstring>
#include <new>

namespace {
SProc* g_root = nullptr;
SProc* g_currentProc = nullptr;
int32_t g_currentEvent = 0;

bool TraceDispatchOfTree(TraceDispatch* out) {
    if (!g_currentProc) return false;
    // Points into the process's own string, so it holds only until that process is renamed or
    // destroyed.
    out->procName = g_currentProc->GetName();
    out->event = g_currentEvent;
    return true;
}

// The cast is unchecked: a layer's list must hold nothing but SProc objects.
SProc* AsProc(SNode* node) {
    return static_cast<SProc*>(node);
}
} // namespace

SProc* GetCurrentProc() {
    return g_currentProc;
}
int32_t GetCurrentEvent() {
    return g_currentEvent;
}

SProc::SProc() {
    // The trace learns of the dispatch in progress from the tree.
    SetTraceDispatchHook(&TraceDispatchOfTree);
}

SProc::~SProc() {
    // Must come before the layers are cleared, as a dying list merely detaches its nodes and the
    // children would never be disposed.
    if (!m_layers.empty()) DisposeChildren();
    Unlink();
    m_layers.clear();
    if (g_root == this) g_root = nullptr;
    // A process destroyed inside its own handler must not stay the trace's subject.
    if (g_currentProc == this) g_currentProc = nullptr;
}

void SProc::HandleDraw(int32_t) {}
void SProc::HandleBegin(int32_t) {}
void SProc::HandleMain(int32_t) {}
void SProc::HandleEnd(int32_t) {}
void SProc::HandleInit(int32_t arg) {
    HandleMain(arg);
}
void SProc::HandleKill(int32_t arg) {
    KillChildren(arg);
}
void SProc::HandleDispose(int32_t) {}
void SProc::HandleUser(int32_t, SEventArg) {}
int32_t SProc::HandleDeviceRestore() {
    return 0;
}

int32_t SProc::ReservedHook() {
    return 0;
}

void SProc::DispatchEvent(int32_t event, SEventArg wide) {
    const int32_t arg = static_cast<int32_t>(wide);
    // The frame events are 0 to 3, so a process that is new or killed gets none of them, while
    // INIT and KILL pass. Negative numbers fall under the same test.
    if (m_state != STATE_RUNNING && event < EVENT_INIT) return;
    // Handlers dispatch to other processes in turn, so the outer process and event are put back
    // afterwards.
    SProc* savedProc = g_currentProc;
    int32_t savedEvent = g_currentEvent;
    g_currentProc = this;
    g_currentEvent = event;
    switch (event) {
    case EVENT_DRAW:
        HandleDraw(arg);
        break;
    case EVENT_BEGIN:
        HandleBegin(arg);
        break;
    case EVENT_MAIN:
        HandleMain(arg);
        break;
    case EVENT_END:
        HandleEnd(arg);
        break;
    case EVENT_INIT:
        HandleInit(arg);
        break;
    case EVENT_KILL:
        HandleKill(arg);
        break;
    case EVENT_DISPOSE:
        HandleDispose(arg);
        break;
    default:
        // Negative numbers have no handler of their own; they count as user events.
        HandleUser(event, wide);
        break;
    }
    g_currentProc = savedProc;
    g_currentEvent = savedEvent;
}

void SProc::SendToLayer(uint32_t layer, int32_t event, SEventArg arg) {
    if (layer >= m_layers.size()) return;
    // The next process is read first: a handler may move or unlink the current one.
    for (SNode* n = m_layers[layer].GetHead(); n;) {
        SNode* next = n->GetNext();
        AsProc(n)->DispatchEvent(event, arg);
        n = next;
    }
}

void SProc::SendToChildren(int32_t event, SEventArg arg) {
    for (uint32_t i = 0; i < m_layers.size(); ++i)
        SendToLayer(i, event, arg);
}

int32_t SProc::ReserveLayers(int32_t n) {
    if (n < 0) return -1;
    // The array grows to the exact size: 1 layer and n = 2 give room for 3. The new storage is
    // reserved before any list moves, so running out of memory leaves the old layers as they were.
    // Growth moves the lists, so pointers from GetLayerList no longer hold.
    size_t target = m_layers.size() + static_cast<size_t>(n);
    try {
        if (m_layers.capacity() != target) {
            std::vector<SList> grown;
            grown.reserve(target);
            for (SList& l : m_layers)
                grown.push_back(std::move(l));
            m_layers.swap(grown);
        }
        m_layers.resize(target);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

int32_t SProc::CreateChild(uint32_t layer, SProc* child, int32_t arg) {
    if (!child || m_state == STATE_NONE) return -1;
    if (m_layers.empty()) {
        if (layer != 0) return -1;
        if (ReserveLayers(1) < 0) return -1;
    }
    // Beyond the reserved layers there is no list to hold the child.
    if (layer >= m_layers.size()) return -1;
    // A child still linked elsewhere is taken out first, so no list keeps it twice.
    child->Unlink();
    child->m_parent = this;
    child->m_layer = layer;
    // Parent, state and link are set before INIT, because INIT may call MoveToLayer, which needs a
    // parent, or CreateChild, which refuses STATE_NONE.
    child->m_state = STATE_CREATED;
    m_layers[layer].PushBack(child);
    child->DispatchEvent(EVENT_INIT, arg);
    // A negative result does not undo the link: the child stays in the layer until it is killed or
    // disposed.
    return child->m_result;
}

int32_t SProc::AddStaticChild(uint32_t layer, SProc* child, int32_t arg) {
    if (!child) return -1;
    // Set before INIT, since Dispose reads it to choose between unlinking and deleting.
    child->m_static = 1;
    return CreateChild(layer, child, arg);
}

int32_t SProc::MoveToLayer(uint32_t layer, int32_t atFront) {
    // Kept in a local because Unlink clears m_parent.
    SProc* parent = m_parent;
    if (!parent || layer >= parent->m_layers.size()) return -1;
    Unlink();
    m_parent = parent;
    m_layer = layer;
    if (atFront)
        parent->m_layers[layer].PushFront(this);
    else
        parent->m_layers[layer].PushBack(this);
    return 0;
}

SProc* SProc::SetName(const char* name) {
    m_name = name ? name : "";
    return this;
}

SProc* SProc::SetResult(int32_t result) {
    m_result = result;
    return this;
}

SList* SProc::GetLayerList(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= m_layers.size()) return nullptr;
    return &m_layers[i];
}

int32_t SProc::LayerChildCount(int32_t layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size()) return 0;
    return m_layers[layer].Count();
}

int32_t SProc::CountChildren() const {
    int32_t n = 0;
    for (const SList& l : m_layers)
        n += l.Count();
    return n;
}

SProc* SProc::Kill(int32_t arg) {
    if (m_state >= STATE_KILLED) return this;
    // Set before the dispatch, so a handler that kills this process again returns at once.
    m_state = STATE_KILLED;
    DispatchEvent(EVENT_KILL, arg);
    return this;
}

void SProc::KillLayer(uint32_t layer, int32_t arg) {
    if (layer >= m_layers.size()) return;
    for (SNode* n = m_layers[layer].GetHead(); n;) {
        SNode* next = n->GetNext();
        AsProc(n)->Kill(arg);
        n = next;
    }
}

void SProc::KillChildren(int32_t arg) {
    for (uint32_t i = 0; i < m_layers.size(); ++i)
        KillLayer(i, arg);
}

void SProc::Dispose() {
    if (!m_layers.empty()) {
        DisposeChildren();
        m_layers.clear();
        m_layers.shrink_to_fit();
    }
    // The test keeps a static process that is disposed twice from running HandleDispose twice.
    if (m_state != STATE_NONE) {
        // Called directly: the trace keeps reporting whoever dispatched the disposal.
        HandleDispose(0);
        m_state = STATE_NONE;
    }
    if (m_static) {
        Unlink();
    } else {
        delete this;
    }
}

void SProc::DisposeChildren() {
    for (SList& layer : m_layers) {
        // Always take the head: each disposal unlinks its process (static ones by
        // Unlink, the others by their destructor), and a disposal that removes a
        // sibling cannot leave this walk holding a stale pointer.
        while (SNode* head = layer.GetHead())
            AsProc(head)->Dispose();
    }
}

int32_t SProc::StartRoot(int32_t arg) {
    g_root = this;
    // The first StepRoot delivers no frame event to a created root; its post-frame pass sets the
    // root running, and the second call is the first to reach HandleDraw.
    m_state = STATE_CREATED;
    m_static = 1;
    DispatchEvent(EVENT_INIT, arg);
    return m_result;
}

void SProc::StepRoot() {
    if (g_root != this) return;
    DispatchEvent(EVENT_DRAW, 0);
    DispatchEvent(EVENT_BEGIN, 0);
    DispatchEvent(EVENT_MAIN, 0);
    DispatchEvent(EVENT_END, 0);
    // Comes last, so a process that turns running here starts its next frame with DRAW, not
    // midway.
    PostFrame();
}

void SProc::PostFrameChildren() {
    for (size_t i = 0; i < m_layers.size(); ++i) {
        for (SNode* n = m_layers[i].GetHead(); n;) {
            // Read before the call, which may delete the current process.
            SNode* next = n->GetNext();
            AsProc(n)->PostFrame();
            n = next;
        }
    }
}

void SProc::PostFrame() {
    PostFrameChildren();
    ++m_frameCount;
    // One step a pass: a process killed in the MAIN of frame 5 is dying after frame 5 and disposed
    // at the end of frame 6. Dispose may delete this object, so nothing may follow the switch.
    switch (m_state) {
    case STATE_CREATED:
        m_state = STATE_RUNNING;
        break;
    case STATE_KILLED:
        m_state = STATE_DYING;
        break;
    case STATE_DYING:
        Dispose();
        break;
    default:
        break;
    }
}

void SProc::Unlink() {
    if (GetList()) SNode::Remove();
    m_parent = nullptr;
}

bool SProc::Matches(const char* name) const {
    return m_state < STATE_KILLED && name && m_name == name;
}

SProc* SProc::FindProc(const char* name) {
    for (SList& layer : m_layers) {
        for (SNode* n = layer.GetHead(); n; n = n->GetNext()) {
            if (SProc* hit = AsProc(n)->FindProc(name)) return hit;
        }
    }
    return Matches(name) ? this : nullptr;
}

SProc* SProc::FindInListFrom(SNode* node, const char* name) {
    for (SNode* n = node; n; n = n->GetNext()) {
        if (SProc* hit = AsProc(n)->FindProc(name)) return hit;
    }
    return nullptr;
}

SProc* SProc::FindFirst(const char* name) {
    m_searchMode = 1;
    m_searchCursor = FindProc(name);
    // FindProc tests this process last, so getting it back means that nothing below it matched.
    if (m_searchCursor == this) m_searchCursor = nullptr;
    return m_searchCursor;
}

SProc* SProc::FindFirstInLayer(const char* name, uint32_t layer) {
    m_searchMode = 0;
    m_searchCursor = nullptr;
    if (layer < m_layers.size()) m_searchCursor = FindInListFrom(m_layers[layer].GetHead(), name);
    return m_searchCursor;
}

// Resumes behind the cursor, whose own subtree is already done: later siblings, then the parent's
// later layers, then the parent itself, and so on upwards. If layer 0 holds P with children Q and
// R, layer 1 holds S and all match, the order is Q, R, P, S, null. The cursor is a plain pointer,
// so the process last found must still exist; if it has been unlinked, the search ends.
SProc* SProc::FindNext(const char* name) {
    SProc* c = m_searchCursor;
    while (c) {
        SProc* p = c->m_parent;
        if (!p) break;
        if (SProc* hit = FindInListFrom(c->GetNext(), name)) return m_searchCursor = hit;
        // Only directly below this process does the one-layer search stop here; deeper down, a
        // parent's later layers still belong to the subtree being searched.
        if (m_searchMode == 0 && p == this) break;
        for (size_t i = size_t(c->m_layer) + 1; i < p->m_layers.size(); ++i) {
            if (SProc* hit = FindInListFrom(p->m_layers[i].GetHead(), name))
                return m_searchCursor = hit;
        }
        c = p;
        if (c == this) break;
        if (c->Matches(name)) return m_searchCursor = c;
    }
    m_searchCursor = nullptr;
    return nullptr;
}
