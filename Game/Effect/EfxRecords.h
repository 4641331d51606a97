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

class SProc;
class SRsc;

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
    uint32_t easing; // RingEasing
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
    uint32_t easing; // RingEasing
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

// Pool 6: compound explosions. The record draws nothing itself: its timeline spawns into
// the other pools. Patterns 8 and 9 read the caller's position and notify process until
// their climax, so both must live that long.
class EfxExplosion : public SNode {
public:
    // A final-boss explosion that ends, by its timeline or a kill-all, lets the players
    // be hit again.
    ~EfxExplosion() override;

    int32_t pattern = -1;
    float scale;
    float rotation; // turns
    SVec4 position;
    const SVec4* source;
    SMatrix placement; // the tilted plane of patterns 5 to 7; pattern 9's anchor
    SVec4 velocity;
    int32_t step; // pattern 3: moves done; patterns 8 and 9: phase
    int32_t age;
    SProc* notify;
};

// Pools 7 and 8: timed records (they only count down) and growing sprites (a flare that
// grows by a step a frame). Both keep the same fields; only the sprite and the count are
// read after the spawn.
class EfxTimedRecord : public SNode {
public:
    int32_t kind;
    float scale;
    SVec4 position;
    const SVec4* source;
    SMatrix placement;
    SVec4 drift;
    EfxSprite* sprite = nullptr;
    int32_t lifeCount;
    int32_t lifeAtStart;
};

class EfxGrowingSprite : public EfxTimedRecord {};

// Pool 9: charge glows. The two discs a glow spawns live in the disc pool and end by their
// own life, so the glow only remembers them: deleting them again from here would hit
// records that are gone or that already serve other discs.
class EfxChargeGlow : public SNode {
public:
    SMatrix placement; // followed by the discs
    const SVec4* position;
    int32_t colourKind;
    float radius;
    int32_t life;
    int32_t age;
    EfxDisc* outerDisc = nullptr;
    EfxDisc* innerDisc = nullptr;
};

// Pool 10: 3-D mesh flashes: the mesh's model under a transform node that turns, scales
// and places it, drawn additively with a fading opacity.
class EfxMesh : public SNode {
public:
    SGpFrame* node;
    SGpFrame frame;
    SGpObj_Model model;
    SGpObj_Blend blend;
    SMatrix placementCopy;
    const SMatrix* placement; // null: the mesh faces the camera
    uint8_t placed;
    int32_t mesh;
    int32_t priority;
    int32_t life;
    const SVec4* position;
    SVec4 positionCopy;
    SVec4 startScale;
    SVec4 endScale;
    SVec4 startAngles; // turns about x, y, z
    SVec4 spin;        // turns a frame
    float startOpacity;
    int32_t age;
    int32_t easing; // MeshEasing
    float facingX, facingY;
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
    SVec4 startPosition;
    SVec4 colour;
    int32_t age;
    int32_t life;
    int32_t fadeStart;
    float spin;
    SGpFrameSeq frames;
    int32_t phase;
    float speed;
    float period;
    float amplitude;
};

// Pool 14: interpolated sprites: velocity, colour, scale and spin run from start to end.
class EfxLerpSprite : public EfxSpriteRecord {
public:
    SGpFrameSeq frames;
    int32_t life;
    SVec4 startColour, endColour;
    SVec4 velocity, endVelocity; // velocity: the start velocity
    float startSpin, endSpin;
    SVec2 startScale, endScale;
    int32_t age;
    uint32_t flags; // kept, read by nothing
};

// Pool 15: animated model effects, faced to the camera and flattened onto their
// placement's plane, drawn additively.
class EfxModel : public SNode {
public:
    int32_t priority;
    int32_t easing; // SineEasing
    int32_t age;
    int32_t life;
    int32_t textureCount;
    SVec4 startScale, endScale;
    SVec4 startColour, endColour;
    SGpObj_Blend blend;
    SRsc* image;
    SGpObj_Model model;
    SGpFrame* node;
    SGpFrame frame;
    SMatrix placement;
    SMatrix* placementPtr;
    int32_t ownerId;
};

// Pool 16: tween sprites, eased from a start to an end offset about an anchor.
class EfxTweenSprite : public EfxSpriteRecord {
public:
    int32_t mode; // 0 ease in, 1 ease out, 2 ease in without the anchor (own batch)
    int32_t priority;
    const SVec4* anchor;
    SVec4 anchorCopy;
    SVec4 startOffset, endOffset;
    float startScale, endScale;
    SVec4 startColour, endColour;
    float spin;
    int32_t life;
    int32_t age;
    int32_t ownerId;
    uint32_t flags;
};
