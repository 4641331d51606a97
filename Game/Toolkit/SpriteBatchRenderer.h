#pragma once
// A drawable that turns persistent sprite requests, each showing the current frame of a
// ".hga" animation, into textured quads: one quad a piece, one draw call a texture.
// Screens own renderers as members, enter them every frame and fill their requests.
#include "Game/Toolkit/FrameSpriteBatch.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Kernel/LivePool.h"

#include <cstdint>

class SRsc_Image_Ex;

// A request. After construction: no image, texture index 0, white, scale 1, no rotation;
// the owner sets the image (the loaded resource itself), texture size, position, colour
// and scale, binds the cursor and advances it every frame.
class HgaSprite : public SNode {
public:
    SRsc_Image_Ex* image = nullptr;
    uint32_t textureIndex = 0;
    SVec4 position;
    HgaCursor cursor;
    SVec4 colour{1.0f, 1.0f, 1.0f, 1.0f}; // multiplied into every piece's colour
    SVec2 textureSize;                    // texels, the divisor of the piece rectangles
    float scale[3] = {1.0f, 1.0f, 1.0f};  // multiplied into every piece's scale
    float rotation = 0.0f;                // turns, added to every piece's rotation
};

// The global pool of animated-sprite requests.
class HgaSpritePool : public ObjPool<HgaSprite> {
public:
    static constexpr int32_t kCapacity = 1024;
    explicit HgaSpritePool(int32_t capacity) : ObjPool<HgaSprite>(capacity) {}
};
HgaSpritePool& GetHgaSpritePool();

class SpriteBatchRenderer : public SGpObj {
public:
    SpriteBatchRenderer() : m_requests(GetHgaSpritePool()) {}
    SpriteBatchRenderer(const SpriteBatchRenderer&) = delete;
    SpriteBatchRenderer& operator=(const SpriteBatchRenderer&) = delete;
    // Deletes the requests still in the list, then the groups.
    virtual ~SpriteBatchRenderer();

    // A new request at the end of the list; null when the pool is exhausted.
    HgaSprite* NewSprite() { return m_requests.Take(); }
    // Builds one quad per piece of each request's current frame and draws the groups that
    // hold quads.
    void Draw() override;

private:
    friend class SpriteBatchRendererProbe;

    LiveList<HgaSprite> m_requests;
    SpriteQuadGroups m_groups;
};
