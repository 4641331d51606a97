#pragma once
// The closing credits: over a dark blue gradient the credits roll up while the staff-roll
// music plays once; from frame 4403 of the roll small lights rise through the picture.
// Once the last credit has left they brake, gather at the centre, a white flash turns them
// into one big light that leaves upward, the closing image fades in and out, and the game
// result is asked for. START skips to the fade to black; holding shot speeds the credits.
#include "Game/Screen/StaffRollCredit.h"
#include "Game/Screen/StaffRollDefs.h"
#include "Game/Screen/StaffRollParticle.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class StaffRoll : public SProc {
public:
    enum State : int32_t {
        kLoading = 0,
        kRoll = 1,
        kBrake = 2,
        kGather = 3,
        kFlash = 4,
        kLight = 5,
        kClosing = 6,
        kEnd = 7,
    };
    static constexpr int32_t kCreditCapacity = 81;
    static constexpr int32_t kMusicChannel = 0, kMusicTrack = 21;
    // The roll frame of the first rising light, and the frames over which their chance
    // climbs from 1/120 to 1/12.
    static constexpr int32_t kFirstLight = 4403, kLightRamp = 360;

    StaffRoll() = default;
    ~StaffRoll() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t) override {}

private:
    // Tests read the state below through it.
    friend class StaffRollProbe;

    void BuildBackground();
    void UpdateCredits();
    void SpawnCredit(int32_t row);
    void ClearCredits();
    void CreateLight();
    void UpdateLight();
    void StepState();
    void StepRoll();
    void ReleaseLight();

    StaffRollParticles m_particles;
    HgaAnim m_smallAnim;
    HgaAnim m_lightAnim;
    HgaSprite* m_light = nullptr;
    SpriteBatchRenderer m_creditBatch;
    HgaAnim m_creditAnims[kStaffRollCredits];
    // After the batch: the credits release their sprites before it goes.
    ObjPool<StaffRollCredit> m_creditPool;
    LiveList<StaffRollCredit> m_credits{m_creditPool};
    int32_t m_nextCredit = 0;
    int32_t m_creditTimer = 0;
    float m_lightSpeed = 0.0f;
    int32_t m_state = kLoading;
    int32_t m_counter = 0;
    SGpObj_PrimDQuadV m_background;
};

// The dark blue gradient behind the credits, over the whole field (black at the top).
void BuildStaffRollBackground(SGpObj_PrimDQuadV& quad);
