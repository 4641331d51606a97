/*
 * Maintains a tree of transform frames and walks it to draw attached objects or to compute world
 * matrices. Frames are linked to parent, first and last child, and both neighbours. Draw works
 * through the device's world matrix, while UpdateWorld runs the same walk on a matrix of its own
 * without touching the device. Both start only at the root and save each level on the shared
 * GpMatrixStack. The UpdateLocal methods must run after a change of rotation, position or scale
 * and before either walk.
 */
#include "Vrek/Graphic/SGpFrame.h"

#include "Vrek/Graphic/SGpDevice.h"

#include <algorithm>

namespace {

// The world pass's running matrix and keep-all flag.
SMatrix g_running;
uint8_t g_keepAll = 0;

// Frame at the same distance from base as link is from src; null stays null.
SGpFrame* Relocate(const SGpFrame* src, const SGpFrame* link, SGpFrame* base) {
    // Valid only if src and link lie in one array and base's array has the same layout: a link
    // from element 2 to 5 becomes one from base to base + 3.
    return link ? base + (link - src) : nullptr;
}

} // namespace

// Expects a unit quaternion; nothing is normalized here. The layout is for row vectors: a quarter
// turn about z (z = w = 0.7071) makes the first row (0, 1, 0), so x turns to y.
void MatrixRotationQuaternion(SMatrix* out, const SVec4* q) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    out->FromFloats(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w),
                    0.0f, 2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z),
                    2.0f * (y * z + x * w), 0.0f, 2.0f * (x * z + y * w), 2.0f * (y * z - x * w),
                    1.0f - 2.0f * (x * x + y * y), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

SGpFrame::SGpFrame()
    : m_rotation(0, 0, 0, 1), m_position(0, 0, 0, 1), m_scale(1, 1, 1, 1),
      m_quaternion(0, 0, 0, 1) {
    MatrixLoadIdentity(&m_local);
    MatrixLoadIdentity(&m_world);
    MatrixLoadIdentity(&m_worldView);
}

// Makes both walks store this frame's world matrix. Returning the frame allows calls to be
// chained.
SGpFrame* SGpFrame::SetKeepWorld(uint8_t keep) {
    m_keepWorld = keep;
    return this;
}

SGpFrame* SGpFrame::SetKeepWorldView(uint8_t keep) {
    m_keepWorldView = keep;
    return this;
}

SGpFrame* SGpFrame::SetKeepDeviceTransform(uint8_t keep) {
    m_keepDeviceTransform = keep;
    return this;
}

// Unlinks the frame from its siblings and appends it as the new parent's last child; null only
// detaches it. Its own children move along. The parent must not be the frame itself or one of its
// descendants, or GetRoot would loop forever.
void SGpFrame::SetParent(SGpFrame* parent) {
    if (parent == m_parent) return;
    if (m_parent) {
        if (m_parent->m_firstChild != this) {
            if (m_next)
                m_next->m_prev = m_prev;
            else
                m_parent->m_lastChild = m_prev;
            // m_prev is set here, since a child that is not the first has a left neighbour.
            m_prev->m_next = m_next;
        } else {
            m_parent->m_firstChild = m_next;
            if (m_next)
                m_next->m_prev = nullptr;
            else
                m_parent->m_lastChild = nullptr;
        }
        m_parent = m_prev = m_next = nullptr;
    }
    if (!parent) return;
    if (parent->m_lastChild) {
        parent->m_lastChild->m_next = this;
        m_prev = parent->m_lastChild;
    } else {
        parent->m_firstChild = this;
    }
    parent->m_lastChild = this;
    m_next = nullptr;
    m_parent = parent;
}

// The order of the list is the drawing order. Duplicates are not filtered out, so an object
// attached twice is drawn twice.
void SGpFrame::Attach(SGpObj* obj) {
    m_attached.push_back(obj);
}

void SGpFrame::AttachFront(SGpObj* obj) {
    m_attached.insert(m_attached.begin(), obj);
}

// Removes the first match only and ignores an object that is not attached.
void SGpFrame::Detach(SGpObj* obj) {
    auto it = std::find(m_attached.begin(), m_attached.end(), obj);
    if (it != m_attached.end()) m_attached.erase(it);
}

// The new object takes over the old one's place in the drawing order, or goes to the end if the
// old one is not found.
void SGpFrame::Replace(SGpObj* old, SGpObj* obj) {
    auto it = std::find(m_attached.begin(), m_attached.end(), old);
    if (it != m_attached.end())
        *it = obj;
    else
        m_attached.push_back(obj);
}

void SGpFrame::DetachAll() {
    m_attached.clear();
}

int32_t SGpFrame::GetAttachedCount() const {
    return static_cast<int32_t>(m_attached.size());
}

SGpObj* SGpFrame::GetAttached(int32_t i) const {
    return i >= 0 && i < GetAttachedCount() ? m_attached[size_t(i)] : nullptr;
}

// Top-level frames can have siblings too, so after climbing to the top this goes on to the
// leftmost of them.
SGpFrame* SGpFrame::GetRoot() {
    SGpFrame* f = this;
    while (f->m_parent)
        f = f->m_parent;
    while (f->m_prev)
        f = f->m_prev;
    return f;
}

// Finds the frame a depth-first walk would reach last, going to the last sibling and then into its
// last child at each level.
SGpFrame* SGpFrame::GetLastInTree() {
    SGpFrame* f = GetRoot();
    for (;;) {
        while (f->m_next)
            f = f->m_next;
        if (!f->m_lastChild) return f;
        f = f->m_lastChild;
    }
}

SGpFrame* SGpFrame::GetLastDescendant() {
    SGpFrame* f = this;
    while (f->m_lastChild)
        f = f->m_lastChild;
    return f;
}

// Starts from identity, so repeated calls do not accumulate.
void SGpFrame::UpdateLocalXYZ() {
    MatrixLoadIdentity(&m_local);
    m_local.PreRotateXYZ(m_rotation.x, m_rotation.y, m_rotation.z);
    m_local.PreScale(m_scale.x, m_scale.y, m_scale.z);
    m_local.SetTranslation(m_position.x, m_position.y, m_position.z);
}

void SGpFrame::UpdateLocalZXY() {
    MatrixLoadIdentity(&m_local);
    m_local.PreRotateZXY(m_rotation.x, m_rotation.y, m_rotation.z);
    m_local.PreScale(m_scale.x, m_scale.y, m_scale.z);
    m_local.SetTranslation(m_position.x, m_position.y, m_position.z);
}

void SGpFrame::UpdateLocalQuat() {
    // Overwrites all 16 elements, so no identity is needed first; m_rotation is not used.
    MatrixRotationQuaternion(&m_local, &m_quaternion);
    m_local.PreScale(m_scale.x, m_scale.y, m_scale.z);
    m_local.SetTranslation(m_position.x, m_position.y, m_position.z);
}

// Meant for copying an array of frames element by element, with links moved into the new array.
// Rotation, position, scale and the keep flags are not copied, so an UpdateLocal call on the copy
// replaces m_local with one built from the copy's own values.
void SGpFrame::CopyFrom(const SGpFrame& src) {
    m_local = src.m_local;
    // Stops at the first null, which GetAttached returns past the end. The objects are added to
    // those already attached.
    for (int32_t i = 0; SGpObj* obj = src.GetAttached(i); ++i)
        Attach(obj);
    if (src.m_parent) m_parent = Relocate(&src, src.m_parent, this);
    if (src.m_firstChild) m_firstChild = Relocate(&src, src.m_firstChild, this);
    if (src.m_lastChild) m_lastChild = Relocate(&src, src.m_lastChild, this);
    if (src.m_prev) m_prev = Relocate(&src, src.m_prev, this);
    if (src.m_next) m_next = Relocate(&src, src.m_next, this);
}

void SGpFrame::Draw() {
    if (GetRoot() != this) return;
    if (m_keepDeviceTransform) {
        DrawTree();
        return;
    }
    if (!GpMatrixStack.Push(GpGetWorldView())) return;
    // World-view equal to the view means an identity world, so the tree does not inherit the
    // transform set before. Frames with m_keepDeviceTransform skip this and draw on top of it.
    GpSetWorldView(GpGetView());
    DrawTree();
    GpSetWorldView(GpMatrixStack.Pop());
}

// A tree deeper than the matrix stack stops descending where the stack is full: the
// nodes beyond are not drawn, and nothing is popped that was not pushed.
void SGpFrame::DrawTree() {
    for (SGpFrame* f = this; f; f = f->m_next) {
        if (!GpMatrixStack.Push(GpGetWorldView())) return;
        // Puts the local matrix in front of the parent's world, which is still current here.
        GpMultWorld(&f->m_local);
        if (f->m_keepWorldView) f->m_worldView = *GpGetWorldView();
        // Multiplying by the inverse view takes the view out again and leaves the world matrix.
        if (f->m_keepWorld) MatrixMul(&f->m_world, GpGetWorldView(), GpGetViewInverse());
        for (SGpObj* obj : f->m_attached)
            if (obj) obj->Draw();
        if (f->m_firstChild) f->m_firstChild->DrawTree();
        // Restores the parent's transform before the next sibling, which would otherwise inherit
        // this frame's.
        GpSetWorldView(GpMatrixStack.Pop());
    }
}

// A null base means identity. With keepAll nonzero every visited frame stores its world matrix,
// otherwise only those with m_keepWorld.
void SGpFrame::UpdateWorld(const SMatrix* base, uint8_t keepAll) {
    if (GetRoot() != this) return;
    if (base)
        g_running = *base;
    else
        MatrixLoadIdentity(&g_running);
    g_keepAll = keepAll;
    UpdateTree();
}

void SGpFrame::UpdateTree() {
    for (SGpFrame* f = this; f; f = f->m_next) {
        // A full stack ends this level here; the levels above still pop what they pushed.
        if (!GpMatrixStack.Push(&g_running)) return;
        g_running.PreMultiply(f->m_local);
        if (g_keepAll || f->m_keepWorld) f->m_world = g_running;
        if (f->m_firstChild) f->m_firstChild->UpdateTree();
        g_running = *GpMatrixStack.Pop();
    }
}
