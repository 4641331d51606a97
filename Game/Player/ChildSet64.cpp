/*
 * Links a set and its children both ways: Add stores the child and sets its back pointer, and the
 * child's destructor calls Remove, which clears both. Updating and drawing walk the slots in order
 * and skip the empty ones. The two cell functions stand apart: one writes a quad, the other queues
 * it behind its texture.
 */
#include "Game/Player/ChildSet64.h"

#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

ChildObject::~ChildObject() {
    if (m_owner) m_owner->Remove(this);
}

void ChildSet64::Add(ChildObject* child) {
    if (!child) return;
    for (ChildObject*& slot : m_slots) {
        if (slot) continue;
        slot = child;
        child->m_owner = this;
        ++m_count;
        return;
    }
}

void ChildSet64::Remove(ChildObject* child) {
    for (ChildObject*& slot : m_slots) {
        // A null child would match an empty slot and then be dereferenced, so it is turned away
        // here.
        if (slot != child || !child) continue;
        slot = nullptr;
        child->m_owner = nullptr;
        --m_count;
        return;
    }
}

void ChildSet64::UpdateAll() {
    for (ChildObject* slot : m_slots)
        if (slot) slot->Update();
}

void ChildSet64::DrawAll() {
    for (ChildObject* slot : m_slots)
        if (slot) slot->Draw();
}

void ChildSet64::DeleteAll() {
    // Each destructor clears its own slot.
    for (ChildObject* slot : m_slots)
        delete slot;
}

void DrawCellQuad(SGpObj_Prim* prim, const SGpCell* cell, float r, float g, float b, float a) {
    if (!prim || !cell) return;
    const float hw = cell->size.x * 0.5f, hh = cell->size.y * 0.5f;
    // A 32 by 16 cell gives x of -16 and 16 and y of -8 and 8; uv must list its corners in this
    // same order.
    const float xs[4] = {-hw, hw, -hw, hw};
    const float ys[4] = {-hh, -hh, hh, hh};
    prim->SetCursor(0, 0);
    prim->SetColor(r, g, b, a);
    for (int32_t i = 0; i < 4; ++i) {
        prim->SetPosition(xs[i], ys[i], 0.0f);
        prim->SetTexCoordV(&cell->uv[i]);
        prim->NextVertex();
    }
}

void EntryCellPrim(SGpObj_Prim* prim, const SGpCell* cell, int32_t priority) {
    if (!prim || !cell) return;
    if (SGpObj_Texture* texture = cell->texture.GetTexture()) texture->EntryPrio(priority);
    prim->EntryPrio(priority);
}
