#pragma once
// The records of the effect manager's sixteen pools. Each is a list node (linked into its
// pool's list of live records while it lives) whose constructor builds its sub-objects in
// declaration order and leaves every owned pointer null; its destructor deletes what it
// owns (a sprite request goes back to the engine's request pool), destroys its
// sub-objects and unlinks it. Plain fields belong to the effect kinds themselves.
#include "Game/Core/SpriteOwner.h"
#include "Game/Effect/PrimDrawable.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>
#include <vector>

// A record that draws through one sprite request of a sprite batch.
using EfxSpriteRecord = SpriteOwner<SNode>;

// Flags of the effect records.
inline constexpr uint32_t kEfxColourChange = 0x01; // sprite: the colour phase lerps to the end
inline constexpr uint32_t kEfxDrift = 0x02;
inline constexpr uint32_t kEfxVelocity = 0x04;
inline constexpr uint32_t kEfxDamping = 0x08;
inline constexpr uint32_t kEfxFreeze = 0x10; // stands still while the Game's time is stopped
inline constexpr uint32_t kEfxFront = 0x20;  // ring drawn at priority 22

// Pool 1: sprite particles. position points at what motion moves: the request's own
// position, or the offset from the anchor.
class EfxSprite : public EfxSpriteRecord {
public:
    const SVec4* anchor;
    SVec4* position;
    SVec4 localOffset;
    SGpFrameSeq frames;
    SVec4 startColour;
    SVec4 endColour;
    int32_t colourFrames;
    int32_t fadeFrames;
    SVec4 drift;
    SVec4 velocity;
    float damping;
    float fadeOpacity;
    uint32_t flags;
    int32_t countdown;
    float spin;
    int32_t ownerId;
};

// Pool 2: streaks, drawn as quads of the manager's streak primitive.
class EfxStreak : public SNode {
public:
    SVec4 head;
    SVec4 tail;
    SVec4 velocity;
    float width;
    uint32_t cell;
    int32_t life;
    int32_t age;
    int32_t ownerId;
    uint32_t flags;
    const SVec4* anchor;
    SVec4 localHead;
    SVec4 localTail;
};

// Pools 3 and 4: rings and discs, each drawing its own textured shape under its own
// world matrix, placed once or following a matrix the caller keeps.
class EfxRing : public SNode {
public:
    SGpObj_World world;
    const SMatrix* followed;
    SVec4 offset; // drift summed so far (followed rings)
    SVec4 drift;
    float startRadius, endRadius;
    float startWidth, endWidth;
    SVec4 innerColour;
    SVec4 outerColour;
    uint32_t easing;
    uint32_t cell;
    int32_t life;
    int32_t age;
    int32_t ownerId;
    uint32_t flags;
    PrimDrawableDT shape;
};

class EfxDisc : public SNode {
public:
    SGpObj_World world;
    const SMatrix* followed;
    SVec4 offset;
    SVec4 drift;
    float startRadius, endRadius;
    SVec4 centreColour;
    SVec4 edgeColour;
    uint32_t easing;
    uint32_t cell;
    int32_t life;
    int32_t age;
    uint8_t positionOnly; // follows only the translation of the followed matrix
    PrimDrawableDT shape;
    int32_t priority;
    int32_t ownerId;
    uint32_t flags;
};

// Pool 5: ribbon trails, a band of quads through a list of points.
struct EfxTrailPoint {
    SVec4 position;
    float halfWidth;
    const SGpCell* cell;
};

class EfxTrail : public SNode {
public:
    // Newest first; past max points + 1 points the oldest is dropped.
    void AddPoint(const SVec4* position, float halfWidth, const SGpCell* cell);
    // The two edge vertices of point i, a quarter turn across the path (needs 2 points).
    void ComputeEdge(int32_t i, SVec4 out[2]) const;

    int32_t maxPoints;
    float widthDecay;
    float edgeOpacity;
    std::vector<EfxTrailPoint> points;
    SGpObj_PrimDTQuadV strip;
};

// Pools 6, 7 and 8: compound explosions and the records of their make-up.
class EfxExplosion : public SNode {
public:
    SVec4 position;
    SMatrix placement;
    SVec4 drift;
};

class EfxTimedRecord : public SNode {
public:
    SVec4 position;
    SMatrix placement;
    SVec4 drift;
};

class EfxGrowingSprite : public SNode {
public:
    SVec4 position;
    SMatrix placement;
    SVec4 drift;
};

// Pool 9: charge glows. The two discs a glow spawns live in the disc pool and end by their
// own life, so the glow only remembers them: deleting them again from here would hit
// records that are gone or that already serve other discs.
class EfxChargeGlow : public SNode {
public:
    SMatrix placement;
    EfxDisc* outerDisc = nullptr;
    EfxDisc* innerDisc = nullptr;
};

// Pool 10: 3-D mesh flashes.
class EfxMesh : public SNode {
public:
    SGpFrame frame;
    SGpObj_Model model;
    SGpObj_Blend blend;
    SMatrix placement;
    SVec4 vectors[5];
};

// Pool 11: sparks, each a sprite request flying along its angle.
class EfxSpark : public EfxSpriteRecord {
public:
    int32_t kind;
    int32_t life;
    int32_t age;
    int32_t phase; // 0 flight, 1 decay
    float speed;
    float angle;
    float scale;
    int32_t phaseLength;
    SVec4 position;
    SVec2 size;
    SVec4 startColour;
    SVec4 endColour;
    SVec4 colour;
    SGpFrameSeq frames;
    const SVec4* anchor;
    SVec4 offset;
    int32_t ownerId;
};

// Pool 12: one-unit line particles, drawn as strips of the manager's line primitive.
class EfxPixel : public SNode {
public:
    int32_t life;
    int32_t age;
    float angle;
    float speed;
    SVec4 position;
    SVec4 colour;
};

// Pool 13: falling, swaying sprites.
class EfxSwaying : public EfxSpriteRecord {
public:
    SVec4 vectors[2];
};

// Pool 14: interpolated sprites.
class EfxLerpSprite : public EfxSpriteRecord {
public:
    SVec4 vectors[6];
};

// Pool 15: animated model effects.
class EfxModel : public SNode {
public:
    int32_t ownerId;
    SVec4 vectors[4];
    SGpObj_Blend blend;
    SGpObj_Model model;
    SGpFrame frame;
    SMatrix placement;
};

// Pool 16: tween sprites.
class EfxTweenSprite : public EfxSpriteRecord {
public:
    int32_t ownerId;
    SVec4 vectors[5];
};
