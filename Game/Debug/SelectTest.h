#pragma once
// A character select in debug text: the first player's character and familiar type, the
// second player's, then "OK?". While the first player's rows change, that player is
// rebuilt as a live preview in the select pose of the row. On "OK?" the chosen players
// are created, the empty host stage joins the Game's layer 6 and the test ends; C goes
// back to the debug menu before "OK?".
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class Game;
class SPad;

class SelectTest : public SProc {
public:
    enum Row : int32_t {
        kP1Char = 0,
        kP1Type = 1,
        kP2Char = 2,
        kP2Type = 3,
        kConfirm = 4,
        kConfirmed = 5,
    };

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t) override {}
    void HandleDispose(int32_t) override {}

private:
    friend class SelectTestProbe;

    void StepRow(Game& game, const SPad& pad);
    // The first player made again as character row c (none for "NULL") with the
    // character id given, shown in the select pose.
    void RebuildPreview(Game& game, int32_t characterId, int32_t pose) const;
    void Confirm(Game& game);
    // The first player's type as it is shown and played: -1 (none chosen) is the first.
    int32_t Type1() const { return m_type1 < 0 ? 0 : m_type1; }

    int32_t m_char1 = 0, m_char2 = 0;
    int32_t m_type1 = 0, m_type2 = 0;
    int32_t m_row = kP1Char;
    std::string m_name1, m_name2, m_typeLine1, m_typeLine2;
};
