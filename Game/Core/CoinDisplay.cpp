/*
 * Turns the coin counter's state into two text labels. SetCoinDisplayFont has to come before the
 * INIT, which sets the labels up from the stored font. From then on each DRAW runs Step first,
 * which stores the capped count, the remainder and the fade timer; the text and opacity methods
 * read those stored values along with the counter's phase.
 */
#include "Game/Core/CoinDisplay.h"

#include "Game/Core/CoinCounter.h"
#include "Game/Core/Game.h"

#include <cstdio>

namespace {

CoinDisplayFont g_font;

} // namespace

void SetCoinDisplayFont(const CoinDisplayFont& font) {
    g_font = font;
}

void CoinDisplay::HandleInit(int32_t) {
    SetName("CoinDisplay");
    // Without glyphs the flag stays false, and HandleDraw returns before it touches labels that
    // were not set up.
    m_labelsReady = g_font.glyphs != nullptr;
    if (m_labelsReady) {
        for (TextLabel* label : {&m_creditLabel, &m_promptLabel})
            label->Setup(g_font.glyphs, g_font.charMap, g_font.firstCode, kLabelCapacity,
                         g_font.advance, g_font.lineHeight, TextLabel::kAlignCenter, 0,
                         g_font.mapEntries);
        m_creditLabel.SetPos(0.0f, kScreenBottom - 23.0f);
        m_promptLabel.SetPos(-24.0f, -20.0f);
    }
    SetResult(0);
}

void CoinDisplay::Step(const CoinCounter& counter) {
    ++m_timer;
    int32_t credits = counter.credits;
    int32_t remainder = counter.remainder;
    // At the cap the remainder is dropped, so 9 credits with 2 coins over are shown and compared
    // as 9 and 0.
    if (credits >= CoinCounter::kCreditCap) {
        credits = CoinCounter::kCreditCap;
        remainder = 0;
    }
    m_credits = credits;
    m_remainder = remainder;
    // A coin restarts the timer even when neither number moves, as happens at the cap.
    if (credits != m_seenCredits || remainder != m_seenRemainder || counter.coinThisFrame) {
        m_timer = 0;
        m_seenCredits = credits;
        m_seenRemainder = remainder;
    }
}

std::string CoinDisplay::CreditLine(Game& game, const CoinCounter& counter) const {
    if (counter.phase == CoinCounter::kOff) return "";
    const bool free = IsFreePlay(*game.GetSettings());
    if (counter.phase == CoinCounter::kInPlay && (free || counter.CanStart(game, 1)))
        return "ENJOY";
    if (free) return "";
    char text[32];
    std::snprintf(text, sizeof(text), "CREDIT(S) %d", m_credits);
    return text;
}

float CoinDisplay::CreditOpacity(const CoinCounter& counter) const {
    if (m_alwaysShow || counter.phase == CoinCounter::kInPlay ||
        (counter.phase == CoinCounter::kWaiting && counter.HasAnyCredit()))
        return 1.0f;
    if (m_timer < kFadeStart) return 1.0f;
    // At timer 210 the opacity is 1 - 30/60 = 0.5; from 240, which is also the timer's starting
    // value, it is 0.
    if (m_timer < kTimerStart)
        return 1.0f - static_cast<float>(m_timer - kFadeStart) / static_cast<float>(kFadeFrames);
    return 0.0f;
}

std::string CoinDisplay::Prompt(Game& game, const CoinCounter& counter) const {
    if (counter.phase == CoinCounter::kStarting) return "       START GAME !         \n";
    if (counter.phase != CoinCounter::kWaiting) return "";
    if (IsFreePlay(*game.GetSettings())) return "- FREE PLAY -\n\nPRESS START BUTTON\n  TO START\n";
    if (m_credits >= 1) return "PRESS START BUTTON\n  TO START\n";
    if (!counter.HasAnyCredit()) return "";
    char text[64];
    // With 3 coins per credit and a remainder of 1 this asks for 2.
    std::snprintf(text, sizeof(text), " ADD %d COIN(S)\n\n  TO START !\n",
                  CoinsPerCredit(*game.GetSettings()) - m_remainder);
    return text;
}

void CoinDisplay::HandleDraw(int32_t) {
    const CoinCounter* counter = CoinCounter::Instance();
    Game* game = Game::Instance();
    if (!counter) return;
    // Step runs before the phase checks, so the timer and the seen values keep up while nothing is
    // shown.
    Step(*counter);
    if (counter->phase == CoinCounter::kOff || counter->phase == CoinCounter::kHidden) return;
    if (!m_labelsReady) return;

    const std::string line = CreditLine(*game, *counter);
    if (!line.empty()) {
        m_creditLabel.SetColor(1.0f, 1.0f, 1.0f, CreditOpacity(*counter));
        m_creditLabel.Printf("%s", line.c_str());
        m_creditLabel.Build();
        m_creditLabel.Entry(kPrioScreen);
    }
    const std::string prompt = Prompt(*game, *counter);
    if (!prompt.empty()) {
        m_promptLabel.Printf("%s", prompt.c_str());
        m_promptLabel.Build();
        m_promptLabel.Entry(kPrioScreen);
    }
}
