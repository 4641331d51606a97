#pragma once
// An arcade coin counter: coins from two coin inputs become credits by the settings' coin
// rules, capped at 9 credits; a start or a continue takes its credits, and every coin and
// every new credit sounds. The counter exists for the whole program; nothing in this
// program updates it or starts a game through it.
#include <cstdint>

class Game;
struct GameSettings;

// True unless the settings ask for coins and no practice stage is set.
bool IsFreePlay(const GameSettings& settings);

class CoinCounter {
public:
    static constexpr int32_t kCreditCap = 9;
    // The pad button of the coin inputs, on pad slots 0 and 4.
    static constexpr int32_t kCoinButton = 11;
    enum Phase : int32_t {
        kWaiting = 0,
        kStarting = 1,
        kInPlay = 2,
        kOff = 5,
        kHidden = 6,
    };

    // Registers the instance (Instance) until it is destroyed.
    CoinCounter();
    ~CoinCounter();
    CoinCounter(const CoinCounter&) = delete;
    CoinCounter& operator=(const CoinCounter&) = delete;

    static CoinCounter* Instance() { return s_instance; }

    // Once per frame: counts coins, recomputes the credits, plays the sounds.
    void Update(Game& game);
    // Takes the credits or coins of a start (isContinue != 1) or a continue (1).
    void Consume(Game& game, int32_t isContinue);
    // Takes n coins, from the held-back pool first.
    void Spend(int32_t n);
    bool CanStart(Game& game, int32_t isContinue) const;
    bool HasCoinsForStart(Game& game) const;
    bool HasCoinsForContinue(Game& game) const;
    bool HasAnyCredit() const { return total + bonusCredits > 0; }
    static int32_t SlotCount() { return 2; }

    int32_t perSlot[2][2] = {};
    int32_t reserved = 0;
    int32_t coins = 0;
    int32_t total = 0;
    int32_t pool = 0;         // coins held back when the cap was reached
    int32_t bonusCredits = 0; // credits beyond the coins
    int32_t credits = 0;      // 0..9
    int32_t shownCredits = 0; // at the previous update
    int32_t remainder = 0;    // coins toward the next credit
    int32_t phase = kOff;
    int32_t coinThisFrame = 0;
    int32_t locked = 0;  // 1 forbids starting
    int32_t capMode = 0; // 0: the cap is reached at 9 credits; 1: above 9

private:
    static CoinCounter* s_instance;
};

// The settings' coins per credit and per continue as the counter divides by them: a
// value below 1 counts as 1.
int32_t CoinsPerCredit(const GameSettings& settings);
int32_t CoinsPerContinue(const GameSettings& settings);
