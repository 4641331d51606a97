#pragma once
// The credit count and the start prompt of the coin counter at the bottom of the play
// field. The credit line fades out 3 seconds after the count last changed, unless it
// always shows. Nothing in this program creates the display.
#include "Game/Toolkit/TextLabel.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class CoinCounter;
class Game;
struct SGpCell;

// The sprite font both labels are set up with; without glyphs nothing is drawn.
struct CoinDisplayFont {
    const SGpCell* glyphs = nullptr;
    const uint8_t* charMap = nullptr;
    uint8_t firstCode = 32;
    int32_t mapEntries = 0;
    float advance = 8.0f;
    float lineHeight = 13.0f;
};
void SetCoinDisplayFont(const CoinDisplayFont& font);

class CoinDisplay : public SProc {
public:
    static constexpr int32_t kTimerStart = 240;
    static constexpr int32_t kFadeStart = 180;
    static constexpr int32_t kFadeFrames = 60;
    static constexpr int32_t kLabelCapacity = 64;

    void HandleInit(int32_t arg) override;
    // Updates from the counter and enters the labels.
    void HandleDraw(int32_t arg) override;

    // One frame of the display's bookkeeping against the counter.
    void Step(const CoinCounter& counter);
    // What this frame shows: the credit line and its opacity, and the prompt.
    std::string CreditLine(Game& game, const CoinCounter& counter) const;
    float CreditOpacity(const CoinCounter& counter) const;
    std::string Prompt(Game& game, const CoinCounter& counter) const;

private:
    friend class CoinDisplayProbe;

    TextLabel m_creditLabel;
    TextLabel m_promptLabel;
    bool m_labelsReady = false;
    int32_t m_timer = kTimerStart;
    int32_t m_seenCredits = 0;
    int32_t m_seenRemainder = 0;
    int32_t m_credits = 0;
    int32_t m_remainder = 0;
    uint8_t m_alwaysShow = 0;
};
