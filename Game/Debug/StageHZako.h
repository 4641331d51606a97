#pragma once
// The small enemies' debug module, from a text menu: ZAKO LOAD plays the waves of one
// entry list of one of the ten enemy files on an otherwise empty stage (BOMB held over 60
// frames leaves them); ZAKO VIEW shows each of the 15 enemy models alone, animated, with
// its scale (LEFT/RIGHT), its angles (ZAKO LOCAL), guide lines 64 units apart and, while
// C is held on the pad of slot 4, a measuring box steered on that pad (the keyboard, with
// the player's keys, while the viewer runs).
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Stage/EnemyGen.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpMotionTime.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpText.h"
#include "Vrek/Kernel/SProc.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

class SPad;

class StageHZako : public SProc {
public:
    enum Mode : int32_t { kMainMenu = 0, kLoad = 1, kView = 2, kLocal = 3 };
    static constexpr int32_t kGroup = 3;
    static constexpr int32_t kFiles = 10;
    static constexpr int32_t kTypes = kZakoKinds;
    static constexpr int32_t kLoadRows = 21, kViewRows = 16, kLocalRows = 4;
    static constexpr int32_t kLeaveHold = 60;
    static constexpr float kScaleStep = 0.01f;
    static constexpr float kAngleStep = 0.027777778f; // 10 degrees
    static constexpr float kGuideHalf = 32.0f;
    // Per type: the frame's scale and the base X angle (turns) the viewer turns it by.
    static const float kFrameScale[kTypes];
    static const float kBaseAngleX[kTypes];
    // The enemy files, each into its own handle.
    static const SRscEntry kFileList[kFiles + 1];
    static SRsc* s_files[kFiles];

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t) override { KillChildren(0); }
    void HandleBegin(int32_t) override {}
    void HandleEnd(int32_t) override {}
    // Lets go of the size box's pad.
    void HandleDispose(int32_t) override;

private:
    friend class StageHZakoProbe;

    void SetUp();
    void SetMode(int32_t mode);
    void RunMainMenu(const SPad& pad);
    void RunLoad(const SPad& pad);
    void StartWaves(int32_t row);
    void RunView(const SPad& pad);
    void RunLocal(const SPad& pad);
    void DrawType(int32_t type);

    int32_t m_step = 0;
    int32_t m_cursor = 0;
    int32_t m_mode = kMainMenu;
    SGpText m_menuText;
    SGpText m_valueText;
    SGpText m_angleText;
    SGpObj_PrimDQuad m_cursorBar;
    SGpObj_Model m_models[kTypes];
    SGpFrame m_frames[kTypes];
    SGpMotionTime m_clocks[kTypes];
    float m_guideHalf = kGuideHalf;
    float m_scales[kTypes] = {};
    SGpObj_PrimLineFlat m_guides;
    EnemyGen m_waves;
    uint8_t m_playing = 0;
    int32_t m_localRow = 0;
    uint8_t m_local = 0;
    SVec4 m_angles[kTypes] = {};
    SGpObj_PrimDQuad m_sizeBox;
    float m_boxHalfW = 0.0f, m_boxHalfH = 0.0f;
    uint8_t m_sizing = 0;
};
