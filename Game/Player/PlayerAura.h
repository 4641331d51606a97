#pragma once
// The glow around a player that shows its multiplier level: a translucent half-shell,
// green and dim at level 0, red and bright at level 8, with bands of light sweeping over
// it every 88 frames. A child of the player from its creation; drawn from its second MAIN.
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Player;

class PlayerAura : public SProc {
public:
    static constexpr int32_t kRows = 10;  // strips: nine rings and the bottom pole
    static constexpr int32_t kPoints = 9; // points a row, over half a turn
    static constexpr float kRadius = 60.0f;
    static constexpr int32_t kCycle = 88;    // frames of the light bands
    static constexpr int32_t kFallStep = 32; // displayed level a frame (level x 256)
    static constexpr int32_t kBrightStep = 20;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;

    // Level (x 256, 0..2048) to the colour in 0..255: green at 0, red at 2048.
    static void LevelColour(int32_t level, float out[3]);
    // amplitude x (1 - sin) over half a turn of a 16.16 fixed-point angle: 1, 0, 1 again.
    static int32_t PulseOpacity(int32_t amplitude, int32_t angle);
    // The displayed level follows the owner's (at once up, 32 a frame down), the brightness
    // its target by 20 a frame, and the light cycle steps.
    void UpdateLevel();
    // Rewrites the 10 strips of 18 vertices in place.
    void BuildMesh();

    // The size of a character's aura.
    static float ScaleOf(int32_t character);

private:
    friend class PlayerAuraProbe;
    // Puts the shell texture in front of the mesh once it is loaded.
    void AttachTexture();

    SGpFrame* m_framePtr = nullptr;
    SGpFrame m_frame;
    uint8_t m_visible = 0;
    int32_t m_step = -1;
    SGpObj_PrimDT m_mesh;
    int32_t m_brightness = 0;
    int32_t m_phase = 0;
    int32_t m_level = 0;
    Player* m_owner = nullptr;
    float m_scale = 1.0f;
    bool m_textured = false;
};
