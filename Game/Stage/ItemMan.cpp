/*
 * Turns drop requests into pooled items and carries each one from launch to pick-up or removal. A
 * drop first settles its burst size, then Spawn throws the items upwards; MAIN decelerates the
 * launch and afterwards homes, attracts or drops each item by its kind. An item's kind can change
 * in flight: a free one becomes attracted near a player, and a homing one becomes lost when its
 * player is gone. The collision event pays the player and sets the collected mark, which the
 * following MAIN turns into a deletion.
 */
#include "Game/Stage/ItemMan.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/GroupNodes.h"
#include "Game/Stage/PlayerNode.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

namespace {

// The fan a burst of n is thrown in, in the director's mode: its width a (turns, before
// the factor 1.5) and the spread b of the launch speed.
void DirectorFan(int32_t n, float* a, float* b) {
    struct Row {
        int32_t below;
        float a, b;
    };
    static constexpr Row kRows[] = {{13, 0.08777778f, 4.0f},
                                    {37, 0.20305555f, 6.0f},
                                    {121, 0.32722223f, 8.0f},
                                    {240, 0.42111114f, 10.0f}};
    // The rows must stay in rising order, since the first bound above n wins: 12 takes the first
    // row, 13 the second, and 240 or more falls through to the widest fan.
    for (const Row& r : kRows)
        if (n < r.below) {
            *a = r.a;
            *b = r.b;
            return;
        }
    *a = 1.0f;
    *b = 12.0f;
}

// The speed a thrown item falls or homes with when its launch ends.
float LandingSpeed() {
    return RandSigned() * 2.0f / 3.0f + 4.0f;
}

// The homing speed at clock t: 0 to 5 in 20 frames, to 10 by 30 and 20 by 40.
float HomingSpeed(float t) {
    // The row is chosen by the truncated clock but interpolated with the full one: t = 25 gives
    // 7.5 and t = 35 gives 15.
    const int32_t k = static_cast<int32_t>(t);
    if (k <= 20) return Lerp(0.0f, 5.0f, t / 20.0f);
    if (k <= 30) return Lerp(5.0f, 10.0f, (t - 20.0f) / 10.0f);
    if (k <= 40) return Lerp(10.0f, 20.0f, (t - 30.0f) / 10.0f);
    return 20.0f;
}

float DistanceSq(const Item& item, Player& player) {
    const float* p = player.GetPosition();
    const float dx = p[0] - item.position.x, dy = p[1] - item.position.y;
    return dx * dx + dy * dy;
}

// Moves the item d pixels towards the player.
void Approach(Item& item, Player& player, float d) {
    // The angle is taken once, before either coordinate changes, so both steps use the same
    // direction.
    const float a = player.GetAngleFrom(item.position.x, item.position.y);
    item.position.y += SinTurn(a) * d;
    item.position.x += CosTurn(a) * d;
}

void Raise(int32_t& word, int32_t cap) {
    word = std::min(word + 1, cap);
}

} // namespace

// Null once the target side is not present, so callers must test it on each use: a player can drop
// out while the item is in flight.
Player* Item::GetTargetPlayer() const {
    const Game* game = Game::Instance();
    return game->IsPlayerPresent(targetSide) ? game->GetPlayer(targetSide) : nullptr;
}

void ItemMan::HandleInit(int32_t) {
    SetName("ItemMan");
    m_items.Resize(kItemCapacity);
    m_enabled = 1;
    SetResult(0);
}

// The factors apply in order, each on the last result. An owned drop of 10 at multiplier 8 becomes
// 80, tension makes it 120, an extra mode 180, and only then does the cap apply.
int32_t ItemMan::DropCount(const Player* owner, int32_t kind, int32_t amount) {
    int32_t n = amount;
    if (owner) {
        const PlayerStatus& s = *owner->GetStatus();
        if (kind == Item::kOwned) n = amount * s.multiplier;
        if (s.tension) n = static_cast<int32_t>(static_cast<float>(n) * 1.5f);
    }
    Game* g = Game::Instance();
    const int32_t mode = g->GetPlayState()->playMode;
    // Adding 0.99 before the cut rounds a half up, where the tension step above rounds down: 3
    // becomes 5 here but 4 there.
    if (mode == kPlayModeExtra1 || mode == kPlayModeExtra2 || mode == kPlayModeExtra3)
        n = static_cast<int32_t>(static_cast<float>(n) * 1.5f + 0.99f);
    const bool director = g->GetSettings()->gameMode == kGameModeDirector;
    return std::min(n, director ? kDropCapDirector : kDropCap);
}

void ItemMan::DropItems(const SVec4& position, Player* owner, int32_t kind, int32_t amount) {
    if (!m_enabled || amount < 1) return;
    // Spawn gets the whole burst size rather than the index, so the items of one drop share the
    // same fan.
    const int32_t n = DropCount(owner, kind, amount);
    for (int32_t i = 0; i < n; ++i)
        Spawn(position, owner, kind, n);
}

void ItemMan::Scatter(const SVec4& position, Player* owner, int32_t amount) {
    if (!m_enabled || owner || amount <= 0) return;
    // Integer division with a floor of one: 12 gives 2 items, 3 still gives 1. DropCount is not
    // used, so neither its factors nor its cap apply.
    const int32_t n = std::max(amount / 5, 1);
    for (int32_t i = 0; i < n; ++i)
        Spawn(position, nullptr, Item::kFree, n);
}

void ItemMan::DropFromPlayer(Player* player) {
    if (!player) return;
    // The held count is only read here; resetting it is left to the caller.
    const int32_t n = player->GetStatus()->itemsHeld;
    const float* p = player->GetPosition();
    const SVec4 at(p[0], p[1], 0.0f);
    for (int32_t i = 0; i < n; ++i)
        Spawn(at, nullptr, Item::kLost, n);
}

void ItemMan::KillAll() {
    // The callback deletes the node it was handed, as MAIN does too, so both rely on the walk
    // surviving the loss of its current node.
    ForEachOwned<Item>(kGroup, this, [](Item& item) { delete &item; });
}

Item* ItemMan::Spawn(const SVec4& position, Player* owner, int32_t kind, int32_t n) {
    Item* item = AllocWithSprite(m_items, kPrioNearOver);
    if (!item) return nullptr;
    const bool owned = kind == Item::kOwned || kind == Item::kHoming;
    // Only owned and homing items are bound to a side. The others start at -1, and MoveFree gives
    // a free one its side later.
    item->targetSide = owned && owner ? owner->GetStatus()->side : -1;
    item->kind = kind;
    item->position = SVec4(position.x, position.y, 0.0f);
    if (kind == Item::kLost) {
        // A negative speed along a direction near 0.25 turns, which points down the screen, sends
        // the item up. At exactly -18 and 0.25 it moves 17, 16 and so on down to 0, rising 153
        // pixels in 18 frames.
        item->launchSpeed = RandSigned() * 4.0f * 1.5f - 18.0f;
        item->launchDirection = RandSigned() * 48.0f / 512.0f * 2.5f + 0.25f;
    } else {
        float a = 0.09375f, b = 4.0f;
        if (Game::Instance()->GetSettings()->gameMode == kGameModeDirector) DirectorFan(n, &a, &b);
        item->launchSpeed = RandSigned() * b - 18.0f;
        item->launchDirection = RandSigned() * a * 1.5f + 0.25f;
    }
    item->speed = 0.0f;
    item->collected = 0;
    item->Setup(kGroup, &item->position.x, kRadius, this, 0, 1);
    item->anim.Init(AnimItem);
    // A random starting point keeps the items of one burst from animating in step.
    item->anim.Seek(RandUnit() * item->anim.GetLength());
    StartSprite(*item->sprite, item->anim, item->position);
    // Paired with the SetDisabled(0) in Move: a lost item stays disabled until its launch ends.
    if (kind == Item::kLost) item->SetDisabled(1);
    return item;
}

void ItemMan::HandleMain(int32_t) {
    ForEachOwned<Item>(kGroup, this, [this](Item& item) {
        if (!item.collected) Move(item);
        // Tested after the move, so an item that crosses the line is deleted in the same frame
        // without another sprite step.
        if (item.collected || item.position.y > kRemoveY)
            delete &item;
        else
            StepSprite(*item.sprite, item.anim, item.position);
    });
}

void ItemMan::Move(Item& item) {
    SVec4& p = item.position;
    // A negative launch speed is what marks the launch phase; once it is 0 the item is moved by
    // its kind.
    if (item.launchSpeed < 0.0f) {
        item.launchSpeed += 1.0f;
        if (item.launchSpeed >= 0.0f) {
            item.launchSpeed = 0.0f;
            if (item.kind == Item::kOwned) {
                // For owned and homing items speed is the clock of HomingSpeed, not pixels per
                // frame. An owned item starts it at 0, while a homing one starts at its landing
                // speed and so skips the slowest frames.
                item.speed = 0.0f;
            } else {
                item.speed = LandingSpeed();
                if (item.kind == Item::kLost) item.SetDisabled(0);
            }
        }
        p.y += SinTurn(item.launchDirection) * item.launchSpeed;
        p.x += CosTurn(item.launchDirection) * item.launchSpeed;
        return;
    }
    switch (item.kind) {
    case Item::kOwned:
    case Item::kHoming:
        MoveHoming(item);
        break;
    case Item::kFree:
        MoveFree(item);
        break;
    case Item::kAttracted:
        // The target is looked up anew each frame. Without one the item falls straight at the
        // speed it has gained, and stays attracted.
        if (Player* player = item.GetTargetPlayer()) {
            Approach(item, *player, item.speed);
            item.speed += 0.2f;
        } else {
            p.y += item.speed;
        }
        break;
    default:
        p.y += item.speed;
        break;
    }
}

void ItemMan::MoveHoming(Item& item) {
    Player* player = item.GetTargetPlayer();
    if (!player) {
        item.kind = Item::kLost;
        // The old value was a homing clock and would be wrong as a fall speed, so a new one is
        // drawn. As a lost item it is no longer reserved for its owner.
        item.speed = LandingSpeed();
        return;
    }
    Approach(item, *player, HomingSpeed(item.speed));
    item.speed += 1.0f;
}

void ItemMan::MoveFree(Item& item) {
    const Game* game = Game::Instance();
    const bool present[2] = {game->IsPlayerPresent(0), game->IsPlayerPresent(1)};
    // With both present side 1 is the default and side 0 must be strictly nearer, so a tie goes to
    // side 1.
    int32_t side = present[1] ? 1 : present[0] ? 0 : -1;
    if (present[0] && present[1] &&
        DistanceSq(item, *game->GetPlayer(0)) < DistanceSq(item, *game->GetPlayer(1)))
        side = 0;
    // The limit is a squared distance, about 90.5 pixels, which saves a square root.
    if (side >= 0 && DistanceSq(item, *game->GetPlayer(side)) < kAttractDistanceSq) {
        item.kind = Item::kAttracted;
        item.targetSide = side;
    }
    item.position.y += item.speed;
}

void ItemMan::HandleUser(int32_t event, SEventArg arg) {
    if (event != HitCircle::kEventContact) return;
    auto* node = EventObject<HitCircle>(arg);
    // The owner test is what makes the cast to Item below valid, since the nodes set up with this
    // manager as owner are its items.
    if (!node || node->GetOwner() != this) return;
    // The partner: the node of the player who touched it.
    if (Player* player = PlayerOfNode(node->GetPartner()))
        PickUp(*static_cast<Item*>(node), *player);
}

void ItemMan::PickUp(Item& item, Player& player) {
    // A collected item stays in the list until the next MAIN, so a second contact before then must
    // not pay again.
    if (item.collected) return;
    // An owned item passes through the other player, and also through anyone while its target is
    // absent, until MoveHoming makes it a lost one.
    if (item.kind == Item::kOwned && item.GetTargetPlayer() != &player) return;
    Game& game = *Game::Instance();
    PlayerStatus& s = *player.GetStatus();
    if (item.kind == Item::kOwned) {
        // The value grows only if the player already holds something, so this must run before
        // itemsHeld is raised. With 3 held, a value of 500 pays 510; with none held it pays 500.
        if (s.itemsHeld > 0) s.itemValue = std::min(s.itemValue + 10, kValueCap);
        AddScoreScaled(game, s.side, s.itemValue);
        player.ShowItemPopup(1, s.itemValue);
    } else if (item.kind == Item::kLost || item.kind == Item::kHoming) {
        // A player on his way out leaves it for a later pick-up.
        if (s.state == PlayerStatus::kGameOver) return;
        AddScoreScaled(game, s.side, s.itemValue);
        player.ShowItemPopup(4, s.itemValue);
    }
    // Free and attracted items are just removed: they add no score, count or sound.
    if (item.kind != Item::kFree && item.kind != Item::kAttracted) {
        Raise(s.itemsHeld, kHeldCap);
        CountPickUp(player);
        PlayGameSe(game, kSeItemPickUp);
    }
    item.collected = 1;
}

void ItemMan::CountPickUp(Player& player) {
    Game& game = *Game::Instance();
    const PlayerStatus& s = *player.GetStatus();
    const int32_t side = s.side & 1;
    PlayRecord& r = *game.GetPlayRecord(side);
    Raise(r.coins, kRecordCap);
    Raise(r.coinsSinceBonus, kRecordCap);
    if (s.multiplier == 8) {
        Raise(r.x8Coins, kRecordCap);
        Raise(r.x8CoinsSinceBonus, kRecordCap);
    }
    // With two players in play the counts are shared: the collector's record overwrites the
    // other's rather than being added to it.
    if (game.GetPlayState()->playersInPlay != 2) return;
    PlayRecord& o = *game.GetPlayRecord(side ^ 1);
    o.coins = r.coins;
    o.coinsSinceBonus = r.coinsSinceBonus;
    o.x8Coins = r.x8Coins;
    o.x8CoinsSinceBonus = r.x8CoinsSinceBonus;
}
