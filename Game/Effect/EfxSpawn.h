#pragma once
// What the effect manager's spawn operations take: one aggregate a family, built with
// designated initialisers so a call names what it sets and leaves the usual values alone.
// Fields keep the operations' argument order. A pointer to an SVec4 is copied at the spawn
// unless the operation says it keeps it (the anchored and following forms).
#include "Game/Core/EfxSpritePreset.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class SProc;
class SRsc;

// Sprite particles (SpawnSprite and its anchored, offset and random-phase forms).
struct EfxSpriteSpawn {
    int32_t priority = 0;
    const SVec4* position = nullptr; // the anchor of the anchored forms, kept
    const SVec4* offset = nullptr;   // the anchored-offset form's start offset from it
    const SGpFrameEntry* frames = nullptr;
    const SVec4* startColour = nullptr; // null: white
    const SVec4* endColour = nullptr;   // null: none
    int32_t colourFrames = 0;
    int32_t fadeFrames = 0;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    const SVec4* drift = nullptr;    // null: none
    const SVec4* velocity = nullptr; // null: none
    float damping = 0.0f;            // 0: none
    float spin = 0.0f;               // per frame
    bool freeze = false;             // stands still while time is stopped
    int32_t ownerId = -1;
};

// Sprites whose sequence and colours come from a preset (SpawnEmitted and its forms).
struct EfxEmittedSpawn {
    int32_t priority = 0;
    const SVec4* position = nullptr; // the anchor of the anchored forms, kept
    const SVec4* offset = nullptr;   // the anchored-offset form's start offset from it
    const EfxSpritePreset* preset = nullptr;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    const SVec4* drift = nullptr;
    const SVec4* velocity = nullptr;
    float damping = 0.0f;
    float spin = 0.0f;
    bool freeze = false;
    int32_t ownerId = -1;
};

struct EfxStreakSpawn {
    int32_t cell = 0;                // texture cell 0..3
    const SVec4* position = nullptr; // the anchor of the anchored form, kept
    const SVec4* velocity = nullptr;
    int32_t life = 0;
    float width = 1.0f;
    int32_t ownerId = -1;
    bool freeze = false;
};

// How a ring's or a disc's radius eases; a spawn takes its easing mod 3, and any kind
// above kRingEaseOut eases in.
enum RingEasing : int32_t {
    kRingEaseInOut = 0,
    kRingEaseOut = 1,
    kRingEaseIn = 2,
};

// Rings: the band between two radii, placed by a copied or a followed matrix.
struct EfxRingSpawn {
    int32_t cell = 0; // texture cell 0..1
    RingEasing easing = kRingEaseInOut;
    const SMatrix* transform = nullptr; // kept by the following form
    float startRadius = 0.0f;
    float endRadius = 0.0f;
    float startWidth = 0.0f;
    float endWidth = 0.0f;
    const SVec4* innerColour = nullptr;
    const SVec4* outerColour = nullptr;
    int32_t life = 0;
    const SVec4* drift = nullptr; // null: none
    bool freeze = false;
    int32_t ownerId = -1;
};

struct EfxDiscSpawn {
    int32_t cell = 0; // texture cell 0..1
    RingEasing easing = kRingEaseInOut;
    const SMatrix* transform = nullptr; // kept by the following forms
    float startRadius = 0.0f;
    float endRadius = 0.0f;
    const SVec4* centreColour = nullptr;
    const SVec4* edgeColour = nullptr;
    int32_t life = 0;
    const SVec4* drift = nullptr; // null: none
    bool freeze = false;
    int32_t ownerId = -1;
};

struct EfxTrailSpawn {
    int32_t maxPoints = 0;
    float widthDecay = 1.0f;
};

struct EfxSparkSpawn {
    int32_t priority = 0;
    int32_t kind = 0;                // 0..2
    const SVec4* position = nullptr; // the anchor of the anchored form, kept
    const SGpFrameEntry* frames = nullptr;
    const SVec2* size = nullptr;
    const SVec4* startColour = nullptr;
    const SVec4* endColour = nullptr;
    float angle = 0.0f;
    float speed = 0.0f;
    int32_t life = 0;
    float scale = 1.0f;
    int32_t ownerId = -1;
};

struct EfxPixelSpawn {
    const SVec4* position = nullptr;
    const SVec4* colour = nullptr;
    float angle = 0.0f;
    float speed = 0.0f;
    int32_t life = 0;
};

struct EfxExplosionSpawn {
    const SVec4* position = nullptr; // patterns 8 and 9 read it on until their climax
    int32_t pattern = 0;             // 0..9
    float scale = 1.0f;
    SProc* notify = nullptr; // null: none
};

struct EfxGrowingSpriteSpawn {
    const SVec4* position = nullptr;
    const SVec4* drift = nullptr;
    int32_t kind = 0; // 0..3
    float scale = 1.0f;
    int32_t life = 0;
};

struct EfxChargeGlowSpawn {
    const SVec4* position = nullptr; // kept: the glow follows it
    int32_t colourKind = 0;          // 0..2
    float radius = 0.0f;
    int32_t life = 0;
};

// How a mesh flash fades and scales; other kinds are never passed, and ease linearly.
enum MeshEasing : int32_t {
    kMeshLinear = 0,
    kMeshEaseOut = 1,
    kMeshEaseIn = 2,
};

// Mesh flashes: mesh 0..2 faced to the camera, or under a placement of 16 floats (row
// vectors); the following form keeps the position and placement pointers.
struct EfxMeshSpawn {
    int32_t mesh = 0;
    int32_t priority = 0;
    const SVec4* position = nullptr;
    int32_t life = 0;
    float startOpacity = 1.0f;
    const SVec4* startScale = nullptr;
    const SVec4* endScale = nullptr;
    const SVec4* startAngles = nullptr;
    const SVec4* spin = nullptr;
    MeshEasing easing = kMeshLinear;
    const float* placement = nullptr; // null: faced to the camera
};

struct EfxSwayingSpawn {
    const SVec4* position = nullptr;
    const SGpFrameEntry* frames = nullptr;
    float period = 0.0f;
    float speed = 0.0f; // fall speed
    int32_t life = 0;
};

struct EfxLerpSpriteSpawn {
    int32_t priority = 0;
    const SVec4* position = nullptr;
    const SGpFrameEntry* frames = nullptr;
    const SVec4* startColour = nullptr;
    const SVec4* endColour = nullptr;
    const SVec2* startVelocity = nullptr;
    const SVec2* endVelocity = nullptr;
    float startSpin = 0.0f;
    float endSpin = 0.0f;
    int32_t life = 0;
    const SVec2* startScale = nullptr;
    const SVec2* endScale = nullptr;
    uint32_t flags = 0;
};

struct EfxModelSpawn {
    int32_t priority = 0;
    SineEasing easing = kEaseLinear;
    SRsc* model = nullptr;
    SRsc* image = nullptr;
    const SVec4* startScale = nullptr;
    const SVec4* endScale = nullptr;
    const SVec4* startColour = nullptr;
    const SVec4* endColour = nullptr;
    int32_t life = 0;
    const SMatrix* placement = nullptr;
    int32_t ownerId = -1;
};

// Tween sprites: a cell moved from a start to an end offset from its anchor (copied, or
// kept by the following form).
struct EfxTweenSpriteSpawn {
    int32_t mode = 0; // 0..2
    int32_t priority = 0;
    const SVec4* anchor = nullptr;
    const SVec4* startOffset = nullptr;
    const SVec4* endOffset = nullptr;
    const SVec4* startColour = nullptr;
    const SVec4* endColour = nullptr;
    int32_t life = 0;
    const SGpCell* cell = nullptr;
    float startScale = 1.0f;
    float endScale = 1.0f;
    float rotation = 0.0f;
    float spin = 0.0f; // per frame
    int32_t ownerId = -1;
    bool freeze = false;
};
