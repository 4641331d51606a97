#pragma once
// The number that rises from a player when it collects an item: the item value, with the
// multiplier above level 1 ("500x3"), blinking in its colour pair and fading at the end.
#include "Game/Toolkit/TextLabel.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class PlayerBase;

class ScorePopup : public SProc {
public:
    static constexpr int32_t kLife = 30;     // ages 0..30 are shown
    static constexpr int32_t kFadeFrom = 20; // fades after this age

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;

    // Starts a popup at the player with its item value (value is not read: the status
    // block has it); kind 1 takes colour kind 1 (2 at level 8), any other 3 (4 at level 8).
    virtual void Show(int32_t kind, int32_t value);

    // Where the label stands at an age.
    float LabelY(int32_t age) const;

private:
    friend class ScorePopupProbe;
    PlayerBase* m_player = nullptr;
    TextLabel m_label;
    SVec2 m_anchor{0.0f, 0.0f};
    int32_t m_age = 0;
    int32_t m_kind = 0;
    SVec4 m_colour{1.0f, 1.0f, 1.0f, 1.0f};
};
