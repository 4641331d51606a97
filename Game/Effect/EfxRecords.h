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
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SNode.h"

#include <vector>

// A record that draws through one sprite request of a sprite batch.
using EfxSpriteRecord = SpriteOwner<SNode>;

// Pool 1: sprite particles.
class EfxSprite : public EfxSpriteRecord {
public:
    SVec4 position;
    SVec4 vectors[4];
};

// Pool 2: streaks, drawn as quads of the manager's streak primitive.
class EfxStreak : public SNode {
public:
    SVec4 vectors[5];
};

// Pools 3 and 4: rings and discs, each drawing its own textured shape under its own
// world matrix.
class EfxRing : public SNode {
public:
    SGpObj_World world;
    SVec4 vectors[4];
    PrimDrawableDT shape;
};

class EfxDisc : public SNode {
public:
    SGpObj_World world;
    SVec4 vectors[4];
    PrimDrawableDT shape;
};

// Pool 5: ribbon trails, a band of quads through a list of points.
struct EfxTrailPoint {
    SVec4 position;
    float halfWidth;
    const SGpCell* cell;
};

class EfxTrail : public SNode {
public:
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

// Pool 11: sparks.
class EfxSpark : public EfxSpriteRecord {
public:
    SVec4 vectors[5];
    SVec4 size;
};

// Pool 12: one-unit line particles, drawn as strips of the manager's line primitive.
class EfxPixel : public SNode {
public:
    SVec4 vectors[2];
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
    SVec4 vectors[4];
    SGpObj_Blend blend;
    SGpObj_Model model;
    SGpFrame frame;
    SMatrix placement;
};

// Pool 16: tween sprites.
class EfxTweenSprite : public EfxSpriteRecord {
public:
    SVec4 vectors[5];
};
