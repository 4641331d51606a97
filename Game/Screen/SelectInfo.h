#pragma once
// One player's panel on the character selection: turns that player's pad into the two
// choices, first the grid slot, then the familiar type, and blinks a highlight over each
// confirmed choice. Everything else on the screen belongs to the selection.
#include "Game/Screen/CharSelect.h"
#include "Game/Screen/FlashQuad.h"
#include "Vrek/Graphic/SGpObj_State.h"

#include <cstdint>

class CharSelect::SelectInfo : public SProc {
public:
    enum State : int32_t {
        kWait = 0,
        kCharacter = 1,
        kCharacterConfirmed = 2,
        kVariant = 3,
        kDecided = 4,
        kFrozen = 5,
        kSliding = 6,
    };
    static constexpr int32_t kWaitFrames = 20;
    static constexpr int32_t kFlashFrames = 60;

    // The INIT argument: the side, plus 2 when the player starts alone (which the panel
    // does not need).
    static constexpr int32_t InitArg(int32_t side, bool alone) { return side + (alone ? 2 : 0); }

    ~SelectInfo() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t) override {}
    void HandleUser(int32_t event, SEventArg arg) override;

private:
    // Tests read the state below through it.
    friend class SelectInfoProbe;

    CharSelect* Selection() const;
    void Choose(Game& game, CharSelect& select);
    void ChooseVariant(Game& game, CharSelect& select);
    void Slide(CharSelect& select);

    int32_t m_choice = 0;
    int32_t m_counter = 0;
    int32_t m_state = kWait;
    int32_t m_savedState = 0;
    int32_t m_side = 0;
    SVec2 m_slideOffset{0, 0};
    FlashQuad m_flash;
    SGpObj_Blend m_blendOn;
    SGpObj_Blend m_blendRestore;
};
