/*
 * Turns coin inputs into credits and pays for starts and continues. Update works out the total,
 * credits and remainder afresh from the loose coins, the pool and the bonus credits. CanStart
 * reads those results, and Consume then takes the price. After a paid Consume the credits figure
 * is stale until the next Update.
 */
#include "Game/Core/CoinCounter.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/SoundEffects.h"

CoinCounter* CoinCounter::s_instance = nullptr;

bool IsFreePlay(const GameSettings& settings) {
    // Practice is free even with coin play on.
    return !(settings.coinPlay != 0 && settings.practiceStage == 0);
}

int32_t CoinsPerCredit(const GameSettings& settings) {
    // A price of at least 1 keeps Update from dividing by 0.
    return settings.coinsPerCredit < 1 ? 1 : settings.coinsPerCredit;
}

int32_t CoinsPerContinue(const GameSettings& settings) {
    return settings.coinsPerContinue < 1 ? 1 : settings.coinsPerContinue;
}

CoinCounter::CoinCounter() {
    s_instance = this;
}

CoinCounter::~CoinCounter() {
    // A later counter may have taken the pointer, which must then stay.
    if (s_instance == this) s_instance = nullptr;
}

void CoinCounter::Update(Game& game) {
    coinThisFrame = 0;
    // A coin on the frame slot 0's coin input goes down, and one on the frame slot 4's is
    // let go. A pad bound to no device is never stepped and keeps the -1 of its reset, so
    // slot 4 counts only while it is bound; otherwise it would give a coin every frame.
    if (const SPad* pad = Game::GetPadRaw(0); pad && pad->GetButton(kCoinButton) == 0) {
        ++coins;
        coinThisFrame = 1;
    }
    if (const SPad* pad = Game::GetPadRaw(4);
        pad && pad->BoundCount() > 0 && pad->GetButton(kCoinButton) == -1) {
        ++coins;
        coinThisFrame = 1;
    }

    const GameSettings& s = *game.GetSettings();
    if (!IsFreePlay(s)) {
        const int32_t perCredit = CoinsPerCredit(s);
        total = coins + pool;
        // With 7 coins at 3 a set, 2 credits a set and 1 bonus credit, this gives 2 x 2 + 1 = 5,
        // with 1 coin over.
        credits = total / perCredit * s.creditsPerCoinSet + bonusCredits;
        remainder = total % perCredit;
        // Mode 0 acts on reaching the cap, mode 1 on passing it, and other modes leave credits
        // uncapped.
        if ((capMode == 0 && credits >= kCreditCap) || (capMode == 1 && credits > kCreditCap)) {
            // Where a start and a continue cost different amounts, the capped value is kept as
            // coins, so either price can be taken from it; otherwise it is kept as bonus credits.
            if (perCredit != CoinsPerContinue(s)) {
                pool = perCredit * kCreditCap;
                bonusCredits = 0;
            } else {
                pool = 0;
                bonusCredits = kCreditCap;
            }
            total = pool;
            credits = kCreditCap;
            remainder = 0;
            coins = capMode != 0 && perCredit >= 2 ? coins % perCredit : 0;
        }
    }

    // A rise in credits takes the place of the coin sound; a fall is silent.
    if (credits > shownCredits)
        PlayGameSe(game, kSeCredit);
    else if (coinThisFrame)
        PlayGameSe(game, kSeCoin);
    shownCredits = credits;
}

void CoinCounter::Consume(Game& game, int32_t isContinue) {
    const GameSettings& s = *game.GetSettings();
    if (IsFreePlay(s)) {
        coins = total = pool = credits = bonusCredits = 0;
    } else if (bonusCredits >= 1) {
        --bonusCredits;
    } else if (s.creditsPerCoinSet >= 2) {
        // One set pays for this credit and the others become bonus credits: a set of 3 leaves 2.
        // Continues cost the same as starts here.
        bonusCredits = s.creditsPerCoinSet - 1;
        Spend(CoinsPerCredit(s));
    } else {
        Spend(isContinue == 1 ? CoinsPerContinue(s) : CoinsPerCredit(s));
    }
}

void CoinCounter::Spend(int32_t n) {
    // The pool goes first. Spending 3 from a pool of 1 and 5 coins leaves 3 coins. Nothing here
    // tests for enough coins; CanStart does.
    if (pool - n < 0) {
        coins = coins + pool - n;
        pool = 0;
    } else {
        pool -= n;
    }
    total = coins + pool;
}

bool CoinCounter::CanStart(Game& game, int32_t isContinue) const {
    if (IsFreePlay(*game.GetSettings())) return true;
    // The lock outranks bonus credits, but not free play.
    if (locked == 1) return false;
    if (bonusCredits > 0) return true;
    return isContinue == 1 ? HasCoinsForContinue(game) : HasCoinsForStart(game);
}

bool CoinCounter::HasCoinsForStart(Game& game) const {
    return total >= CoinsPerCredit(*game.GetSettings());
}

bool CoinCounter::HasCoinsForContinue(Game& game) const {
    return total >= CoinsPerContinue(*game.GetSettings());
}
