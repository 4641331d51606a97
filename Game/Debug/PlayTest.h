#pragma once
// Starts a play with a free choice: the stage ("NULL" for the empty host stage), both
// players' characters and familiar types, the section of stage 1 to start from and
// whether the talk scenes run. On "OK?" it writes the play state, creates the players
// and the stage on the Game's layer 6 and ends itself; C goes back to the debug menu
// until the section is chosen.
#include "Game/Debug/PlayerPairRows.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class PlayTest : public SProc {
public:
    enum Step : int32_t {
        kStage = 0,
        kP1Char = 1,
        kP1Type = 2,
        kP2Char = 3,
        kP2Type = 4,
        kSection = 5,
        kTalk = 6,
        kConfirm = 7,
        kStarted = 8,
    };
    static constexpr int32_t kStages = 6;
    static constexpr int32_t kSections = 4;
    // Stage01's INIT arguments of the later sections (the first is 0).
    static constexpr int32_t kSectionArgs[kSections] = {0, 10, 11, 12};

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDraw(int32_t) override {}
    void HandleDispose(int32_t) override {}

private:
    friend class PlayTestProbe;

    void StepMenu(const SPad& pad);
    void Start(Game& game);
    void Print() const;

    LeadRow m_stage;
    PlayerPairRows m_players;
    int32_t m_section = 0;
    int32_t m_talk = 0;
    int32_t m_step = kStage;
    std::string m_sectionLine, m_talkLine;
};
