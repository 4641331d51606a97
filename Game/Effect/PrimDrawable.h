#pragma once
// A drawable that wraps one primitive and draws it; destroying it destroys the primitive.
// The usual form holds coloured vertices, the ring and disc shapes a textured primitive.
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"

template <class Prim> class PrimDrawableOf : public SGpObj {
public:
    PrimDrawableOf() = default;
    virtual ~PrimDrawableOf() = default;

    void Draw() override { m_prim.Draw(); }
    Prim& GetPrim() { return m_prim; }

private:
    Prim m_prim;
};

using PrimDrawable = PrimDrawableOf<SGpObj_PrimD>;
using PrimDrawableDT = PrimDrawableOf<SGpObj_PrimDT>;
