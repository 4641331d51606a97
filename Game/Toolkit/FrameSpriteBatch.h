#pragma once
// A drawable that turns persistent sprite requests, each showing the current frame of an
// animation cursor, into textured quads: one quad a request, one draw call a texture. The
// Game root holds one per draw priority.
#include "Game/Toolkit/AnimCursor.h"
#include "Game/Toolkit/SpriteQuadGroups.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/LivePool.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

// A request: its owner binds the cursor and advances it; the batch reads the frame it
// shows. Deleting the request gives its pool slot back and takes it off the batch.
class FrameSprite : public SNode {
public:
    AnimCursor cursor;
    SVec4 position; // the batch reads x and y
    float rotation; // turns, added to the frame's angle
};

// The global pool of frame-sprite requests.
class FrameSpritePool : public ObjPool<FrameSprite> {
public:
    static constexpr int32_t kCapacity = 1024;
    explicit FrameSpritePool(int32_t capacity) : ObjPool<FrameSprite>(capacity) {}
};
FrameSpritePool& GetFrameSpritePool();

class FrameSpriteBatch : public SGpObj {
public:
    FrameSpriteBatch() : m_requests(GetFrameSpritePool()) {}
    FrameSpriteBatch(const FrameSpriteBatch&) = delete;
    FrameSpriteBatch& operator=(const FrameSpriteBatch&) = delete;
    // Deletes the requests still in the list, then the groups.
    virtual ~FrameSpriteBatch();

    // A new request at the end of the list; null when the pool is exhausted.
    FrameSprite* NewSprite() { return m_requests.Take(); }
    // Builds one quad per request whose cursor shows a frame and draws every group.
    void Draw() override;
    // Deletes every group's primitive; the requests stay.
    void ClearGroups() { m_groups.Clear(); }

private:
    friend class FrameSpriteBatchProbe;

    LiveList<FrameSprite> m_requests;
    SpriteQuadGroups m_groups;
};
