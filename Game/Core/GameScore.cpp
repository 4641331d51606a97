/*
 * Adds points to the sides' play records, turns crossed thresholds into lives and stock, and works
 * out the boss and stage bonuses. Points pass from AddScoreScaled or a bonus into AddScore, which
 * reads the old score, lets AddScoreRaw write the capped new one and has CountExtends compare the
 * two. Scores are held in tens of points, so amounts and thresholds are divided by 10 on the way.
 * The bonuses draw on counters in the play record, which AwardBossBonus clears outside practice.
 */
#include "Game/Core/GameScore.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageRecord.h"

#include <cmath>

namespace {

bool IsSide(int32_t side) {
    return side == 0 || side == 1;
}

uint32_t ScoreCap(Game& game) {
    return game.GetSettings()->gameMode == kGameModeDirector ? kScoreCapDirector : kScoreCapArcade;
}

void GiveExtends(Game& game, int32_t side, uint32_t n) {
    if (PlayRecord* record = game.GetPlayRecord(side)) record->extends += 1;
    Player* player = game.GetPlayer(side);
    if (!player) return;
    PlayerStatus& s = *player->GetStatus();
    s.AddStock(static_cast<int32_t>(n));
    // Lives stop at kLivesMax here, while the stock goes through AddStock.
    s.lives += static_cast<int32_t>(n);
    if (s.lives > kLivesMax) s.lives = kLivesMax;
}

// The bonus from one side's record; the boss time left is the mid-boss's or the boss's.
uint64_t BonusOf(const PlayRecord& r, int32_t timeLeft) {
    const uint32_t x8 = static_cast<uint32_t>(r.x8ActionsSinceBonus + r.x8CoinsSinceBonus);
    return uint64_t{Bonus15000(static_cast<uint32_t>(timeLeft))} +
           Bonus10000(static_cast<uint32_t>(r.coinsSinceBonus)) + Bonus20000(x8);
}

// The first side in play, or -1.
int32_t BonusSide(Game& game) {
    const PlayState& ps = *game.GetPlayState();
    // A factory index of -1 marks a side without a player.
    if (ps.factoryIndex[0] != -1) return 0;
    if (ps.factoryIndex[1] != -1) return 1;
    return -1;
}

} // namespace

// Example with first = 20,000,000 and every = 40,000,000: going from 10,000,000 to 70,000,000 lies
// 50,000,000 past the first threshold, so k = 1, two extends are counted, and progress is
// 10,000,000 / 40,000,000 = 0.25.
ExtendCount CountExtends(uint32_t oldScore, uint32_t newScore, uint32_t first, uint32_t every) {
    ExtendCount c{0, 0.0f};
    // A zero threshold or step would divide by zero below; it counts as no extends and no
    // progress.
    if (first == 0 || every == 0) return c;
    // A fraction below 1 that float rounding must not turn into 1.
    auto fraction = [](uint32_t part, uint32_t whole) {
        const float f = static_cast<float>(static_cast<double>(part) / whole);
        // A ratio just under 1 in double can become exactly 1.0f as a float; the next smaller
        // float keeps progress below 1.
        return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
    };
    if (oldScore < first && newScore < first) {
        c.progress = fraction(newScore, first);
    } else if (newScore < first) {
        // The score went down below the first threshold: nothing crossed.
        c.progress = fraction(newScore, first);
    } else if (oldScore < first) {
        const uint32_t k = (newScore - first) / every;
        c.extends = k + 1;
        c.progress = fraction((newScore - first) - k * every, every);
    } else {
        const uint32_t a = (oldScore - first) / every;
        const uint32_t b = (newScore - first) / every;
        // Both values are unsigned, so a score that fell must be caught before the subtraction,
        // which would wrap to a huge count.
        c.extends = a < b ? b - a : 0;
        c.progress = fraction((newScore - first) - b * every, every);
    }
    return c;
}

void AddScoreRaw(Game& game, int32_t side, int64_t points) {
    if (!IsSide(side)) return;
    PlayRecord& r = *game.GetPlayRecord(side);
    const uint32_t cap = ScoreCap(game);
    // A negative amount adds nothing (it would read as a huge unsigned one).
    const uint64_t add = points > 0 ? static_cast<uint64_t>(points / 10) : 0;
    const uint32_t old = r.score;
    // Comparing against the room left, not the sum, avoids overflow. A score already at or above
    // the cap, for instance after a change to the mode with the lower cap, is set to the cap.
    if (old < cap && add < cap - old)
        r.score = old + static_cast<uint32_t>(add);
    else
        r.score = cap;
}

void AddScore(Game& game, int32_t side, int64_t points) {
    if (!IsSide(side)) return;
    PlayState& ps = *game.GetPlayState();
    const bool both = ps.playersInPlay == 2;
    // The old score must be read before the points go in. With two players side 0 stands for both,
    // which relies on the sides scoring alike.
    const uint32_t old = game.GetPlayRecord(both ? 0 : side)->score;
    if (both) {
        AddScoreRaw(game, 0, points);
        AddScoreRaw(game, 1, points);
    } else {
        AddScoreRaw(game, side, points);
    }

    GameSettings& settings = *game.GetSettings();
    // An out-of-range option would index past the table, so the default level is used instead.
    const int32_t charge = settings.lifeCharge >= 0 && settings.lifeCharge < kLifeChargeLevels
                               ? settings.lifeCharge
                               : DefaultSettings().lifeCharge;
    const ExtendRule& rule = kExtendTable[charge];
    // The table is in points and the scores are in tens, hence the division by 10.
    ExtendCount c =
        CountExtends(old, game.GetPlayRecord(side)->score, rule.first / 10, rule.every / 10);
    ps.extendProgress = c.progress;
    // Arcade mode gives at most one extend per call.
    if (settings.gameMode != kGameModeDirector && c.extends > 0) c.extends = 1;
    if (c.extends == 0) return;

    PlayGameSe(game, kSeExtend);
    if (both) {
        GiveExtends(game, 0, c.extends);
        GiveExtends(game, 1, c.extends);
    } else {
        GiveExtends(game, side, c.extends);
    }
}

void AddScoreScaled(Game& game, int32_t side, int64_t points) {
    int32_t m = 1;
    // Without a player the points count once.
    if (Player* player = IsSide(side) ? game.GetPlayer(side) : nullptr)
        m = player->GetStatus()->multiplier;
    // A multiplier of 0 or less would wipe out or reverse the points, so it counts as 1.
    if (m < 1) m = 1;
    AddScore(game, side, points * m);
}

void AwardBossBonus(Game& game) {
    const int32_t side = BonusSide(game);
    if (side >= 0) {
        const PlayRecord& r = *game.GetPlayRecord(side);
        AddScore(game, side, static_cast<int64_t>(BonusOf(r, r.midBossTimeLeft)));
        // The counts are saved for the stage result before the loop below sets them to zero; r
        // refers to the live record, not to a copy.
        int32_t* counts = game.GetBossBonusCounts();
        counts[0] = r.coinsSinceBonus;
        counts[1] = r.x8ActionsSinceBonus + r.x8CoinsSinceBonus;
    }
    if (game.IsPractice()) return;
    // Both sides are cleared, although the bonus was worked out from the first side in play alone.
    for (int32_t s = 0; s < 2; ++s) {
        PlayRecord& r = *game.GetPlayRecord(s);
        r.coinsSinceBonus = 0;
        r.x8ActionsSinceBonus = 0;
        r.x8CoinsSinceBonus = 0;
    }
}

void AwardStageBonus(Game& game) {
    const int32_t side = BonusSide(game);
    if (side < 0) return;
    const PlayRecord& r = *game.GetPlayRecord(side);
    AddScore(game, side, static_cast<int64_t>(BonusOf(r, r.bossTimeLeft)));
}
