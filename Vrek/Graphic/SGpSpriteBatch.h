#pragma once
// Sprite batches: any number of independent sprites drawn with one texture change and one
// draw call per texture. Each sprite is a request record kept in the batch's list until its
// owner deletes it; every frame the batch turns each request into a textured quad of the
// quad primitive of the request's texture.
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/LivePool.h"

#include <cstdint>
#include <memory>
#include <vector>

// The four corners of a request's quad (vertex order 0 to 3: top-left, top-right,
// bottom-left, bottom-right offsets, each turned by the rotation and laid along the
// world axes, or the camera's for a billboard).
void GpSpriteCorners(const float* pos, float rotationCos, float rotationSin, bool rotated,
                     const SVec2& scale, const SGpCell& cell, bool billboard, SVec3 out[4]);

template <class Req, class Quad> class SGpSpriteBatchOf : public SGpObj {
public:
    static constexpr int32_t kFirstCapacity = 32;

    struct Group {
        SGpTexRef texture;
        std::unique_ptr<Quad> prim;
    };

    SGpSpriteBatchOf() : m_requests(RequestPool()) {}
    SGpSpriteBatchOf(const SGpSpriteBatchOf&) = delete;
    SGpSpriteBatchOf& operator=(const SGpSpriteBatchOf&) = delete;
    virtual ~SGpSpriteBatchOf() = default;

    void Draw() override;
    // The live requests in drawing order; owners walk it and delete their own.
    virtual SList* GetRequests() { return &m_requests.Live(); }
    // The same list for owners that only look at their requests.
    const SList* GetRequests() const { return &m_requests.Live(); }
    // Deletes every group's quad primitive; the requests stay.
    virtual void ClearGroups() { m_groups.clear(); }
    // A record from the pool appended to (or put at the front of) the list; null when the
    // pool is exhausted. The caller fills its fields.
    virtual Req* AddRequest();
    virtual Req* AddRequestFront();

private:
    template <class, class> friend class SGpSpriteBatchOfProbe;

    // The engine's request pool of this batch's record type.
    static ObjPool<Req>& RequestPool();
    Group* FindGroup(const SGpTexRef& ref);
    bool Place(Group& g);
    void Write(Quad* prim, const Req& e);

    LiveList<Req> m_requests;
    std::vector<Group> m_groups;
    size_t m_lastGroup = 0;
};

// One colour a sprite, over the first pool.
class SGpSpriteBatch : public SGpSpriteBatchOf<PrimEntryA, SGpObj_PrimDTQuad> {};
// A colour per corner and fixed-point rotations, over the second pool.
class SGpSpriteBatchV : public SGpSpriteBatchOf<PrimEntryB, SGpObj_PrimDTQuadV> {};

extern template class SGpSpriteBatchOf<PrimEntryA, SGpObj_PrimDTQuad>;
extern template class SGpSpriteBatchOf<PrimEntryB, SGpObj_PrimDTQuadV>;
