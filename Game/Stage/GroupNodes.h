#pragma once
// What the item and oni managers share about their pooled collision nodes: each node is
// taken from the manager's pool with a sprite request of one batch, reached through its
// collision group (which holds exactly the live nodes), and draws the current frame of
// its animation at its x and y.
#include "Game/Core/Game.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Stage/HitMan.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SList.h"

#include <cstdint>

// A node from the pool holding a request of the sprite batch of a draw priority; none
// (the node back in the pool) when either is used up.
template <class T> T* AllocWithSprite(ObjPool<T>& pool, int32_t priority) {
    Game* game = Game::Instance();
    T* node = pool.Alloc();
    if (!node) return nullptr;
    node->sprite = game->GetSpriteBatch(priority)->AddRequest();
    if (node->sprite) return node;
    delete node;
    return nullptr;
}

// visit (T&) for every node of a group that the owner set up, in list order. The next
// node is read first, so visit may delete the node it is given.
template <class T, class Visit>
void ForEachOwned(int32_t group, const SProc* owner, Visit&& visit) {
    SList* list = HitMan::GroupList(group);
    for (SNode* n = list ? list->GetHead() : nullptr; n;) {
        SNode* next = n->GetNext();
        auto* node = static_cast<HitCircle*>(n);
        if (node->GetOwner() == owner) visit(*static_cast<T*>(node));
        n = next;
    }
}

// The animation's current cell.
inline const SGpCell* CurrentCell(const SGpFrameSeq& anim) {
    return reinterpret_cast<const SGpCell*>(anim.GetFrame());
}

// A plain sprite: white, unscaled, unrotated, flat, at (x, y, 0) with the current cell.
inline void StartSprite(PrimEntryA& s, const SGpFrameSeq& anim, const SVec4& p) {
    s.position = SVec4(p.x, p.y, 0.0f);
    s.scale = SVec2(1.0f, 1.0f);
    s.colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    s.cell = CurrentCell(anim);
    s.billboard = 0;
    s.rotation = 0.0f;
}

// One frame on: the animation, and the sprite to its cell, (x, y) and no rotation.
inline void StepSprite(PrimEntryA& s, SGpFrameSeq& anim, const SVec4& p) {
    anim.Advance(1.0f);
    s.cell = CurrentCell(anim);
    s.position.x = p.x;
    s.position.y = p.y;
    s.rotation = 0.0f;
}
