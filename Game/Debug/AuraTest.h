#pragma once
// A viewer of the player aura's mesh: a textured half dome of radius 60 in triangle strips
// under the first texture of "\common\engra1", with the sphere test's controls and help
// (its title included) and an exit on C.
#include "Game/Debug/ViewerControls.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class AuraTest : public SProc {
public:
    enum Phase : int32_t { kBuild = 0, kAttach = 1, kInteractive = 3 };
    static constexpr int32_t kStrips = 10, kStripVertices = 18;
    // The strips the builder writes: the tenth reserved one stays unwritten.
    static constexpr int32_t kWrittenStrips = 9;
    static constexpr float kRadius = 60.0f;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleDispose(int32_t) override {}

    // Writes the dome into the mesh; a mesh without its strips is left empty.
    virtual void BuildMesh();
    // The aura's colour ramp, green at level 0 to red at 2048, in integer steps.
    virtual void LevelColor(int32_t level, float colour[3]);

private:
    friend class AuraTestProbe;

    SGpFrame* m_drawnFrame = nullptr;
    SGpFrame m_frame;
    ViewerControls m_controls;
    uint8_t m_shown = 0;
    int32_t m_phase = kBuild;
    uint8_t m_meshReserved = 0;
    SGpObj_PrimDT m_mesh;
};
