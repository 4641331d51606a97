#pragma once
// The picture and sound of a player's hi-tension: six translucent copies of one model that
// spin about the player. Starting, they grow out of it and fade, with a burst of sparks and
// the start and loop sounds; while hi-tension lasts they are hidden; ending, they shrink
// back into it and the loop stops unless the other player still needs it.
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class PlayerBase;

class UltraEffect : public SProc {
public:
    enum Mode : int32_t { kIdle = 0, kStarting = 1, kHolding = 2, kEnding = 3, kStop = 4 };
    static constexpr int32_t kCopies = 6;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;

    // 1 or 3 starts that sequence with fresh rotations, 0 or 2 sets the mode, 4 stops at
    // once; every value restarts the current mode's first step.
    virtual void SetMode(int32_t mode);
    virtual int32_t GetMode() const { return m_mode; }
    // Every copy turns by its spin rate while the mode is not idle.
    void Spin();
    // 30 or 31 sparks from the owner, singly or in pairs along one direction.
    void Burst();
    // Stops the shared loop unless the other player is in hi-tension and needs it.
    void StopLoopSound();
    virtual bool IsActive() const { return m_active != 0; }

    // The spin of copy i, turns a frame about x, y and z.
    static SVec3 SpinRate(int32_t i);

private:
    friend class UltraEffectProbe;
    // Binds the copies and puts their blends and texture on them, as far as the model and
    // its texture are loaded; called again until both are.
    void Prepare();
    void SetFactors(float o);
    void PlaceCopies(const float* at);

    SGpFrame* m_framePtrs[kCopies] = {};
    SGpFrame m_frames[kCopies];
    SGpObj_Model* m_modelPtrs[kCopies] = {};
    SGpObj_Model m_models[kCopies];
    SVec4 m_rotations[kCopies] = {};
    float m_scale = 0.2f;
    SGpObj_Blend m_blends[kCopies];
    float m_factors[kCopies] = {};
    PlayerBase* m_owner = nullptr;
    int32_t m_mode = kIdle;
    int32_t m_step = 0;
    int32_t m_counter = 0;
    uint8_t m_active = 0;
    KeyCurve m_opacity, m_size;
    bool m_bound = false, m_textured = false;
};
