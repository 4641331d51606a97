#pragma once
// A texture-factor push in front of one frame's drawables and the matching pop after
// another's, so that everything between them draws in the push's colour. Tints on the
// same frames nest: a later one wraps the earlier, whose colour then shows.
#include "Vrek/Graphic/SGpObj_Push.h"
#include "Vrek/Graphic/SVec.h"

class SGpFrame;

class NodeTint {
public:
    NodeTint() = default;
    NodeTint(const NodeTint&) = delete;
    NodeTint& operator=(const NodeTint&) = delete;
    ~NodeTint() = default;

    // Puts the pair on the frames (a pair already on is taken off first).
    void Attach(SGpFrame* first, SGpFrame* last, const SVec4& colour);
    // Takes the pair off again; nothing when it is not on.
    void Remove();
    SGpTexFactorPush* GetPush() { return &m_push; }
    SGpTexFactorPop* GetPop() { return &m_pop; }

private:
    SGpFrame* m_first = nullptr;
    SGpFrame* m_last = nullptr;
    SGpTexFactorPush m_push;
    SGpTexFactorPop m_pop;
};
