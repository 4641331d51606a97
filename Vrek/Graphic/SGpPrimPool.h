#pragma once
// The two engine pools of sprite requests. A batch takes a record from a pool for each
// sprite it is asked to draw and links it into its list; the owner of the sprite writes the
// record's fields whenever it likes and deletes the record when the sprite ends, which
// unlinks it and gives its slot back.
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

// One sprite with one colour.
class PrimEntryA : public SNode {
public:
    // posPtr starts at the record's own position; an owner may point it at a position it
    // keeps up to date itself. The other fields start as a plain white unrotated sprite
    // without a cell (which the batch skips).
    PrimEntryA() : posPtr(&position.x) {}
    ~PrimEntryA() override = default;

    float* posPtr;
    SVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float rotation = 0.0f; // turns; exactly 0 draws the unrotated quad
    SVec2 scale{1.0f, 1.0f};
    SVec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    const SGpCell* cell = nullptr;
    uint8_t billboard = 0; // non-zero: the quad lies in the camera's plane
};

// One sprite with a colour per corner (in the quad's vertex order) and its rotation in
// 16.16 fixed-point turns.
class PrimEntryB : public SNode {
public:
    PrimEntryB() : posPtr(&position.x) {}
    ~PrimEntryB() override = default;

    float* posPtr;
    SVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t rotation = 0;
    SVec2 scale{1.0f, 1.0f};
    SVec4 colours[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    const SGpCell* cell = nullptr;
    uint8_t billboard = 0;
};

// The pools, 1024 slots each from their first use. They live until the program ends and
// are never destroyed, so no batch outlives the records linked into it.
ObjPool<PrimEntryA>& PrimPoolA();
ObjPool<PrimEntryB>& PrimPoolB();

void GpSpritePoolResize(int32_t n);
int32_t GpSpritePoolCapacity();
// Grow of the first pool: records in use keep their addresses and their lists.
void GpSpritePoolExtend(int32_t n);

void GpSpritePoolBResize(int32_t n);
int32_t GpSpritePoolBCapacity();
void GpSpritePoolBExtend(int32_t n);
