#pragma once
// The option menu's volume slider: two end caps and a knob from the Game's sprite batch 1,
// the frame's tick columns and a green bar from the left to the knob, all cut from
// "\common\s_result"; hidden until a volume row opens it.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"

#include <cstdint>

class VolumeSlider {
public:
    VolumeSlider() = default;
    ~VolumeSlider();
    VolumeSlider(const VolumeSlider&) = delete;
    VolumeSlider& operator=(const VolumeSlider&) = delete;

    // Takes the sprites (hidden) and builds the bar and ticks.
    void Create(SGpSpriteBatch& batch);
    void Release();
    void Show(float x, float y, int32_t level);
    void SetLevel(int32_t level);
    void Hide();
    // The sprites shown and the texture, ticks and bar entered at a priority.
    void Draw(int32_t priority);

    bool IsShown() const { return m_shown; }

private:
    // Tests read the state below through it.
    friend class VolumeSliderProbe;

    PrimEntryA* m_sprites[3] = {}; // left end, right end, knob
    SGpObj_PrimD m_bar;
    SGpObj_PrimDT m_ticks;
    float m_x = 0, m_y = 0, m_knob = 0;
    bool m_shown = false;
};
