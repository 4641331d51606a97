#pragma once
// The pause menu process, embedded in the Game and opened as a static child of its
// screens layer. The Game reads two words of it: the menu state and the result.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class PauseMenu : public SProc {
public:
    enum MenuState : int32_t { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
    enum Result : int32_t {
        kNone = 0,
        kResume = 1,
        kCharacterChange = 2,
        kMainMenu = 3,
        kExitGame = 4,
        kRetry = 5,
        kPracticeMenu = 6,
    };

    int32_t GetMenuState() const { return m_menuState; }
    void SetMenuState(int32_t state) { m_menuState = state; }
    int32_t GetMenuResult() const { return m_menuResult; }
    void SetMenuResult(int32_t result) { m_menuResult = result; }

protected:
    int32_t m_menuState = kClosed;
    int32_t m_menuResult = kNone;
};
