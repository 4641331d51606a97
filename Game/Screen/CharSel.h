#pragma once
// The select screens' container, scene request 5: it owns the select music and holds, in
// its child layer 0, the mode select or the character selection, which hands over from
// one to the other inside it.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class CharSel : public SProc {
public:
    class ModeSelect;
    // What the character selection starts with.
    enum Who : int32_t { kPlayer1 = 0, kPlayer2 = 1, kBoth = 2 };
    static constexpr int32_t kSelectTrack = 0;

    ~CharSel() override = default;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;

    // A character selection in child layer 0: 0 player 1 alone, 1 player 2 alone, any
    // other value both.
    void OpenCharSelect(int32_t p);

private:
    void OpenModeSelect();
};

// Which players the character selection starts with, from the joined flags; -1 nobody.
int32_t JoinedPlayers(const uint8_t joined[2]);
// Track 0 on channel 0, looped, at its own volume.
void StartSelectMusic();

// Links a new child and runs its INIT; a child that could not be linked is deleted.
void CreateOwnedChild(SProc& parent, uint32_t layer, SProc* child, int32_t arg);

SProc* CreateCharSel();
